/*
 * Holds the signal head equipment of the groups in memory and ties it to the widgets that edit it.
 * The buttons and boxes are created first, then LoadData fills the group vector, and ClickGruppe
 * makes one group the active one. From there AnzahlSignalgeberChange hands each head's record to
 * its panel, and UpdateBegriffig refreshes the panels and raises the change event. m_pAktiveGruppe
 * points into the vector, so it is null after LoadData until a group is chosen, and most edits do
 * nothing while it is null. The mask pictures are read once at construction into a system map and
 * a user map.
 */
#include "groups/SignalgeberausstattungData.h"

#include "common/AppGlobals.h"
#include "common/KvAssert.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "groups/SignalgeberausstattungDataSignalgeber.h"
#include "model/DBSignalgeberausstattungData.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/FocusFrame.h"
#include "widgets/SelectOnEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kGruppenButtons = 32;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

void setBoldFont(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// The image of a chamber carries the menu of visible chambers only in the first row.
bool isErsteReihe(const QWidget* control)
{
    // createMasken adds the suffix 0 to the first row's name, so this matches only after it has
    // run.
    return control->parentWidget() && control->parentWidget()->objectName() == QLatin1String("PanelMaskeTemplate0");
}

} // namespace

// activated comes from the user's choice alone, but textChanged also fires when the program sets
// the text. That is why zeigeAnzahl blocks the signals of the edit field.
SignalgeberausstattungData::SignalgeberausstattungData(QComboBox* begriffig, QLineEdit* anzahlSignalgeber)
    : m_pComboBoxBegriffig(begriffig)
    , m_pAnzahlSignalgeber(anzahlSignalgeber)
{
    connect(begriffig, &QComboBox::activated, this, [this] { ComboBoxBegriffigChange(); });
    connect(anzahlSignalgeber, &QLineEdit::textChanged, this, [this] { AnzahlSignalgeberChange(); });
    loadAllSymbols();
}

SignalgeberausstattungData::~SignalgeberausstattungData() = default;

// Builds a box with a single mask row that serves as the template; createMasken adds the other
// rows later and needs the row's name without a suffix.
QGroupBox* SignalgeberausstattungData::createSignalgeberBox(QWidget* parent, int left, int top)
{
    auto* box = new QGroupBox(StringTools::substResourceString(13100, QStringLiteral("{1}"), QStringLiteral("1")), parent);
    box->setObjectName(QStringLiteral("GbSignalgeberTemplate"));
    box->setGeometry(left, top, 153, 240);
    setBoldFont(box, true);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QStringLiteral("EditBezeichnung"));
    edit->setMaxLength(10);
    selectOnEntry(edit);
    edit->setGeometry(6, 18, 141, 21);
    // The titles stand above their columns in a smaller type, the long ones on two lines.
    const struct {
        const char* name;
        const char* text;
        int left, width;
    } titel[] = {{"LabelTitelMaske", "Maske", 4, 36},
                 {"LabelTitellFarbe", "Farbe", 40, 35},
                 {"LabelTitelDurchmesser", "Durch-\nmesser", 75, 37},
                 {"LabelTitelLeuchtmittel", "Leucht-\nmittel", 112, 40}};
    for (const auto& t : titel) {
        QLabel* l = makeLabel(box, t.name, QString::fromLatin1(t.text), QRect(t.left, 46, t.width, 30));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
    }
    createMaskeRow(box, 80);
    auto* check = new QCheckBox(QStringLiteral("Kontrastblende"), box);
    check->setObjectName(QStringLiteral("CheckBoxKontrastblende"));
    check->setGeometry(6, 212, 141, 20);
    // The bold font is meant for the box title, but child widgets inherit it, so each one is set
    // back. The search is recursive and reaches the labels inside the row as well.
    for (QWidget* w : box->findChildren<QWidget*>())
        setBoldFont(w, false);
    return box;
}

