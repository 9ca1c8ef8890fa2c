#include "online/Senden.h"

#include "checks/AllRedLimits.h"
#include "checks/DataSetBackup.h"
#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EKommentar.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "files/ControllerName.h"
#include "dialogs/MainWindowServices.h"
#include "link/BytePort.h"
#include "link/ControllerTypeCheck.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/DataSetHost.h"
#include "model/ImageConversion.h"
#include "model/ReadImport.h"
#include "model/SitePlanServices.h"
#include "text/Texts.h"
#include "widgets/Shape.h"
#include "widgets/SelectOnEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstring>

TFormSenden* FormSenden = nullptr;

namespace EO = EditorOpeners;

namespace {

constexpr int Station2 = 2;

// The states the controller reports in its state reply (record data from byte 5).
constexpr int ZustandByte = 5;
constexpr int AllrotByte = 6;
constexpr int GruppenByte = 7;
constexpr int KartenByte = 8;
constexpr int AktivByte = 32;
constexpr int SchluesselByte = 56;
constexpr int ProgrammByte = 57;
constexpr int SchluesselTakten = 2;

// Polls beyond which the waiting message shows.
constexpr int GeduldsPolls = 10;
// Ticks of 100 ms before "Fertig" shows.
constexpr int FertigTicks = 15;

void mitHauptfenster(void (IMainWindowServices::*was)())
{
    if (IMainWindowServices* s = mainWindowServices())
        (s->*was)();
}

QLabel* roteZeile(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    label->hide();
    return label;
}

// Plan and controller agree on what the reprogramming at all red needs.
bool gleicheAnlage(const uint8_t* erg)
{
    const int n = AD.phasenzahl;
    if (n != erg[GruppenByte])
        return false;
    for (int g = 0; g < n && g < 24; ++g) {
        if (UEBERWACHUNGEN.Kartenzahl[g] != erg[KartenByte + g])
            return false;
        if ((AD.GrpAktiv[g] & 1) != erg[AktivByte + g])
            return false;
    }
    if (Ist_KSL12() && AGD.KSLVersion > 0) {
        for (int i = 0; i < 12; ++i) {
            if (Zu12[i] != ZuAn12[i])
                return false;
        }
    }
    return true;
}

} // namespace

// The data set as it stood before a read, with the comment the completed read clears.
class TFormSenden::Sicherung {
public:
    explicit Sicherung(Database& db) : daten(db), kommentar(FormKommentar ? FormKommentar->lines() : QStringList()) {}
    void zurueck() const
    {
        daten.zurueck();
        if (FormKommentar)
            FormKommentar->setText(kommentar.join(QStringLiteral("\r\n")));
    }

private:
    DatenSicherung daten;
    QStringList kommentar;
};

