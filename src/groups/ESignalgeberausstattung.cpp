/*
 * Runs the window for editing signal heads on a working copy held by SignalgeberausstattungData,
 * which also builds the group buttons and head panels. Panel actions come back through callbacks
 * set in the constructor: a left click opens the symbol picker, a context request stores head and
 * chamber and opens a menu whose entries end in ContextClick. Both paths change a head of the
 * active group and then call UpdateDaten for it. FormShow loads the copy, and FormCloseQuery alone
 * decides whether it is saved, guided by flags that the Ok and Abbrechen buttons set before
 * closing.
 */
#include "groups/ESignalgeberausstattung.h"

#include "common/InputChecks.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "groups/ESignalgeberausstattungAuswahl.h"
#include "groups/ESignalgeberausstattungSymbole.h"
#include "groups/SignalgeberausstattungData.h"
#include "groups/SignalgeberausstattungDataSignalgeber.h"
#include "model/DataSetHost.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/SelectOnEntry.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

#include <vector>

using Head = SignalgeberausstattungDataGruppeSignalgeber;
using Auswahl = TFormESignalgeberausstattungAuswahl;

TFormESignalgeberausstattung* FormESignalgeberausstattung = nullptr;

namespace {

QGroupBox* boldBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    return box;
}

QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    QFont f = label->font();
    f.setBold(false);
    label->setFont(f);
    return label;
}

// The Tag packs a position as head index * 100 + chamber index, both from 0: 203 is chamber 3 of
// head 2. A control without the property reads as 0, which is the same as head 0, chamber 0.
int tagOf(const QWidget* control) { return control->property("Tag").toInt(); }

// The equipment as bytes, without the marks of what a setter changed.
QByteArray ausstattungBytes(const SignalgeberausstattungDataGruppeVector& gruppen)
{
    QByteArray bytes;
    for (const SignalgeberausstattungDataGruppe& g : gruppen) {
        // The change comparison sees just the fields tied here and in the loop below. A new field
        // of a group or head has to be added to these lists, or an edit of it alone leaves the
        // bytes equal and does not count as a change.
        alsBytes(bytes, std::tie(g.m_KFBP, g.m_AnzahlSignalgeber, g.m_AnzahlBegriffig));
        for (const SignalgeberausstattungDataGruppeSignalgeber& s : g.Signalgeber)
            alsBytes(bytes, std::tie(s.MaskeSymbolNameVec, s.MaskeSymbolSystemVec, s.MaskeFarbeVec, s.MaskeDurchmesserVec,
                                     s.MaskeLeuchtmittelVec, s.id, s.m_AnzahlMasken, s.m_AnzahlMaskenAnpassung,
                                     s.m_Bezeichnung, s.m_Kontrastblende));
    }
    return bytes;
}

} // namespace