// The row starts at x = 6 in the box, so its labels at 34, 70 and 106 come out at 40, 76 and 112,
// below the column titles at 40, 75 and 112.
QWidget* SignalgeberausstattungData::createMaskeRow(QWidget* box, int top)
{
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("PanelMaskeTemplate"));
    row->setGeometry(6, top, 147, 31);
    auto* image = makeLabel(row, "ImageMaske", QString(), QRect(0, 3, 25, 25));
    // Pictures of any size are stretched to the 25 by 25 label.
    image->setScaledContents(true);
    makeLabel(row, "LabelMaskeFarbe", QString(), QRect(34, 8, 35, 16));
    makeLabel(row, "LabelMaskeDurchmesser", QString(), QRect(70, 8, 35, 16));
    makeLabel(row, "LabelMaskeLeuchtmittel", QString(), QRect(106, 8, 39, 16));
    return row;
}

// The template itself becomes button 1, the others are placed to its right: button 3 stands at x +
// 2 * schritt. The list is in group order, so group g is at index g - 1.
void SignalgeberausstattungData::createGruppenSpeedButtons(QToolButton* vorlage, int schritt)
{
    KV_ASSERT(vorlage != nullptr, "pTemplate");
    m_GruppenButtons.clear();
    const TDisplayScaling scaling(vorlage);
    for (int i = 1; i <= kGruppenButtons; ++i) {
        QToolButton* b = vorlage;
        if (i > 1) {
            b = new QToolButton(vorlage->parentWidget());
            b->setObjectName(vorlage->objectName() + QString::number(i));
            b->setAutoRaise(vorlage->autoRaise());
            b->setCheckable(true);
            b->setFont(vorlage->font());
            b->setGeometry(vorlage->x() + (i - 1) * schritt, vorlage->y(), vorlage->width(), vorlage->height());
            // BtnGruppeClick reads the group number back from this text, so it must stay a plain
            // number.
            b->setText(QString::number(i));
        }
        connect(b, &QToolButton::clicked, this, [this, b] { BtnGruppeClick(b); });
        m_GruppenButtons.push_back(b);
    }
}

// Adds rows 2 to maxMasken below the template. The suffix counts from 0, so the second row is
// called PanelMaskeTemplate1.
void SignalgeberausstattungData::createMasken(QWidget* vorlage, int schritt)
{
    QWidget* box = vorlage->parentWidget();
    for (int n = 2; n <= maxMasken; ++n) {
        QWidget* row = createMaskeRow(box, vorlage->y() + (n - 1) * schritt);
        row->setObjectName(vorlage->objectName() + QString::number(n - 1));
        // New children go to the end of the parent's list; this puts the row before the check box
        // again, where the first row already is.
        row->stackUnder(box->findChild<QCheckBox*>(QStringLiteral("CheckBoxKontrastblende")));
    }
    // Renamed last, because the names of the other rows are built from the name without a suffix;
    // done earlier, the second row would be called PanelMaskeTemplate01.
    vorlage->setObjectName(vorlage->objectName() + u'0');
}

void SignalgeberausstattungData::relayEvents(QWidget* box)
{
    for (QLabel* label : box->findChildren<QLabel*>()) {
        const QWidget* row = label->parentWidget();
        // The column titles are labels too, but their parent is the box and not a row, so they are
        // passed over here.
        if (!row || !row->objectName().startsWith(QLatin1String("PanelMaskeTemplate")))
            continue;
        const bool image = label->objectName() == QLatin1String("ImageMaske");
        if (image)
            label->installEventFilter(this);
        // The picture of every row reports mouse presses, but only the one in the first row also
        // gets a context menu. The text labels have a menu in every row.
        if (!image || isErsteReihe(label)) {
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(label, &QWidget::customContextMenuRequested, this,
                    [this, label](const QPoint& at) { ContextPopup(label, label->mapToGlobal(at)); });
            // Its menu is reached by Tab and the menu keys too.
            FocusFrame::drawOn(label);
        }
    }
}