TFormSenden::TFormSenden(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormSenden"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(330, 196);

    Label2 = new QLabel(QStringLiteral("Verbindung:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 16, 150, 17);
    ShapeOk = new TShape(this);
    ShapeOk->setObjectName(QStringLiteral("ShapeOk"));
    ShapeOk->setShape(TShape::stCircle);
    ShapeOk->setBrushColor(Qt::white);
    ShapeOk->setGeometry(250, 14, 20, 20);

    Label1 = new QLabel(QStringLiteral("Übertragene Datensätze:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 42, 160, 17);
    LabelCount = new QLabel(QStringLiteral("0"), this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    LabelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelCount->setGeometry(180, 42, 50, 17);
    LabelFertig = new QLabel(QStringLiteral("Fertig"), this);
    LabelFertig->setObjectName(QStringLiteral("LabelFertig"));
    LabelFertig->setGeometry(250, 42, 60, 17);
    LabelFertig->hide();

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(16, 68, 298, 22);
    ProgressBar = new QProgressBar(Panel);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(0, 0, 298, 22);
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);

    // Two lines: a read that ends early says what was read and what is kept.
    LabelMeldung = roteZeile(this, QStringLiteral("LabelMeldung"), QRect(16, 98, 298, 40));
    LabelMeldung->setAlignment(Qt::AlignCenter);
    LabelMeldung->setWordWrap(true);
    LabelStatus = roteZeile(this, QStringLiteral("LabelStatus"), QRect(16, 98, 298, 40));
    LabelStatus->setWordWrap(true);

    EditCode = new QLineEdit(this);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    EditCode->setMaxLength(AccessCodes::LinkCodeLength);
    selectOnEntry(EditCode);
    DialogLook::maskCode(EditCode);
    EditCode->setGeometry(16, 152, 60, 25);
    EditCode->hide();

    ButtonStart = makeButton(QStringLiteral("Start"), QStringLiteral("ButtonStart"), QRect(82, 152, 75, 25));
    ButtonOk = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOk"), QRect(160, 152, 75, 25));
    ButtonAbbrechen = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbrechen"), QRect(238, 152, 75, 25));

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(100);
    TimerSend = new QTimer(this);
    TimerSend->setObjectName(QStringLiteral("TimerSend"));
    TimerFertig = new QTimer(this);
    TimerFertig->setObjectName(QStringLiteral("TimerFertig"));
    TimerFertig->setInterval(100);

    connect(ButtonStart, &QPushButton::clicked, this, &TFormSenden::ButtonStartClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormSenden::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormSenden::ButtonAbbrechenClick);
    connect(EditCode, &QLineEdit::textChanged, this, &TFormSenden::EditCodeChange);
    connect(Zeit, &QTimer::timeout, this, &TFormSenden::ZeitTimer);
    connect(TimerSend, &QTimer::timeout, this, &TFormSenden::TimerSendTimer);
    connect(TimerFertig, &QTimer::timeout, this, &TFormSenden::TimerFertigTimer);
    routeKeys();
    Zeit->start();
}

TFormSenden::~TFormSenden()
{
    // Destroyed while shown (no connection): the hide that precedes it has put the data set
    // back already; anything else left over goes back now.
    if (m_sicherung && !Ende)
        wiederherstellen();
    if (FormSenden == this)
        FormSenden = nullptr;
}

int TFormSenden::DSZahl() const { return ::DSZahl(Send); }

namespace {

// A name the controller padded to its field, without the padding.
QString ohneFuellung(QString name)
{
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

} // namespace

void TFormSenden::SetStartCaption(const QString& caption) { ButtonStart->setText(caption); }

void TFormSenden::SetStartEnabled(bool enabled) { ButtonStart->setEnabled(enabled); }

void TFormSenden::SetMeldungSchrift(int points, Qt::GlobalColor colour)
{
    QFont font = LabelMeldung->font();
    font.setPointSize(points);
    LabelMeldung->setFont(font);
    QPalette p = LabelMeldung->palette();
    p.setColor(QPalette::WindowText, colour);
    LabelMeldung->setPalette(p);
}

void TFormSenden::ZeigeMeldung(const QString& text)
{
    LabelStatus->hide();
    LabelMeldung->setText(text);
    LabelMeldung->show();
}

bool TFormSenden::startBeschriftet() const { return ButtonStart->text() == LoadStr(3102); }

void TFormSenden::zeigen()
{
    Sendeanweisung = 0;
    TimerSend->stop();
    EO::setOpen(EO::FSend, true);

    Tools_to_Steu();
    if (Send) {
        setWindowTitle(LoadStr(3100));
    } else {
        setWindowTitle(LoadStr(3101));
        // Taken once for the whole dialog session, before anything of the read touches the
        // data set, so every way out that is not a confirmed read leaves it as it was.
        if (!m_sicherung) {
            if (Database* db = hostDatabase())
                m_sicherung = std::make_unique<Sicherung>(*db);
            m_steuerungGelesenVorher = SteuerungGelesen;
        }
        mitHauptfenster(&IMainWindowServices::SetStandard);
    }

    ProgressBar->setValue(0);
    DSCount = 0;
    m_umgeschaltet = 0;
    TelCount = 0;
    LabelCount->setText(QStringLiteral("0"));
    ShapeOk->setBrushColor(Qt::white);
    LabelFertig->hide();
    ButtonOk->setEnabled(false);
    ButtonAbbrechen->setEnabled(true);
    ButtonStart->setEnabled(true);
    ProgressBar->setMaximum(DSZahl());
    LabelMeldung->hide();
    LabelStatus->hide();
    Abgebrochen = false;

    EditCode->setVisible(UstNum == Station2);
    if (First && UstNum == Station2) {
        EditCode->setText(Benutzercode);
        First = false;
        EditCode->setFocus();
        EditCode->selectAll();
        EditCodeChange();
    }
    if (BytePort* port = BytePorts::controller())
        port->purgeInput();
}

void TFormSenden::FormShow() { zeigen(); }

void TFormSenden::EditCodeChange()
{
    // Only the KSL family asks for a code; the VTR family keeps its "Start".
    if (UstNum != Station2)
        return;
    ButtonStart->setText(LoadStr(EditCode->text().size() == AccessCodes::LinkCodeLength ? 3102 : 3103));
}

void TFormSenden::FormKeyDown(int& key, QWidget* target)
{
    Q_UNUSED(target);
    // A finished transfer is taken with Return, whichever button has the focus: it never
    // starts the code entry again.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ButtonOk->isEnabled() && LabelFertig->isVisible()) {
        key = 0;
        ButtonOkClick();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && startBeschriftet() && ButtonStart->isEnabled()) {
        key = 0;
        ButtonStartClick();
        return;
    }
    HelpGrund(key);
}

void TFormSenden::ButtonStartClick()
{
    if (AccessCodes::isMasterCode(EditCode->text()))
        EditCode->setText(AccessCodes::replaceMasterCode(EditCode->text()));
    CheckAllrotStelle();
    CheckAllVorStatus();
    if (S_Sch >= 10 || E_Sch >= 10)
        return;
    if (!startBeschriftet()) {
        zeigen();
        EditCode->show();
        EditCode->setFocus();
        if (Vorsetzen != 0)
            EditCode->setText(Benutzercode);
        EditCode->selectAll();
        return;
    }
    AccessCodes::storeLinkCode(EditCode->text(), Code);
    EditCode->clear();
    zeigen();
    EditCode->hide();
    ButtonStart->setEnabled(false);
    FertigEmpfangen = false;
    if (Send) {
        S_Sch = 10;
        return;
    }
    E_Sch = 10;
    DefAllesOTZ(false);
    std::memset(Puff_Allg, 0, sizeof Puff_Allg);
    DataSetOrigin::setDirDatenStandard();
    // The change-detection state stays that of the data set before the read: a read that
    // does not complete puts that data set back, changed or not as it was.
    mitHauptfenster(&IMainWindowServices::SetData);
}

QByteArray TFormSenden::GetCode() { return QByteArray(reinterpret_cast<const char*>(Code), AccessCodes::LinkCodeLength); }

void TFormSenden::blinken()
{
    ShapeOk->setBrushColor(ShapeOk->brushColor() == QColor(Qt::white) ? QColor(Qt::green) : QColor(Qt::white));
}

void TFormSenden::sendeTakt(int anweisung, int intervall)
{
    Sendeanweisung = anweisung;
    TimerSend->setInterval(intervall);
    TimerSend->start();
}

void TFormSenden::TestAllrot()
{
    const uint8_t* erg = EP_ERG;
    const bool gleich = gleicheAnlage(erg);
    NeustartNoetig = !gleich || AD.Auslieferung != 0;
    // The boxes wait for the user: they show after the communication tick that brought the
    // reply, never inside it. The send step machine pauses meanwhile.
    if (erg[SchluesselByte] == SchluesselTakten) {
        S_Sch = 0;
        E_Sch = 0;
        hide();
        QMetaObject::invokeMethod(
            this, [] { TMsgBox::ShowMessageBox(3107, 1004, MbIconError); }, Qt::QueuedConnection);
        return;
    }
    if (erg[AllrotByte] < 2 || !AD.AllrotFunkt || erg[ProgrammByte] == 7 || erg[ProgrammByte] == 8
        || AD.Auslieferung != 0) {
        sendeTakt(17, 300);
        return;
    }
    if (erg[ZustandByte] != 0 && gleich) {
        sendeTakt(16, 300);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Abgebrochen || !isVisible())
                return;
            if (TMsgBox::ShowMessageBox(3108, 1003, MbYesNo | MbIconWarning | MbDefButton2) == MsgBoxAnswer::Ja) {
                sendeTakt(17, 300);
                return;
            }
            S_Sch = 0;
            E_Sch = 0;
            hide();
        },
        Qt::QueuedConnection);
}

void TFormSenden::TimerSendTimer()
{
    if (Sendeanweisung > 0 && !Abgebrochen)
        S_Sch = Sendeanweisung;
    TimerSend->stop();
    Sendeanweisung = 0;
}

void TFormSenden::WarteAllrot()
{
    blinken();
    if (EP_ERG[AllrotByte] > 0 || EP_ERG[ZustandByte] < 2) {
        LabelStatus->hide();
        m_umgeschaltet = 16;
        sendeTakt(20, 1000);
        return;
    }
    if (++TelCount > GeduldsPolls) {
        LabelStatus->setText(LoadStr(3106));
        LabelStatus->show();
    }
    sendeTakt(16, 100);
}

void TFormSenden::WarteBereit()
{
    blinken();
    if (EP_ERG[ZustandByte] <= 1) {
        LabelStatus->hide();
        m_umgeschaltet = 17;
        sendeTakt(20, 100);
        return;
    }
    if (++TelCount > GeduldsPolls) {
        LabelStatus->setText(LoadStr(3105));
        LabelStatus->show();
    }
    sendeTakt(17, 100);
}

void TFormSenden::NextDS()
{
    const int Lim = DSZahl();
    if (E_Bereit == 1 || UstNum == Station2) {
        ++DSCount;
        LabelCount->setText(QString::number(DSCount));
        if (ProgressBar->value() < ProgressBar->maximum())
            ProgressBar->setValue(ProgressBar->value() + 1);
    }
    if (DSCount % 2 == 0)
        blinken();
    if (DSCount >= Lim) {
        m_fertigTag = 0;
        TimerFertig->start();
    }
}

bool TFormSenden::LesenVollstaendig()
{
    if (DSCount >= DSZahl())
        return true;
    // Part of a data set is no data set: nothing of it is taken over, and the read can be
    // started again at once.
    TimerFertig->stop();
    wiederherstellen();
    ButtonStart->setEnabled(true);
    return false;
}

void TFormSenden::TimerFertigTimer()
{
    if (++m_fertigTag <= FertigTicks)
        return;
    LabelFertig->show();
    ButtonStart->setEnabled(true);
    ButtonOk->setEnabled(true);
    ButtonOk->setFocus();
    ButtonAbbrechen->setEnabled(false);
    TimerFertig->stop();
    if (SimuRufen) {
        hide();
        SimuRufen = false;
        EO::open(EO::FLifeTest);
    }
}

void TFormSenden::ButtonOkClick()
{
    if (!Send) {
        FertigEmpfangen = true;
        DataSetOrigin::setNeuAnfang(false);
    }
    hide();
}

void TFormSenden::ButtonAbbrechenClick()
{
    Abgebrochen = true;
    FertigEmpfangen = false;
    SimuRufen = false;
    S_Sch = 0;
    E_Sch = 0;
    hide();
}

bool TFormSenden::CloseQuery() { return ButtonStart->isEnabled() || ButtonOk->isEnabled(); }

void TFormSenden::beenden()
{
    Abgebrochen = true;
    S_Sch = 0;
    E_Sch = 0;
}

void TFormSenden::SE_End_Typ()
{
    beenden();
    MeldeFalscherTyp();
    hide();
}

void TFormSenden::SE_End_VA()
{
    beenden();
    // Only the data received are dropped: the data set from before the read comes back
    // when the dialog hides.
    TMsgBox::ShowMessageBox(3104, 1004, MbIconError);
    hide();
}

void TFormSenden::wiederherstellen()
{
    const std::unique_ptr<Sicherung> sicherung = std::move(m_sicherung);
    if (!sicherung)
        return;
    sicherung->zurueck();
    // A read that is not taken over leaves the data set the user's, not the controller's.
    setSteuerungGelesen(m_steuerungGelesenVorher);
    mitHauptfenster(&IMainWindowServices::SetData);
}

void TFormSenden::uebernehmen()
{
    if (AD.phasenzahl == 0) {
        m_sicherung.reset();
        mitHauptfenster(&IMainWindowServices::NeuesProgrammSetzen);
        return;
    }
    // The import reads where the data set comes from.
    const int quelleVorher = Datenquelle;
    DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
    if (Database* db = hostDatabase()) {
        GelesenUebernehmen(*db);
        // The records can carry numbers no editor gives (a card count of 200, a group count
        // of 40): a set holding one would be saved and then refused or repaired by the next
        // load. It is not taken over, and what the user had comes back.
        if (!DatensatzImRahmen(*db)) {
            DataSetOrigin::setDatenquelle(quelleVorher);
            wiederherstellen();
            TMsgBox::ShowMessageBox(3109, 1004, MbIconError);
            return;
        }
    }
    m_sicherung.reset();
    // From here the data set stands for the controller: its name in the caption, no file and
    // no comment of its own.
    GrpZahlEnter = AD.phasenzahl;
    // The controller pads the name to its field; the caption names it without.
    ProgCaption = ohneFuellung(GelesenerSteuerungsname());
    DirDatenSp = DirDatenStandard;
    if (FormKommentar)
        FormKommentar->setText(QString());
    mitHauptfenster(&IMainWindowServices::SetData);
    mitHauptfenster(&IMainWindowServices::PutPufferAlles);
    mitHauptfenster(&IMainWindowServices::PruefeAllesAnf);
    ClearLageplan();
}

void TFormSenden::FormHide()
{
    if (Ende)
        return;
    TimerSend->stop();
    TimerFertig->stop();
    EO::setOpen(EO::FSend, false);
    if (Send)
        return;
    if (FertigEmpfangen)
        uebernehmen();
    else
        wiederherstellen();
}

void registerFormSenden()
{
    EO::addFormMadeOnFirstUse(EO::FSend, FormSenden, [] { return new TFormSenden; });
}