TFormESignalgeberausstattung::TFormESignalgeberausstattung()
    : TEditorForm(EditorOpeners::MSignalgeberausstattung, Announce::Open)
{
    FormESignalgeberausstattung = this;
    setWindowTitle(LoadStr(13300));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(651, 402);

    GbGruppe = boldBox(this, "GbGruppe", QStringLiteral("Gruppe"), QRect(4, 4, 643, 365));
    SpeedButtonGruppe = new QToolButton(GbGruppe);
    SpeedButtonGruppe->setObjectName(QStringLiteral("SpeedButtonGruppe"));
    SpeedButtonGruppe->setGeometry(8, 20, 19, 19);
    SpeedButtonGruppe->setAutoRaise(true);
    SpeedButtonGruppe->setCheckable(true);
    SpeedButtonGruppe->setText(QStringLiteral("1"));
    QFont normal = SpeedButtonGruppe->font();
    normal.setBold(false);
    SpeedButtonGruppe->setFont(normal);

    GbSignalgeber = boldBox(GbGruppe, "GbSignalgeber", QStringLiteral("Signalgeber"), QRect(4, 44, 635, 68));
    plainLabel(GbSignalgeber, "LbAnzahlKammern", QStringLiteral("Anzahl Kammern"), QRect(8, 20, 100, 16));
    ComboBoxBegriffig = new QComboBox(GbSignalgeber);
    ComboBoxBegriffig->setObjectName(QStringLiteral("ComboBoxBegriffig"));
    ComboBoxBegriffig->setFont(normal);
    ComboBoxBegriffig->setGeometry(8, 38, 100, 21);
    for (int i = 1; i <= maxMasken; ++i)
        ComboBoxBegriffig->addItem(QString::number(i) + QStringLiteral(" begriffig"));
    plainLabel(GbSignalgeber, "LbAnzahlSignalgeber", QStringLiteral("Anzahl Signalgeber"), QRect(130, 20, 110, 16));
    EditAnzahlSignalgeber = new QLineEdit(QStringLiteral("1"), GbSignalgeber);
    EditAnzahlSignalgeber->setObjectName(QStringLiteral("EditAnzahlSignalgeber"));
    EditAnzahlSignalgeber->setFont(normal);
    EditAnzahlSignalgeber->setGeometry(130, 38, 25, 21);
    // The pattern keeps out everything but digits, yet an empty text, 0 or a number that is too
    // large still gets in. The range is judged through AnzahlSignalgeberUngueltig, which
    // SignalgeberChange shows and FormCloseQuery enforces.
    EditAnzahlSignalgeber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                                        EditAnzahlSignalgeber));
    selectOnEntry(EditAnzahlSignalgeber);
    UpDownAnzahlSignalgeber = new TUpDown(GbSignalgeber);
    UpDownAnzahlSignalgeber->setObjectName(QStringLiteral("UpDownAnzahlSignalgeber"));
    UpDownAnzahlSignalgeber->setGeometry(155, 38, 16, 21);
    // The position of this control is not the head count. It starts in the middle of 0 to 20000
    // and wraps, so the arrows do not run into an end; the click handler uses nothing but the
    // direction.
    UpDownAnzahlSignalgeber->setMin(0);
    UpDownAnzahlSignalgeber->setMax(20000);
    UpDownAnzahlSignalgeber->setPosition(10000);
    UpDownAnzahlSignalgeber->setWrap(true);
    connect(UpDownAnzahlSignalgeber, &TUpDown::clicked, this, [this](bool up) { UpDownAnzahlSignalgeberClick(up); });
    LbGruppenbezeichnung = plainLabel(GbSignalgeber, "LbGruppenbezeichnung", QString(), QRect(200, 40, 420, 16));

    GbSignalgeberTemplate = SignalgeberausstattungData::createSignalgeberBox(GbGruppe, 6, 118);

    BtnKopier = editorButton(this, "BtnKopier", QStringLiteral("Kopieren"), QRect(8, 373, 75, 25));
    BitBtnLoeschen = editorButton(this, "BitBtnLoeschen", QStringLiteral("Löschen"), QRect(89, 373, 75, 25));
    BtnAbbruch = editorButton(this, "BtnAbbruch", QStringLiteral("Abbrechen"), QRect(487, 373, 75, 25));
    BtnOk = editorButton(this, "BtnOk", QStringLiteral("Ok"), QRect(568, 373, 75, 25));
    connect(BtnKopier, &QPushButton::clicked, this, [this] { BtnKopierClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { BtnAbbruchClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });

    TimerAsyncCall = new QTimer(this);
    TimerAsyncCall->setObjectName(QStringLiteral("TimerAsyncCall"));
    TimerAsyncCall->setInterval(10);
    connect(TimerAsyncCall, &QTimer::timeout, this, [this] { TimerAsyncCallTimer(); });
    buildMenus();

    // The data object is handed the combo box and the edit, so both must exist by now. The
    // callbacks below are set before it creates its buttons and panels.
    m_SignalgeberausstattungData = std::make_unique<SignalgeberausstattungData>(ComboBoxBegriffig, EditAnzahlSignalgeber);
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    data.m_OnGruppeChangeEvent = [this] { SignalgeberChange(); };
    data.m_OnImageMouseDownEvent = [this](QLabel* image, Qt::MouseButton button, const QPoint& pos) {
        ImageMouseDown(image, button, pos);
    };
    // Where it was asked for: at the pointer for a right click, below the control by key.
    data.m_OnContextPopupEvent = [this](QWidget* control, const QPoint& global) {
        // The position has to be stored first: popup() returns at once, and both the chamber
        // submenu and the entry chosen later read it from the LastPopupMenu members. A control
        // without a menu still updates the position but opens nothing.
        ContextPopup(control);
        if (QMenu* menu = menuFor(control))
            menu->popup(global);
    };
    data.SymbolNichtGefunden = SignalgeberausstattungData::standardSymbolNichtGefunden();
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    // Sizes are scaled and then cut to whole pixels: at a factor of 1.5 the 19 becomes 28 (from
    // 28.5) and the 160 below becomes 240.
    data.createGruppenSpeedButtons(SpeedButtonGruppe, int(f * 19));
    data.createAlleSignalgeber(GbSignalgeberTemplate, int(f * 160));

    // Needs the group buttons and head panels, so it has to come after the two create calls.
    ordneTabFolge();

    m_Auswahl = std::make_unique<Auswahl>(this);
    FormESignalgeberausstattungAuswahl = m_Auswahl.get();
    m_Symbole = std::make_unique<TFormESignalgeberausstattungSymbole>(this);
    FormESignalgeberausstattungSymbole = m_Symbole.get();
    routeKeys();
    // Every control writes into the equipment at once, and shows the chosen group's: the
    // equipment itself tells a change.
    eingaben().vergleichen([this] { return ausstattungBytes(m_SignalgeberausstattungData->gruppen()); });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

TFormESignalgeberausstattung::~TFormESignalgeberausstattung()
{
    // The unique_ptr members are destroyed after this body has run, so the global pointers are
    // null before the two dialogs go away.
    FormESignalgeberausstattungAuswahl = nullptr;
    FormESignalgeberausstattungSymbole = nullptr;
    if (FormESignalgeberausstattung == this)
        FormESignalgeberausstattung = nullptr;
}

// Collects the controls in reading order into one list and then chains neighbours. The list may
// hold null entries, since findChild returns null when a panel lacks the named control; the last
// loop sorts those out.
void TFormESignalgeberausstattung::ordneTabFolge()
{
    const SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    std::vector<QWidget*> folge(data.gruppenButtons().begin(), data.gruppenButtons().end());
    folge.insert(folge.end(), {ComboBoxBegriffig, EditAnzahlSignalgeber, UpDownAnzahlSignalgeber});
    for (int j = 0; j < maxSignalgeber; ++j) {
        const SignalgeberausstattungDataSignalgeber* panel = data.panel(j);
        folge.push_back(panel->box()->findChild<QLineEdit*>(QStringLiteral("EditBezeichnung"), Qt::FindDirectChildrenOnly));
        for (int k = 0; k < maxMasken; ++k) {
            for (QLabel* label : panel->maskePanel(k)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                folge.push_back(label);
        }
        folge.push_back(panel->box()->findChild<QCheckBox*>(QStringLiteral("CheckBoxKontrastblende"),
                                                            Qt::FindDirectChildrenOnly));
    }
    folge.insert(folge.end(), {BtnKopier, BitBtnLoeschen, BtnAbbruch, BtnOk});
    QWidget* vorher = nullptr;
    for (QWidget* w : folge) {
        // Skipped entries do not break the chain, because vorher stays on the last control that
        // takes the focus: for A, B, C with B set to NoFocus, the call made is setTabOrder(A, C).
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
}

// The object name of an entry is also the key that ContextClick receives. It compares these names
// and cuts numbers out of them, so a renamed entry must be changed there too.
void TFormESignalgeberausstattung::buildMenus()
{
    auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto entry = [this](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        // The lambda needs its own copy of the name. For the chamber entries the pointer comes
        // from a QByteArray that lives for one pass of the loop, long gone by the time an entry is
        // triggered.
        const QString key = QLatin1String(name);
        connect(a, &QAction::triggered, this, [this, key] { ContextClick(key); });
        return a;
    };
    PopupMenuLeuchtmittel = menu("PopupMenuLeuchtmittel");
    entry(PopupMenuLeuchtmittel, "MLeuchtmittelLED", QStringLiteral("LED"));
    entry(PopupMenuLeuchtmittel, "MLeuchtmittelLampe", QStringLiteral("Lampe"));
    PopupMenuDurchmesser = menu("PopupMenuDurchmesser");
    entry(PopupMenuDurchmesser, "MDurchmesser100", QStringLiteral("100 mm"));
    entry(PopupMenuDurchmesser, "MDurchmesser200", QStringLiteral("200 mm"));
    entry(PopupMenuDurchmesser, "MDurchmesser300", QStringLiteral("300 mm"));
    PopupMenuFarbe = menu("PopupMenuFarbe");
    entry(PopupMenuFarbe, "MFarbeRot", QStringLiteral("Rot"));
    entry(PopupMenuFarbe, "MFarbeGelb", QStringLiteral("Gelb"));
    entry(PopupMenuFarbe, "MFarbeGruen", QStringLiteral("Grün"));
    entry(PopupMenuFarbe, "MFarbeWeiss", QStringLiteral("Weiß"));
    entry(PopupMenuFarbe, "MFarbeTonVibration", QStringLiteral("Ton / Vibration"));
    entry(PopupMenuFarbe, "MFarbeTon", QStringLiteral("Ton"));
    entry(PopupMenuFarbe, "MFarbeVibration", QStringLiteral("Vibration"));
    entry(PopupMenuFarbe, "MFarbeHilfssignal", QStringLiteral("Hilfssignal"));
    PopupMenuKammer = menu("PopupMenuKammer");
    MKammerKammern = PopupMenuKammer->addMenu(QStringLiteral("Sichtbare Kammern"));
    MKammerKammern->setObjectName(QStringLiteral("MKammerKammern"));
    for (int k = 1; k <= maxMasken; ++k) {
        const QByteArray name = "MKKKammer" + QByteArray::number(k);
        QAction* a = entry(MKammerKammern, name.constData(), QStringLiteral("Kammer ") + QString::number(k));
        a->setCheckable(true);
        // This is just the starting state; MKammerKammernClick sets the marks again from the
        // chosen head whenever the submenu is about to show. Chamber 1 is disabled there as well,
        // so a head keeps at least one visible chamber.
        a->setChecked(k == 1);
        a->setEnabled(k != 1);
    }
    connect(MKammerKammern, &QMenu::aboutToShow, this, [this] { MKammerKammernClick(); });
    // The last entry of each menu only closes it.
    for (QMenu* m : {PopupMenuLeuchtmittel, PopupMenuDurchmesser, PopupMenuFarbe, PopupMenuKammer})
        m->addAction(QStringLiteral("Abbrechen"));
}

QMenu* TFormESignalgeberausstattung::popupMenu(const char* name) const
{
    return findChild<QMenu*>(QLatin1String(name));
}

// The object name tells the kind of control, while its Tag tells which head and chamber it stands
// for. The result is null for controls without a menu, and callers must check for that.
QMenu* TFormESignalgeberausstattung::menuFor(const QWidget* control) const
{
    const QString name = control->objectName();
    if (name == QLatin1String("LabelMaskeFarbe"))
        return PopupMenuFarbe;
    if (name == QLatin1String("LabelMaskeDurchmesser"))
        return PopupMenuDurchmesser;
    if (name == QLatin1String("LabelMaskeLeuchtmittel"))
        return PopupMenuLeuchtmittel;
    if (name == QLatin1String("ImageMaske"))
        return PopupMenuKammer;
    return nullptr;
}

const QImage& TFormESignalgeberausstattung::getSymbol(const QString& name, bool system) const
{
    return m_SignalgeberausstattungData->getSymbol(name, system);
}

void TFormESignalgeberausstattung::FormShow()
{
    // The same window object can be shown again, so the flags of the last closing must not carry
    // over: a leftover bOkPressed would save without asking. Clearing FehlermeldungAngezeigt lets
    // the message about missing symbols appear once more per showing.
    bOkPressed = false;
    bCancelPressed = false;
    FehlermeldungAngezeigt = false;
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    data.LoadData(hostDatabase());
    // A data set without groups has nothing to show; its window still opens and closes.
    if (SignalgeberausstattungData::MaxAktiveGruppen() > 0) {
        // ClickGruppe counts groups from 1, aktiveGruppeIdx() from 0. That is why the current
        // group is selected again elsewhere with aktiveGruppeIdx() + 1.
        data.ClickGruppe(1);
        return;
    }
    // With no group to select, the panels are detached from their data and disabled here, and the
    // captions are refreshed by hand because ClickGruppe is skipped.
    for (int j = 0; j < maxSignalgeber; ++j) {
        data.panel(j)->setDaten(nullptr);
        data.panel(j)->setEnabled(false);
    }
    SignalgeberChange();
}

// Brings the captions, the buttons and the look of the count entry in line with the active group.
// It runs as the change callback of the data object and may be called at other times too, since it
// derives everything afresh from the data.
void TFormESignalgeberausstattung::SignalgeberChange()
{
    const SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    const int n = data.aktiveGruppeIdx() + 1;
    const QString name = GetGrpBez(data.aktiveGruppeIdx());
    const QString nummer = QString::number(n);
    // A group with a name uses texts that take both number and name, one without a name uses texts
    // with the number alone. The number shown is the index plus 1, so index 0 reads as group 1.
    if (!name.isEmpty()) {
        LbGruppenbezeichnung->setText(
            StringTools::substResourceString(6900, QStringLiteral("{1}"), nummer, QStringLiteral("{2}"), name));
        setWindowTitle(StringTools::substResourceString(6902, QStringLiteral("{1}"), nummer, QStringLiteral("{2}"), name));
    } else {
        LbGruppenbezeichnung->setText(StringTools::substResourceString(6901, QStringLiteral("{1}"), nummer));
        setWindowTitle(StringTools::substResourceString(6903, QStringLiteral("{1}"), nummer));
    }
    // An invalid count matters only while a group is active. Without one there is no count to
    // correct, so the buttons stay enabled and Ok can still close the window; FormCloseQuery
    // applies the same condition.
    const bool gueltig = !data.AnzahlSignalgeberUngueltig || !data.aktiveGruppe();
    for (QPushButton* b : {BtnKopier, BitBtnLoeschen, BtnOk})
        b->setEnabled(gueltig);
    // "Abbrechen" always leaves, dropping the entry; the count says in red what it takes.
    BtnAbbruch->setEnabled(true);
    QPalette farben = EditAnzahlSignalgeber->palette();
    farben.setColor(QPalette::Text, gueltig ? palette().color(QPalette::Text) : QColor(Qt::red));
    EditAnzahlSignalgeber->setPalette(farben);
    EditAnzahlSignalgeber->setToolTip(gueltig ? QString() : anzahlBereich());
}

// Fills the range text with 1 and maxSignalgeber. The tool tip and the message that refuses
// closing both use it, so they name the same limits, and these match the ones the arrows keep to.
QString TFormESignalgeberausstattung::anzahlBereich()
{
    return StringTools::substResourceString(14400, QStringLiteral("{1}"), QStringLiteral("1"), QStringLiteral("{2}"),
                                            QString::number(maxSignalgeber));
}

// Opens the symbol picker for the clicked chamber and writes the choice into the head. Other
// buttons are ignored here, as the context request has its own callback.
void TFormESignalgeberausstattung::ImageMouseDown(QLabel* image, Qt::MouseButton button, const QPoint& punkt)
{
    if (button != Qt::LeftButton)
        return;
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    const int h = tagOf(image) / 100;
    const int c = tagOf(image) % 100;
    LastPopupMenuSignalgeberNr = h;
    LastPopupMenuPanelNr = c;
    SignalgeberausstattungDataGruppe* gruppe = data.aktiveGruppe();
    // The panel's index is checked against the group's current head count before it is used, as a
    // Tag alone does not prove that the group has such a head.
    if (!gruppe || h < 0 || size_t(h) >= gruppe->Signalgeber.size())
        return;
    Head& head = gruppe->Signalgeber[size_t(h)];
    // The picker gets pointers to the maps of the data object, not copies, so these must outlive
    // its use. They are set anew on each left click on an existing head, before the picker opens.
    m_Symbole->ImageSystemMap = &data.imageSystemMap();
    m_Symbole->ImageUserMap = &data.imageUserMap();
    if (data.imageSystemMap().empty() && data.imageUserMap().empty()) {
        // With both maps empty there is nothing to pick. The flag keeps further clicks from
        // repeating the message until FormShow clears it.
        if (!FehlermeldungAngezeigt) {
            FehlermeldungAngezeigt = true;
            TMsgBox::ShowMessageBox(6905, 1001, MbOk | MbIconInformation);
        }
        return;
    }
    QPoint p = pos();
    if (FormConsole) {
        FormConsole->NewParagraph();
        FormConsole->WriteLine(this, 267,
                               QStringLiteral("Orginal Punkt: X:") + QString::number(punkt.x()) + QStringLiteral(" Y:")
                                   + QString::number(punkt.y()));
    }
    // Half the difference in size centres the picker over this window: with a width of 651 here
    // and 451 there it moves 100 pixels to the right. A picker larger than the window gets a
    // negative offset and sticks out evenly on both sides.
    p += QPoint((width() - m_Symbole->width()) / 2, (height() - m_Symbole->height()) / 2);
    if (FormConsole)
        FormConsole->WriteLine(this, 270,
                               QStringLiteral("Start Punkt: p.X:") + QString::number(p.x()) + QStringLiteral(" p.Y:")
                                   + QString::number(p.y()));
    m_Symbole->move(p);
    m_Symbole->setSignalgeber(h);
    m_Symbole->setKammer(c);
    m_Symbole->setAnzahlKammern(head.m_AnzahlMasken);
    m_Symbole->setSignalgeberbezeichnung(head.m_Bezeichnung);
    if (m_Symbole->ShowModal() != 1)
        return;
    // The picker ran modally: the group may not have changed, but look the head up again.
    gruppe = data.aktiveGruppe();
    if (!gruppe || size_t(h) >= gruppe->Signalgeber.size())
        return;
    // Name and system flag belong together, because getSymbol looks a symbol up by both. Setting
    // one without the other could point the chamber at a different symbol or at none.
    gruppe->Signalgeber[size_t(h)].setMaskeSymbolName(c, m_Symbole->SelectName);
    gruppe->Signalgeber[size_t(h)].setMaskeSymbolSystem(c, m_Symbole->SelectSystem);
    data.UpdateDaten(h);
}

void TFormESignalgeberausstattung::ContextPopup(QWidget* control)
{
    LastPopupMenuSignalgeberNr = tagOf(control) / 100;
    LastPopupMenuPanelNr = tagOf(control) % 100;
}

// Applies a menu entry to the head and chamber stored by ContextPopup. The entry itself carries no
// position, so head and chamber are checked again here: the stored numbers may not fit the group
// that is active now.
void TFormESignalgeberausstattung::ContextClick(const QString& entry)
{
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    SignalgeberausstattungDataGruppe* gruppe = data.aktiveGruppe();
    const int h = LastPopupMenuSignalgeberNr;
    const int c = LastPopupMenuPanelNr;
    if (!gruppe || h < 0 || size_t(h) >= gruppe->Signalgeber.size())
        return;
    Head& head = gruppe->Signalgeber[size_t(h)];
    if (!head.hasMaske(c))
        return;
    struct Farbe {
        const char* name;
        TColor farbe;
        const char* symbol;
    };
    // The third column is a system symbol that comes with the colour. Where it is null, the
    // chamber keeps the symbol it has.
    static const Farbe farben[] = {
        {"MFarbeRot", Head::clRot, nullptr},
        {"MFarbeGelb", Head::clGelb, nullptr},
        {"MFarbeGruen", Head::clGruen, nullptr},
        {"MFarbeWeiss", Head::clWeiss, nullptr},
        {"MFarbeTonVibration", Head::clTonVibration, "0154"},
        {"MFarbeTon", Head::clTon, "0154"},
        {"MFarbeVibration", Head::clVibration, "0154"},
        {"MFarbeHilfssignal", Head::clHilfssignal, "0075"},
    };
    if (entry == QLatin1String("MLeuchtmittelLED"))
        head.setMaskeLeuchtmittel(c, lmLED);
    else if (entry == QLatin1String("MLeuchtmittelLampe"))
        head.setMaskeLeuchtmittel(c, lmLampe);
    else if (entry.startsWith(QLatin1String("MDurchmesser")))
        head.setMaskeDurchmesser(c, entry.mid(12).toFloat());
    else if (entry.startsWith(QLatin1String("MKKKammer"))) {
        // The adjustment counts chambers relative to m_AnzahlMasken. With 3 chambers and
        // adjustment 0, chamber 4 gives a = 1, which is above 0, so the adjustment becomes 1 and
        // the chamber appears. Choosing chamber 4 again gives a = 1, no longer above the
        // adjustment, so it falls to 0 and the chamber goes. Chamber 3 would then give a = 0 and
        // set -1.
        const int a = entry.mid(9).toInt() - head.m_AnzahlMasken;
        head.setAnzahlMaskenAnpassung(a > head.m_AnzahlMaskenAnpassung ? a : a - 1);
    }
    // Entries that are not colours match no row, so this loop leaves the head as the chain above
    // set it.
    for (const Farbe& f : farben) {
        if (entry != QLatin1String(f.name))
            continue;
        head.setMaskeFarbe(c, f.farbe);
        if (f.symbol) {
            head.setMaskeSymbolName(c, QLatin1String(f.symbol));
            head.setMaskeSymbolSystem(c, true);
        }
    }
    data.UpdateDaten(h);
}

void TFormESignalgeberausstattung::MKammerKammernClick()
{
    const SignalgeberausstattungDataGruppe* gruppe = m_SignalgeberausstattungData->aktiveGruppe();
    const int h = LastPopupMenuSignalgeberNr;
    if (!gruppe || h < 0 || size_t(h) >= gruppe->Signalgeber.size())
        return;
    const int v = gruppe->Signalgeber[size_t(h)].getAnzahlMaskenGesamt();
    const QList<QAction*> eintraege = MKammerKammern->actions();
    for (int i = 0; i < eintraege.size() && i < maxMasken; ++i) {
        eintraege[i]->setChecked(i < v);
        // Only the last visible chamber and the one after it can be chosen, so the count changes
        // by one at a time and leaves no gap. With v = 3 these are indexes 2 and 3, chambers 3 and
        // 4. With v = 1 it is chamber 2 alone, since i > 0 bars the first.
        eintraege[i]->setEnabled(i > 0 && v - 1 <= i && i <= v);
    }
}

// Notes the direction and leaves the step to the timer, so the text changes after the click has
// been handled. Another click within the 10 ms restarts the timer, and the two make one step in
// the later direction.
void TFormESignalgeberausstattung::UpDownAnzahlSignalgeberClick(bool up)
{
    CountUpDown = up;
    TimerAsyncCall->start();
}

void TFormESignalgeberausstattung::TimerAsyncCallTimer()
{
    // A QTimer repeats until stopped, so without this line one click would keep on counting.
    TimerAsyncCall->stop();
    bool ok = false;
    const int n = EditAnzahlSignalgeber->text().toInt(&ok);
    // An empty edit has no count to step from.
    if (!ok)
        return;
    // The step goes through the text of the edit, as typing does. At a limit nothing happens: 1
    // stays 1 on the way down, and maxSignalgeber stays on the way up.
    if (CountUpDown && n < maxSignalgeber)
        EditAnzahlSignalgeber->setText(QString::number(n + 1));
    else if (!CountUpDown && n > 1)
        EditAnzahlSignalgeber->setText(QString::number(n - 1));
}

bool TFormESignalgeberausstattung::EditBezeichnungKeyPress(QLineEdit* edit)
{
    QWidget* w = edit->nextInFocusChain();
    // The focus chain is a ring in the order set by ordneTabFolge, so the search passes from the
    // last head back to the first. If no other name qualifies, it ends at the edit itself, which
    // simply keeps the focus.
    for (; w && w != edit; w = w->nextInFocusChain()) {
        // Enabled and visible are tested relative to this window, so a disabled or hidden panel
        // around the edit rules it out too.
        if (w->objectName() == QLatin1String("EditBezeichnung") && qobject_cast<QLineEdit*>(w) && w->isEnabledTo(this)
            && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus))
            break;
    }
    if (!w)
        return false;
    w->setFocus(Qt::TabFocusReason);
    return true;
}

bool TFormESignalgeberausstattung::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("EditBezeichnung")) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Returning true uses up the Enter key, so neither the base class filter nor the edit sees
        // it. Other keys, and Enter without a target, go on to the base class.
        if (edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && EditBezeichnungKeyPress(edit))
            return true;
    }
    return TEditorForm::eventFilter(watched, event);
}