// The given box becomes head 1 and the others are built to its right. For each box the rows are
// completed first, then their events are connected, and only then is the panel object made.
// relayEvents depends on this order, since it looks for the rows' labels and for the suffix 0.
void SignalgeberausstattungData::createAlleSignalgeber(QGroupBox* vorlage, int schritt)
{
    KV_ASSERT(vorlage != nullptr, "pTemplate");
    m_Signalgeber.clear();
    auto* zeile = vorlage->findChild<QWidget*>(QStringLiteral("PanelMaskeTemplate"), Qt::FindDirectChildrenOnly);
    KV_ASSERT(zeile != nullptr, "pPanel");
    // The row distance follows the display scaling: a factor of 1.25 gives 40 instead of 32.
    const int zeilenSchritt = int(TDisplayScaling(vorlage).displaySkalierungsFaktor * 32);
    createMasken(zeile, zeilenSchritt);
    relayEvents(vorlage);
    m_Signalgeber.push_back(std::make_unique<SignalgeberausstattungDataSignalgeber>(vorlage, this, 0));
    for (int i = 2; i <= maxSignalgeber; ++i) {
        QGroupBox* box = createSignalgeberBox(vorlage->parentWidget(), vorlage->x() + (i - 1) * schritt, vorlage->y());
        box->setObjectName(vorlage->objectName() + QString::number(i));
        box->setTitle(StringTools::substResourceString(13100, QStringLiteral("{1}"), QString::number(i)));
        auto* row = box->findChild<QWidget*>(QStringLiteral("PanelMaskeTemplate"), Qt::FindDirectChildrenOnly);
        createMasken(row, zeilenSchritt);
        relayEvents(box);
        // The name and title of a box count from 1, the index of its panel from 0: box 2 has index
        // 1.
        m_Signalgeber.push_back(std::make_unique<SignalgeberausstattungDataSignalgeber>(box, this, i - 1));
    }
}

QImage SignalgeberausstattungData::standardSymbolNichtGefunden()
{
    QImage bild(25, 26, QImage::Format_RGB32);
    bild.fill(QColor(192, 192, 192));
    QPainter p(&bild);
    p.setPen(Qt::black);
    // An outline also covers the pixel at its far edge, so 24 by 25 fills the 25 by 26 picture
    // exactly.
    p.drawRect(0, 0, 24, 25);
    QFont f = p.font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return bild;
}

// The upper bound is the number of buttons, so a data set with 40 groups gives 32, and a negative
// count gives 0.
int SignalgeberausstattungData::MaxAktiveGruppen() { return std::clamp(int(AD.phasenzahl), 0, kGruppenButtons); }

// Afterwards the vector has exactly one entry per active group, whatever the database delivered.
// Without a database every group starts with a new entry. No group is active until ClickGruppe is
// called.
void SignalgeberausstattungData::LoadData(const Database* database)
{
    // Reset before the vector is cleared, since the pointer refers to one of its elements.
    m_pAktiveGruppe = nullptr;
    m_SignalgeberausstattungDataGruppeVector.clear();
    if (database)
        database->LoadData(&m_SignalgeberausstattungDataGruppeVector);
    const int aktiv = MaxAktiveGruppen();
    for (int i = 0; i < kGruppenButtons; ++i) {
        if (size_t(i) < m_GruppenButtons.size())
            m_GruppenButtons[size_t(i)]->setEnabled(i < aktiv);
        // The loop goes up by one, so a missing entry is always appended at its own index: with 5
        // groups loaded and 8 active, it adds 5, 6 and 7.
        if (i < aktiv && size_t(i) >= m_SignalgeberausstattungDataGruppeVector.size())
            m_SignalgeberausstattungDataGruppeVector.emplace_back(i);
    }
    // Surplus groups are dropped from the end: with 12 loaded and 8 active, the last four go and
    // are missing from the next SaveData.
    if (m_SignalgeberausstattungDataGruppeVector.size() > size_t(aktiv))
        m_SignalgeberausstattungDataGruppeVector.erase(m_SignalgeberausstattungDataGruppeVector.begin() + aktiv,
                                                       m_SignalgeberausstattungDataGruppeVector.end());
}

void SignalgeberausstattungData::SaveData(Database* database) const
{
    if (database)
        database->SaveData(&m_SignalgeberausstattungDataGruppeVector);
}