void TFormESignalgeberausstattung::platziere(QWidget* dialog, const QPushButton* button) const
{
    const QPoint links = button->mapToGlobal(QPoint(0, 0));
    // Both points are in screen coordinates. With the button's top at 600, a height of 25 and a
    // dialog 300 high, the dialog starts at 325 and ends at 625, level with the button's bottom.
    dialog->move(links.x(), links.y() + button->height() - dialog->height());
}

void TFormESignalgeberausstattung::BtnKopierClick()
{
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    SignalgeberausstattungDataGruppe* gruppe = data.aktiveGruppe();
    if (!gruppe)
        return;
    platziere(m_Auswahl.get(), BtnKopier);
    const int anzahl = int(gruppe->Signalgeber.size());
    // A static member of the head class, not tied to the active group, so the index may come from
    // a group with more heads.
    int quelle = Head::LetzterGeaenderterSignalgeber;
    // The head changed last may have gone with a lower head count since.
    if (quelle < 0 || quelle >= anzahl)
        quelle = 0;
    m_Auswahl->m_aktiverSignalgeber = quelle;
    m_Auswahl->InitListe(SignalgeberausstattungData::MaxAktiveGruppen(), data.aktiveGruppeIdx(), anzahl, true);
    if (m_Auswahl->ShowModal() != 1)
        return;
    const IntVector ziele = m_Auswahl->SelektierteElemente();
    if (m_Auswahl->DialogModus == Auswahl::modeSignalgeberKopieren) {
        // The source is read back from the dialog rather than from quelle, so a source changed
        // there counts. Selecting the group again afterwards brings the copied heads onto the
        // panels.
        for (int ziel : ziele)
            data.KopiereSignalgeber(m_Auswahl->m_aktiverSignalgeber, ziel);
        data.ClickGruppe(data.aktiveGruppeIdx() + 1);
        return;
    }
    // Reached for every accepted mode other than copying heads: the active group's data goes to
    // each selected group.
    for (int ziel : ziele)
        data.KopiereAktuelleDaten(ziel);
}