void SignalgeberausstattungData::zeigeAnzahl(int anzahl)
{
    // Without the block, setText would run AnzahlSignalgeberChange again, even from within that
    // method when it restores the old number.
    const QSignalBlocker block(m_pAnzahlSignalgeber);
    m_pAnzahlSignalgeber->setText(QString::number(anzahl));
}

// Takes the group number counted from 1, which must lie within the active groups, and shows that
// group in all the controls. It doesn't check the group being left; BtnGruppeClick does that
// beforehand.
void SignalgeberausstattungData::ClickGruppe(int gruppe)
{
    KV_ASSERT(gruppe > 0 && gruppe <= MaxAktiveGruppen(), "gruppe > 0 && gruppe <= MaxAktiveGruppen()");
    m_AktiveGruppeIdx = gruppe - 1;
    for (int i = 0; i < MaxAktiveGruppen() && size_t(i) < m_GruppenButtons.size(); ++i) {
        QToolButton* b = m_GruppenButtons[size_t(i)];
        b->setChecked(i == m_AktiveGruppeIdx);
        setBoldFont(b, i == m_AktiveGruppeIdx);
    }
    KV_ASSERT(size_t(m_AktiveGruppeIdx) < m_SignalgeberausstattungDataGruppeVector.size(),
              "gruppenIndex < m_SignalgeberausstattungDataGruppeVector.size()");
    m_pAktiveGruppe = &m_SignalgeberausstattungDataGruppeVector[size_t(m_AktiveGruppeIdx)];
    {
        const QSignalBlocker block(m_pComboBoxBegriffig);
        // A stored number outside 1 to maxMasken is brought into range. The call of
        // AnzahlSignalgeberChange below then writes the shown number back to the group, so a
        // stored 0 becomes 1.
        m_pComboBoxBegriffig->setCurrentIndex(std::clamp(m_pAktiveGruppe->m_AnzahlBegriffig, 1, maxMasken) - 1);
    }
    zeigeAnzahl(m_pAktiveGruppe->m_AnzahlSignalgeber);
    // Called directly because zeigeAnzahl suppresses the signal. It binds the panels to the heads
    // of the new group; without it they would still point to those of the previous one.
    AnzahlSignalgeberChange();
    m_pComboBoxBegriffig->setFocus();
    // This value is shared by all groups, so it is reset at the end of the switch, after the calls
    // above.
    SignalgeberausstattungDataGruppeSignalgeber::LetzterGeaenderterSignalgeber = 0;
}

void SignalgeberausstattungData::ResetGruppe(unsigned gruppenIndex)
{
    if (gruppenIndex >= m_SignalgeberausstattungDataGruppeVector.size())
        return;
    m_SignalgeberausstattungDataGruppeVector[gruppenIndex].Reset();
    // Choosing the group again binds the panels to the reset records. This also moves the focus to
    // the combo box.
    if (m_pAktiveGruppe && int(gruppenIndex) == m_AktiveGruppeIdx)
        ClickGruppe(m_AktiveGruppeIdx + 1);
}

void SignalgeberausstattungData::ResetAlleGruppen()
{
    for (auto& g : m_SignalgeberausstattungDataGruppeVector)
        g.Reset();
    if (m_pAktiveGruppe)
        ClickGruppe(m_AktiveGruppeIdx + 1);
}

// Resets the record alone; the panel shows the new values after UpdateDaten(index).
void SignalgeberausstattungData::ResetSignalgeber(int index)
{
    if (!m_pAktiveGruppe || index < 0 || size_t(index) >= m_pAktiveGruppe->Signalgeber.size())
        return;
    m_pAktiveGruppe->InitSignalgeber(m_pAktiveGruppe->Signalgeber[size_t(index)], index);
}

// Stops at the first head without a name, reports its number counted from 1 and puts the focus on
// its name field. An index without a group counts as valid.
bool SignalgeberausstattungData::GruppeValide(int gruppenIndex)
{
    if (gruppenIndex < 0 || size_t(gruppenIndex) >= m_SignalgeberausstattungDataGruppeVector.size())
        return true;
    const auto& heads = m_SignalgeberausstattungDataGruppeVector[size_t(gruppenIndex)].Signalgeber;
    for (size_t n = 0; n < heads.size(); ++n) {
        if (!heads[n].m_Bezeichnung.isEmpty())
            continue;
        TMsgBox::ShowMessageBox(StringTools::substResourceString(13101, QStringLiteral("{1}"), QString::number(n + 1)),
                                LoadStr(1004), MbOk | MbIconError);
        // The panels show the active group only, so the group at fault must be brought up before
        // its name field can get the focus.
        if (gruppenIndex != m_AktiveGruppeIdx || !m_pAktiveGruppe)
            ClickGruppe(gruppenIndex + 1);
        if (n < m_Signalgeber.size())
            m_Signalgeber[n]->SetFocusAufBezeichnung();
        return false;
    }
    return true;
}

bool SignalgeberausstattungData::AlleGruppenValide()
{
    // Ends at the first invalid group, so the user gets one message and that group stays on
    // screen.
    for (size_t i = 0; i < m_SignalgeberausstattungDataGruppeVector.size(); ++i) {
        if (!GruppeValide(int(i)))
            return false;
    }
    return true;
}

bool SignalgeberausstattungData::getModified() const
{
    return std::any_of(m_SignalgeberausstattungDataGruppeVector.begin(), m_SignalgeberausstattungDataGruppeVector.end(),
                       [](const auto& g) { return g.getModified(); });
}

// Copies the active group to another one, but the target's heads keep their own names. Copying a
// group onto itself or to an index without a group does nothing.
void SignalgeberausstattungData::KopiereAktuelleDaten(int zielGruppe)
{
    if (!m_pAktiveGruppe || zielGruppe == m_AktiveGruppeIdx || zielGruppe < 0
        || size_t(zielGruppe) >= m_SignalgeberausstattungDataGruppeVector.size())
        return;
    const DBSignalgeberausstattungDataGruppe snapshot(m_pAktiveGruppe);
    auto& ziel = m_SignalgeberausstattungDataGruppeVector[size_t(zielGruppe)];
    std::vector<QString> namen;
    // The names are saved before copyData, which may overwrite them and change the number of
    // heads.
    for (const auto& s : ziel.Signalgeber)
        namen.push_back(s.m_Bezeichnung);
    snapshot.copyData(ziel);
    // Heads that the target didn't have before get an empty name: with 2 saved names and 4 heads
    // now, heads 3 and 4 are unnamed, and GruppeValide asks for them.
    for (size_t i = 0; i < ziel.Signalgeber.size(); ++i)
        ziel.Signalgeber[i].setBezeichnung(i < namen.size() ? namen[i] : QString());
}

// Copies one head within the active group and keeps the target's name. A target out of range is
// ignored, while the source must be valid.
void SignalgeberausstattungData::KopiereSignalgeber(int quelle, int ziel)
{
    if (!m_pAktiveGruppe || ziel < 0 || size_t(ziel) >= m_pAktiveGruppe->Signalgeber.size())
        return;
    auto& heads = m_pAktiveGruppe->Signalgeber;
    KV_ASSERT(quelle >= 0 && size_t(quelle) < heads.size(), "quelle < m_AnzahlSignalgeber");
    const DBSignalgeberausstattungDataGruppeSignalgeber snapshot(&heads[size_t(quelle)]);
    const QString name = heads[size_t(ziel)].m_Bezeichnung;
    snapshot.copyData(heads[size_t(ziel)]);
    heads[size_t(ziel)].setBezeichnung(name);
}

// The number goes into the group first, so that the panels and the receiver of the change event
// already see the new value.
void SignalgeberausstattungData::UpdateBegriffig(int begriffig)
{
    if (m_pAktiveGruppe)
        m_pAktiveGruppe->setAnzahlBegriffig(begriffig);
    for (auto& p : m_Signalgeber)
        p->UpdateDaten();
    if (m_OnGruppeChangeEvent)
        m_OnGruppeChangeEvent();
}