void TFormESignalgeberausstattung::BitBtnLoeschenClick()
{
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    SignalgeberausstattungDataGruppe* gruppe = data.aktiveGruppe();
    if (!gruppe)
        return;
    platziere(m_Auswahl.get(), BitBtnLoeschen);
    m_Auswahl->InitListe(SignalgeberausstattungData::MaxAktiveGruppen(), data.aktiveGruppeIdx(),
                         int(gruppe->Signalgeber.size()), false);
    if (m_Auswahl->ShowModal() != 1)
        return;
    const IntVector ziele = m_Auswahl->SelektierteElemente();
    // The mode the dialog ended in decides how the selected numbers are read: as heads of the
    // active group or as groups. Deleting everything ignores the selection. Without a default
    // branch, a compiler can warn when a new mode is not handled here.
    switch (m_Auswahl->DialogModus) {
    case Auswahl::modeSignalgeberLoeschen:
        for (int ziel : ziele)
            data.ResetSignalgeber(ziel);
        data.ClickGruppe(data.aktiveGruppeIdx() + 1);
        break;
    case Auswahl::modeGruppenLoeschen:
        for (int ziel : ziele)
            data.ResetGruppe(unsigned(ziel));
        break;
    case Auswahl::modeGruppenLoeschenAlle:
        data.ResetAlleGruppen();
        break;
    case Auswahl::modeNone:
    case Auswahl::modeSignalgeberKopieren:
    case Auswahl::modeGruppeKopieren:
        break;
    }
}