void SignalgeberausstattungData::ResetAnzahlMaskenAnpassung()
{
    if (!m_pAktiveGruppe)
        return;
    for (auto& s : m_pAktiveGruppe->Signalgeber)
        s.ResetAnzahlMaskenAnpassung();
    for (auto& p : m_Signalgeber)
        p->UpdateDaten();
}

void SignalgeberausstattungData::UpdateDaten(int panel)
{
    if (panel >= 0 && size_t(panel) < m_Signalgeber.size())
        m_Signalgeber[size_t(panel)]->UpdateDaten();
}

// Looks the name up without adding it, and returns the placeholder picture if it is unknown. The
// reference points into the map and ends when loadAllSymbols clears it.
const QImage& SignalgeberausstattungData::getSymbol(const QString& name, bool system) const
{
    const ImageMap& map = system ? m_ImageSystemMap : m_ImageUserMap;
    const auto it = map.find(name);
    return it == map.end() ? SymbolNichtGefunden : it->second.second;
}

void SignalgeberausstattungData::loadAllSymbols()
{
    m_ImageSystemMap.clear();
    m_ImageUserMap.clear();
    QStringList unlesbar;
    loadSymbols(Application_Dir + QStringLiteral("/Masken"), true, unlesbar);
    if (!DirUserMasken.isEmpty())
        loadSymbols(DirUserMasken, false, unlesbar);
    // A picture nobody can decode is left out; the user learns it once for all of them.
    if (!unlesbar.isEmpty())
        TMsgBox::ShowMessageBox(LoadStr(2800) + QStringLiteral("\r\n") + unlesbar.join(QStringLiteral("\r\n")),
                                LoadStr(1004), MbOk | MbIconError);
}

void SignalgeberausstattungData::loadSymbols(const QString& ordner, bool system, QStringList& unlesbar)
{
    const QDir dir(ordner);
    if (ordner.isEmpty() || !dir.exists())
        return;
    const bool deutsch = StringTools().getIsGerman();
    ImageMap& map = system ? m_ImageSystemMap : m_ImageUserMap;
    // Sorting by name fixes which of two files with the same key is kept: the first one.
    const QStringList dateien = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (const QString& datei : dateien) {
        const QString pfad = dir.filePath(datei);
        // Cut at the last dot, so that a name such as a.b.jpg keeps a.b.
        QString name = datei.left(datei.lastIndexOf(u'.'));
        QString hint;
        if (system) {
            // A system file is split at its first hyphen: "12 - Pfeil.jpg" gives the key "12" and,
            // in German, the hint "Pfeil". In other languages the hint stays empty. A user file
            // has its whole name as both key and hint.
            const int strich = name.indexOf(u'-');
            if (strich >= 0) {
                if (deutsch)
                    hint = name.mid(strich + 1).trimmed();
                name = name.left(strich).trimmed();
            }
        } else {
            hint = name;
        }
        // 5-a.jpg and 5-b.jpg both give the key "5"; the second is reported and skipped. The test
        // covers one map, so a user picture may have the same name as a system picture.
        if (map.count(name)) {
            TMsgBox::ShowMessageBox(StringTools::substResourceString(13103, QStringLiteral("{1}"), name,
                                                                     QStringLiteral("{2}"), QDir::toNativeSeparators(pfad)),
                                    LoadStr(1004), MbOk | MbIconError);
            continue;
        }
        QImageReader reader(pfad);
        QImage bild = reader.read();
        if (bild.isNull()) {
            unlesbar.push_back(QDir::toNativeSeparators(pfad));
            continue;
        }
        map.emplace(name, std::make_pair(hint, std::move(bild)));
    }
}