void TFormESignalgeberausstattung::BtnOkClick()
{
    // Just records the way out; FormCloseQuery checks the data and saves, and may still refuse to
    // close.
    bOkPressed = true;
    closeForm();
}

void TFormESignalgeberausstattung::BtnAbbruchClick()
{
    bCancelPressed = true;
    closeForm();
}

// Checks in order: an invalid count, then the question about unsaved changes, then the validity of
// all groups. Abbrechen passes each of them and saves nothing. The question is put only when the
// window is closed without Ok and something has changed; Ja then counts as Ok, Nein closes without
// saving.
void TFormESignalgeberausstattung::FormCloseQuery(bool& CanClose)
{
    SignalgeberausstattungData& data = *m_SignalgeberausstattungData;
    const bool anzahlUngueltig = data.AnzahlSignalgeberUngueltig && data.aktiveGruppe();
    // "Abbrechen" drops an invalid count with the rest; any other way out says what it takes.
    CanClose = !anzahlUngueltig || bCancelPressed;
    if (!CanClose) {
        TMsgBox::ShowMessageBox(anzahlBereich(), LoadStr(1004), MbIconError);
        EditAnzahlSignalgeber->setFocus();
    }
    if (CanClose && !bCancelPressed) {
        if (!bOkPressed && WerteGeaendert()) {
            switch (FrageUebernehmen(6904)) {
            case Uebernahme::Ja: bOkPressed = true; break;
            case Uebernahme::Nein: break;
            case Uebernahme::Bleiben: CanClose = false; break;
            }
        }
        // Comes after the question so that a Ja is checked just like a click on Ok. Leaving with
        // Nein, or with nothing changed, needs no valid groups.
        if (CanClose && bOkPressed && !data.AlleGruppenValide())
            CanClose = false;
    }
    if (!CanClose) {
        // A refused closing must forget how it was started. Otherwise, after a failed Ok, closing
        // by the title bar would still count as Ok and save without asking.
        bOkPressed = false;
        bCancelPressed = false;
        return;
    }
    if (bOkPressed)
        data.SaveData(hostDatabase());
}