void SignalgeberausstattungData::ComboBoxBegriffigChange()
{
    if (!m_pAktiveGruppe)
        return;
    int n = m_pComboBoxBegriffig->currentIndex() + 1;
    // Only a reduction asks first: from 3 to 2 does, from 2 to 3 doesn't. Any answer but yes puts
    // the old number back into the combo box.
    if (n < m_pAktiveGruppe->m_AnzahlBegriffig
        && TMsgBox::ShowMessageBox(13102, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja) {
        n = m_pAktiveGruppe->m_AnzahlBegriffig;
        const QSignalBlocker block(m_pComboBoxBegriffig);
        m_pComboBoxBegriffig->setCurrentIndex(n - 1);
    }
    UpdateBegriffig(n);
    ResetAnzahlMaskenAnpassung();
}

// Runs at every change of the text, so also on half-typed input. An empty field, a 0 or a number
// above maxSignalgeber just sets the flag and leaves the group's heads as they are.
void SignalgeberausstattungData::AnzahlSignalgeberChange()
{
    AnzahlSignalgeberUngueltig = false;
    if (!m_pAktiveGruppe) {
        AnzahlSignalgeberUngueltig = true;
        return;
    }
    bool ok = false;
    int n = m_pAnzahlSignalgeber->text().toInt(&ok, 10);
    if (!ok || n < 1 || n > maxSignalgeber) {
        AnzahlSignalgeberUngueltig = true;
    } else {
        auto& heads = m_pAktiveGruppe->Signalgeber;
        // Looks for changes among the heads that would be dropped. The start is limited to the
        // size of the list, since with 2 heads and an input of 4 it would lie beyond the end.
        const bool geaendert = std::any_of(heads.begin() + std::min<size_t>(size_t(n), heads.size()), heads.end(),
                                           [](const auto& s) { return s.m_modified; });
        if (n < m_pAktiveGruppe->m_AnzahlSignalgeber && geaendert
            && TMsgBox::ShowMessageBox(13102, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja) {
            n = m_pAktiveGruppe->m_AnzahlSignalgeber;
            zeigeAnzahl(n);
        }
        // The number must be set before the panels are bound, because changing the list can move
        // its records and make earlier pointers invalid.
        m_pAktiveGruppe->setAnzahlSignalgeber(n);
        for (int j = 0; j < int(m_Signalgeber.size()); ++j) {
            const bool da = j < n && size_t(j) < heads.size();
            // Panels beyond the number of heads get no record and are disabled, so they don't keep
            // a pointer to a dropped head.
            m_Signalgeber[size_t(j)]->setDaten(da ? &heads[size_t(j)] : nullptr);
            m_Signalgeber[size_t(j)]->setEnabled(da);
        }
    }
    // Also runs after an invalid input, so the change event is raised in that case too and
    // AnzahlSignalgeberUngueltig is already up to date.
    UpdateBegriffig(m_pComboBoxBegriffig->currentIndex() + 1);
}

void SignalgeberausstattungData::BtnGruppeClick(QToolButton* button)
{
    const int gruppe = button->text().toInt();
    if (m_pAktiveGruppe && gruppe == m_AktiveGruppeIdx + 1) {
        // A click toggles a checkable button before this method runs, so the active group's button
        // has to be checked again.
        button->setChecked(true);
        return;
    }
    if (!m_pAktiveGruppe || GruppeValide(m_AktiveGruppeIdx)) {
        ClickGruppe(gruppe);
        return;
    }
    // The active group has a head without a name, so the switch is refused: the clicked button is
    // released and the active group's button stays checked.
    button->setChecked(false);
    if (size_t(m_AktiveGruppeIdx) < m_GruppenButtons.size())
        m_GruppenButtons[size_t(m_AktiveGruppeIdx)]->setChecked(true);
}

void SignalgeberausstattungData::ContextPopup(QWidget* control, const QPoint& global)
{
    if (m_OnContextPopupEvent)
        m_OnContextPopupEvent(control, global);
}

void SignalgeberausstattungData::ImageMouseDown(QLabel* image, Qt::MouseButton button, const QPoint& pos)
{
    if (m_OnImageMouseDownEvent)
        m_OnImageMouseDownEvent(image, button, pos);
}

// Passes on mouse presses on the mask pictures without consuming them, so the label still handles
// them itself. The position is relative to the picture, unlike the global one that ContextPopup
// gets.
bool SignalgeberausstattungData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* image = qobject_cast<QLabel*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (image)
            ImageMouseDown(image, mouse->button(), mouse->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
}
