/*
 * Switches single lamp outputs of a signal group on, by hand or in an automatic run, and judges
 * the CPU's feedback. Buttons and the state machine in Automatik only set wishes; with each
 * record, NeueDaten lets SetGKS turn them into GRP_TEST, KA_TEST and the lamp bits in SB_TEST,
 * then evaluates faults, filaments and status errors from EP_ERG and writes results to the log
 * book. Ticks drive the automatic run's timing and the enabling of controls. TestAnf and TestEnde
 * pair the start and end telegrams of a test.
 */
#include "online/TestAusgang.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorForm.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "platform/CodePage1252.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "dialogs/EditorOpeners.h"
#include "widgets/Shape.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

TFormTestAusgang* FormTestAusgang = nullptr;

namespace {

namespace EO = EditorOpeners;

// Per lamp: its bit in the command, in the short-circuit bits and in the filament bits of
// byte 50; its status-error bit in byte 54; its number in the log book; its texts.
struct LampenArt {
    const char* button;
    const char* shape;
    const char* statusShape;
    const char* label;
    const char* caption;
    // In byte 51 the same bit reports a short circuit and the bit shifted left by 4 an overload:
    // for green 0x04 and 0x40.
    uint8_t bit;
    uint8_t statusBit;
    QColor farbe;
    int kurzLabel;
    int kurzMeldung;
    int ueberLabel;
    int ueberMeldung;
};

// The row index is the lamp index for SpeedButtons, Shapes, Labels and m_lampen, and kAutoBits
// must keep the same order; the lamp numbers in the log book are this index plus 1.
const LampenArt kLampen[TFormTestAusgang::LampenZahl] = {
    {"SpeedButtonRotA", "ShapeRotA", "ShapeStatusRotA", "LabelRotA", "Rot A", 1, 0x10, QColor(255, 0, 0), 13928, 13929,
     13930, 13931},
    {"SpeedButtonRotB", "ShapeRotB", "ShapeStatusRotB", "LabelRotB", "Rot B", 8, 0x80, QColor(255, 0, 0), 13932, 13933,
     13934, 13935},
    {"SpeedButtonGelb", "ShapeGelb", "ShapeStatusGelb", "LabelGelb", "Gelb", 2, 0x20, QColor(255, 255, 0), 13936, 13937,
     13938, 13939},
    {"SpeedButtonGruen", "ShapeGruen", "ShapeStatusGruen", "LabelGruen", "Grün", 4, 0x40, QColor(0, 255, 0), 13940,
     13941, 13942, 13943},
};

// The lamp the automatic test switches on, in its own order red A, red B, amber, green.
constexpr uint8_t kAutoBits[4] = {1, 8, 2, 4};

// Codes 0x30 to 0x33 lie between the two ranges and do not count as triggering.
bool ausloesendeStoerung(uint8_t code) { return (code >= 0x2C && code <= 0x2F) || (code >= 0x34 && code <= 0x3F); }

// The text of a triggering-fault code; "9" (earth fault) has its number out of the row.
int stoerungsText(uint8_t code)
{
    // Expects a code accepted by ausloesendeStoerung. 0x2E gives 13913, 0x38 gives 13919 and 0x39
    // gives 13921; 13920 is left out because it is the special opening text for "9".
    if (code <= 0x2F)
        return 13911 + (code - 0x2C);
    if (code <= 0x38)
        return 13915 + (code - 0x34);
    return 13921 + (code - 0x39);
}

TShape* shape(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* s = new TShape(parent);
    s->setObjectName(QLatin1String(name));
    s->setShape(TShape::stCircle);
    s->setGeometry(geometry);
    return s;
}

QTimer* einmalTimer(QObject* owner, int ms)
{
    auto* t = new QTimer(owner);
    t->setSingleShot(true);
    t->setInterval(ms);
    return t;
}

} // namespace

// Makes a plain-text label, so markup characters in a text are shown as they are. The parent owns
// it; a null name leaves the object name unset.
QLabel* onlineLabel(QWidget* parent, const QString& text, const QRect& geometry, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

TFormTestAusgang::TFormTestAusgang() : TOnlineWindow(EO::FTestAusgang, DS1Da)
{
    setObjectName(QStringLiteral("FormTestAusgang"));
    setWindowTitle(QStringLiteral("Ausgänge testen"));
    setClientSize(560, 336);

    GroupBoxGruppe = new QGroupBox(QStringLiteral("Gruppe / Karte"), this);
    GroupBoxGruppe->setGeometry(8, 8, 544, 56);
    onlineLabel(GroupBoxGruppe, QStringLiteral("Gruppe"), QRect(8, 24, 44, 17));
    // The upper limit of 24 is provisional: FormShow lowers it to 12 for the smaller controller.
    Gruppe = new TDigitField(GroupBoxGruppe, "MemoGruppe", "UpDownGruppe", QRect(54, 22, 26, 21), 1, 24, 2, true);
    LabelKarte = onlineLabel(GroupBoxGruppe, QStringLiteral("Karte"), QRect(108, 24, 36, 17), "LabelKarte");
    Karte = new TDigitField(GroupBoxGruppe, "MemoKarte", "UpDownKarte", QRect(146, 22, 20, 21), 1, 4, 1, true);
    CBAutotest = new QCheckBox(QStringLiteral("Autotest"), GroupBoxGruppe);
    CBAutotest->setObjectName(QStringLiteral("CBAutotest"));
    CBAutotest->setGeometry(196, 22, 76, 21);
    onlineLabel(GroupBoxGruppe, QStringLiteral("Intervall"), QRect(280, 24, 50, 17));
    Intervall = new TDigitField(GroupBoxGruppe, "MemoIntervall", "UpDownIntervall", QRect(332, 22, 20, 21), 1, 5, 1, true);
    onlineLabel(GroupBoxGruppe, QStringLiteral("Sek."), QRect(372, 24, 26, 17));
    onlineLabel(GroupBoxGruppe, QStringLiteral("Dauer"), QRect(406, 24, 38, 17));
    Dauer = new TDigitField(GroupBoxGruppe, "MemoDauer", "UpDownDauer", QRect(446, 22, 20, 21), 1, 5, 1, true);
    onlineLabel(GroupBoxGruppe, QStringLiteral("Sek."), QRect(486, 24, 26, 17));

    GroupBoxTakten = new QGroupBox(QStringLiteral("Takten"), this);
    GroupBoxTakten->setGeometry(8, 70, 544, 176);
    onlineLabel(GroupBoxTakten, QStringLiteral("Ansteuerung"), QRect(8, 20, 80, 17));
    onlineLabel(GroupBoxTakten, QStringLiteral("Rückmeldung"), QRect(100, 20, 84, 17));
    onlineLabel(GroupBoxTakten, QStringLiteral("Statusfehler"), QRect(440, 20, 90, 17));
    for (int i = 0; i < LampenZahl; ++i) {
        const LampenArt& art = kLampen[i];
        // The lamp rows start at 42, 72, 102 and 132.
        const int y = 42 + i * 30;
        auto* b = new QPushButton(QString::fromUtf8(art.caption), GroupBoxTakten);
        b->setObjectName(QLatin1String(art.button));
        b->setCheckable(true);
        b->setGeometry(8, y, 80, 25);
        b->installEventFilter(this);
        SpeedButtons[i] = b;
        Shapes[i] = shape(GroupBoxTakten, art.shape, QRect(110, y + 2, 21, 21));
        Labels[i] = onlineLabel(GroupBoxTakten, QString(), QRect(140, y + 4, 290, 17), art.label);
        StatusShapes[i] = shape(GroupBoxTakten, art.statusShape, QRect(466, y + 2, 21, 21));
    }
    onlineLabel(GroupBoxTakten, QStringLiteral("Für Überlastprüfung Ausgang 2 Sekunden ansteuern !"), QRect(8, 158, 420, 17));

    LabelStatus = onlineLabel(this, QString(), QRect(8, 252, 544, 20), "LabelStatus");
    LabelStatus->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Shares its place with LabelStatus, so ShowStatus hides this label and the progress bar
    // before it shows its text.
    LabelKartenliste = onlineLabel(this, QStringLiteral("Erstelle Kartenliste:"), QRect(8, 252, 120, 20), "LabelKartenliste");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(132, 254, 420, 16);
    ProgressBar->setRange(0, 180);
    ProgressBar->setTextVisible(false);
    onlineLabel(this, QStringLiteral("Verbindung:"), QRect(8, 300, 74, 17));
    LabelDreh = onlineLabel(this, QString(), QRect(84, 300, 16, 17), "LabelDreh");
    ButtonReset = editorButton(this, "ButtonReset", QStringLiteral("Reset"), QRect(360, 294, 90, 28));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Beenden"), QRect(460, 294, 90, 28));

    TimerButton1 = einmalTimer(this, 20);
    TimerButton2 = einmalTimer(this, 20);
    TimerProgress = new QTimer(this);
    // Only a starting value; Automatik sets the interval that fits the controller before it starts
    // this timer.
    TimerProgress->setInterval(30);
    connect(TimerButton1, &QTimer::timeout, this, &TFormTestAusgang::TimerButton1Timer);
    connect(TimerButton2, &QTimer::timeout, this, &TFormTestAusgang::TimerButton2Timer);
    connect(TimerProgress, &QTimer::timeout, this, &TFormTestAusgang::TimerProgressTimer);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    // Changing group or card releases the lamps, since they would otherwise light on the new
    // place; interval and duration leave them alone.
    feldGeaendert(Gruppe, true);
    feldGeaendert(Karte, true);
    feldGeaendert(Intervall, false);
    feldGeaendert(Dauer, false);
    for (TDigitField* f : {Gruppe, Karte, Intervall, Dauer})
        onEnter(f->memo(), [this] { SelectAllMemos(this); });

    if (StringTools().getIsEnglish())
        CBAutotest->resize(CBAutotest->width() + 17, CBAutotest->height());
    routeKeys();
}

TFormTestAusgang::~TFormTestAusgang()
{
    if (FormTestAusgang == this)
        FormTestAusgang = nullptr;
}

// Typed input takes over the field's own error state, while a step of the up/down control clears
// the error. Both refresh the enabled controls at once instead of waiting for the next tick.
void TFormTestAusgang::feldGeaendert(TDigitField* feld, bool buttonsAus)
{
    connect(feld, &TDigitField::changed, this, [this, feld, buttonsAus] {
        m_einErr = feld->fehler();
        SetFreigaben();
        if (buttonsAus)
            ButtonsAus();
    });
    connect(feld->upDown(), &TUpDown::changing, this, [this, buttonsAus] {
        m_einErr = false;
        SetFreigaben();
        if (buttonsAus)
            ButtonsAus();
    });
}

bool TFormTestAusgang::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < LampenZahl; ++i) {
        if (watched != SpeedButtons[i])
            continue;
        // The button latches by the window's rules, never by its own click.
        switch (event->type()) {
        // Qt sends a double click in place of the second press, so it has to count as a press or a
        // quick second push would be lost.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            SpeedButtonMouseDown(Lampe(i), m->button(), m->buttons());
            // Returning true swallows the event; otherwise QPushButton would toggle its checked
            // state as well.
            return true;
        }
        case QEvent::MouseButtonRelease:
            SpeedButtonMouseUp(Lampe(i));
            return true;
        default:
            break;
        }
    }
    return TOnlineWindow::eventFilter(watched, event);
}

// Resets the whole test state, as the same window is shown again and again. The group limit is set
// before the default values, and InitFertig comes last because SetGKS does nothing until it is
// set.
void TFormTestAusgang::FormShow()
{
    TestAnf = false;
    TestEnde = true;
    GZA = Ist_KSL12() ? 12 : 24;
    AD_to_Steu();
    CBAutotest->setChecked(false);
    AutoAkt = false;
    AStatus = 0;
    AGruppeSoll = MAGruppeSoll = AKarteSoll = 1;
    // The list of fitted cards is thrown away on each show, since another controller may be
    // connected by now.
    KartenlisteDa = false;
    Kartenliste.fill(false);
    DS1Count = 0;

    Darf = true;
    m_einErr = false;
    Gruppe->setMax(GZA);
    SetDefault();
    ButtonsAus();
    SetFreigaben();
    ButtonOk->setFocus();
    if (FormKey)
        FormKey->ResetOk();

    const bool karte = KSL4824();
    for (QWidget* w : {static_cast<QWidget*>(Karte->memo()), static_cast<QWidget*>(Karte->upDown()),
                       static_cast<QWidget*>(LabelKarte)})
        w->setVisible(karte);

    Speichern = 0;
    Testbetrieb = false;
    Weiter = false;
    Zyklen = 0;
    GRP_TEST = 0;
    // No group index reaches 100, so the first SetCaption call sees a change and schedules the
    // caption.
    GRP_TESTM = 100;
    VerzAus = 0;
    AbGrund = 0;
    NoAStoerMeld = false;
    KA_TEST = 1;
    // Start values that make StatusAuswerten treat the first status as new, unless both bytes
    // really are 0xFF.
    E_PuffVer[0] = E_PuffVer[1] = 0xFF;

    // Ticks start only if the first request went out.
    if (S_Sch == 0 && anfrage(5120)) {
        DS1Da = false;
        timerStart();
    }

    for (int i = 0; i < LampenZahl; ++i) {
        Shapes[i]->setBrushColor(palette().color(QPalette::Button));
        Labels[i]->hide();
    }
    LabelStatus->hide();
    LabelKartenliste->hide();
    ProgressBar->hide();
    TimerButton1->stop();
    TimerButton2->stop();
    CaptionAusgeben();
    InitFertig = true;
}

void TFormTestAusgang::SetDefault()
{
    for (TDigitField* f : {Gruppe, Karte, Intervall, Dauer})
        f->setValue(1);
}

void TFormTestAusgang::ButtonsAus()
{
    for (int i = 0; i < LampenZahl; ++i) {
        SpeedButtons[i]->setChecked(false);
        // Also drops the short-circuit or overload mark, so NeueDaten may write the lamp's label
        // again.
        m_lampen[i].UK = false;
    }
}

void TFormTestAusgang::ButtonResetClick()
{
    SetDefault();
    ButtonsAus();
    // Only clears the box; the next Automatik call sees the difference to AutoAkt and ends the
    // run.
    CBAutotest->setChecked(false);
}

void TFormTestAusgang::ButtonOkClick() { close(); }

// Sends the start telegram once per test, however many lamps are pressed. StatusAuswerten and
// FormCloseQuery reset the pair when they send the end, after which the next lamp starts a new
// test.
void TFormTestAusgang::testStart()
{
    if (TestAnf)
        return;
    TestAnf = true;
    TestEnde = false;
    SendeTestEA(1, 1);
}

void TFormTestAusgang::SpeedButtonMouseDown(Lampe lampe, Qt::MouseButton, Qt::MouseButtons buttons)
{
    testStart();
    // A new press allows the next triggering fault to be reported again.
    NoAStoerMeld = false;
    SpeedButton = SpeedButtons[lampe];
    TimerButton1->start();
    LampenZustand& z = m_lampen[lampe];
    // Decides what the release does: pressed with the left button the lamp goes out again, pressed
    // with another it stays latched. A later left click releases a latched lamp.
    z.LM = buttons.testFlag(Qt::LeftButton);
    z.UK = false;
    SollBirne = uint8_t(lampe + 1);
}

void TFormTestAusgang::SpeedButtonMouseUp(Lampe lampe)
{
    SpeedButton = SpeedButtons[lampe];
    // Press and release each have a 20 ms delay of their own, so the lamp of a very short click is
    // still pushed down before it is let up.
    TimerButton2->start();
}

void TFormTestAusgang::TimerButton1Timer()
{
    TimerButton1->stop();
    if (SpeedButton)
        SpeedButton->setChecked(true);
}

void TFormTestAusgang::TimerButton2Timer()
{
    TimerButton2->stop();
    for (int i = 0; i < LampenZahl; ++i) {
        if (SpeedButtons[i] == SpeedButton && m_lampen[i].LM)
            SpeedButton->setChecked(false);
    }
}

void TFormTestAusgang::TimerProgressTimer()
{
    if (ProgressBar->value() < ProgressBar->maximum())
        ProgressBar->setValue(ProgressBar->value() + 1);
}

void TFormTestAusgang::CaptionAusgeben()
{
    // GRP_TEST counts from 0, the caption from 1.
    setWindowTitle(StringTools::substResourceString(13944, QStringLiteral("{1}"), ComSteu, QStringLiteral("{2}"),
                                                    QString::number(GRP_TEST + 1)));
}

void TFormTestAusgang::SetCaption()
{
    if (GRP_TEST != GRP_TESTM) {
        // The caption is written on the fourth call, counting the one that saw the change: 4 goes
        // to 3, 2, 1 and 0. Another group change restarts the count, so running through the groups
        // does not rewrite it each time.
        CapCnt = 4;
        GRP_TESTM = GRP_TEST;
    }
    if (CapCnt == 0)
        return;
    if (--CapCnt != 0)
        return;
    CaptionAusgeben();
    if (AGD.KSLVersion == 0)
        return;
    // Copies the ten bytes, since EP_ERG changes with later records while SendeErgebnis still
    // needs the name.
    GrpBez = QByteArray(reinterpret_cast<const char*>(EP_ERG + 94), 10);
    const bool leer = GrpBez.count(' ') == GrpBez.size();
    // A name of blanks, or one for a place whose bit 0x40 reports no card, is left out.
    if (!leer && !(EP_ERG[50] & 0x40))
        setWindowTitle(windowTitle() + QStringLiteral(" (") + BlancsWeg(CodePage1252::toUnicode(GrpBez)) + QStringLiteral(")"));
}

// Turns the wishes of the user or the automatic run into the values to be tested. On an input
// error it returns early, so group, card and lamp bits keep their last state.
void TFormTestAusgang::SetGKS()
{
    if (m_einErr || !InitFertig)
        return;
    Gruppe->upDown()->setVisible(!AutoAkt);
    Karte->upDown()->setVisible(KSL4824() && !AutoAkt);
    if (AutoAkt) {
        GRP_TEST = uint8_t(AGruppeSoll - 1);
        KA_TEST = uint8_t(AKarteSoll - 1);
        // Written only on a difference, so the field is not touched with every record.
        if (Gruppe->value() != AGruppeSoll)
            Gruppe->setValue(AGruppeSoll);
        if (Karte->value() != AKarteSoll)
            Karte->setValue(AKarteSoll);
        if (AStatus == 1 && AGruppeSoll != MAGruppeSoll) {
            MAGruppeSoll = AGruppeSoll;
            // Pulls the bar forward to the group reached: group 6 of 24 gives 180 * 6 / 24 = 45.
            // It is never set back if the timer is already further on.
            const int ziel = ProgressBar->maximum() * AGruppeSoll / (KSL4824() ? 24 : 12);
            if (ziel > ProgressBar->value())
                ProgressBar->setValue(ziel);
        }
    } else {
        GRP_TEST = uint8_t(Gruppe->value() - 1);
        KA_TEST = uint8_t(Karte->value() - 1);
    }
    SetCaption();
    // By hand several lamps may be lit together: red A and green give 1 | 4 = 5. In the automatic
    // run the bits stay 0 outside status 4, which makes the dark pause between lamps.
    uint8_t bits = 0;
    if (!AutoAkt) {
        for (int i = 0; i < LampenZahl; ++i) {
            if (SpeedButtons[i]->isChecked())
                bits |= kLampen[i].bit;
        }
    } else if (AStatus == 4) {
        bits = kAutoBits[ALampe];
        SollBirne = uint8_t(ALampe + 1);
        NoAStoerMeld = false;
        testStart();
    }
    SB_TEST = bits;
}

void TFormTestAusgang::SetFreigaben()
{
    // isHidden asks for the label's own setting, so the result does not depend on whether the
    // window itself is visible.
    const bool frei = !m_einErr && LabelStatus->isHidden();
    ButtonReset->setEnabled(!m_einErr);
    const bool lampenFrei = frei && !AutoAkt;
    for (QPushButton* b : SpeedButtons) {
        b->setEnabled(lampenFrei);
        if (!lampenFrei)
            b->setChecked(false);
    }
    // Text 13902 leaves the inputs free so that the user can move on to another group or card; the
    // other status texts lock them and end the automatic run.
    const bool eingabeFrei = LabelStatus->text().isEmpty() || LabelStatus->text() == LoadStr(13902);
    for (TDigitField* f : {Gruppe, Karte}) {
        f->memo()->setEnabled(eingabeFrei);
        f->memo()->setReadOnly(AutoAkt);
        f->upDown()->setEnabled(eingabeFrei && !AutoAkt);
    }
    for (TDigitField* f : {Intervall, Dauer}) {
        f->memo()->setEnabled(eingabeFrei);
        f->upDown()->setEnabled(eingabeFrei);
    }
    CBAutotest->setEnabled(eingabeFrei);
    if (!eingabeFrei)
        CBAutotest->setChecked(false);
}

// Steps through the places, card first, then group: 3/4 leads to 4/1 and 24/4 to 1/1. Without four
// cards the card stays 1 and each call advances the group. Callers take the return to 1/1 as the
// end of a round.
void TFormTestAusgang::NaechsteKarte()
{
    const bool vierKarten = KSL4824();
    if (vierKarten)
        AKarteSoll = AKarteSoll >= 4 ? 1 : AKarteSoll + 1;
    if (AKarteSoll == 1) {
        const int maxGrp = vierKarten ? 24 : 12;
        AGruppeSoll = AGruppeSoll >= maxGrp ? 1 : AGruppeSoll + 1;
    }
}

// Called once per tick. First it follows the check box into or out of the run, then it advances
// the status: 1 collects the fitted cards, 2 is a short pause, 3 waits with lamps off, 4 lights
// one lamp.
void TFormTestAusgang::Automatik()
{
    if (m_einErr)
        CBAutotest->setChecked(false);
    if (CBAutotest->isChecked() && !AutoAkt) {
        AutoAkt = true;
        ButtonsAus();
        // A list completed since the window was shown is reused, and the run starts with the first
        // pause.
        if (KartenlisteDa) {
            AStatus = 3;
        } else {
            AStatus = 1;
            ProgressBar->setValue(0);
            // The bar has 180 steps, so it fills in about 57.6 seconds for 24 groups with four
            // cards and in about 2.9 seconds for 12 groups.
            TimerProgress->setInterval(KSL4824() ? 320 : 16);
            if (LabelStatus->isHidden()) {
                TimerProgress->start();
                LabelKartenliste->show();
                ProgressBar->show();
            }
        }
        ATimer = 0;
        ALampe = 0;
    } else if (!CBAutotest->isChecked() && AutoAkt) {
        AutoAkt = false;
        AStatus = 0;
        Gruppe->setValue(1);
        Karte->setValue(1);
        // The next run starts at 1/1 again.
        AGruppeSoll = MAGruppeSoll = AKarteSoll = 1;
        LabelKartenliste->hide();
        TimerProgress->stop();
    }
    switch (AStatus) {
    case 1:
        // NeueDaten sets this flag once every place has been asked.
        if (KartenlisteDa) {
            AStatus = 2;
            ATimer = 0;
        }
        break;
    case 2:
        if (ATimer >= 8) {
            AStatus = 3;
            ATimer = 0;
            LabelKartenliste->hide();
            ProgressBar->hide();
            TimerProgress->stop();
        }
        break;
    case 3:
        // The fields are in seconds and ten ticks make one: an interval of 2 waits 20 ticks.
        if (ATimer >= 10 * Intervall->upDown()->position()) {
            AStatus = 4;
            ATimer = 0;
        }
        break;
    case 4:
        if (ATimer >= 10 * Dauer->upDown()->position()) {
            AStatus = 3;
            ATimer = 0;
            // After green the index returns to 0, and only then does the run move to the next
            // card.
            ALampe = uint8_t((ALampe + 1) % 4);
            if (ALampe == 0) {
                // Skips places without a card. 1/1 ends the loop even if it is not in the list, so
                // an empty list cannot keep it running. The index for group 3, card 2 is 2 * 4 + 1
                // = 9.
                do
                    NaechsteKarte();
                while (!Kartenliste[(AGruppeSoll - 1) * 4 + AKarteSoll - 1] && !(AGruppeSoll == 1 && AKarteSoll == 1));
            }
        }
        break;
    default:
        break;
    }
    // Counted after the switch, so a status entered with 0 sees 1 on the next tick and a limit of
    // 8 is met after eight ticks.
    ++ATimer;
}

void TFormTestAusgang::Tick()
{
    // Goes first, so the controls are enabled for the mode that this tick has just chosen.
    Automatik();
    SetFreigaben();
}

void TFormTestAusgang::ShowStatus(const QString& text)
{
    LabelStatus->setText(text);
    LabelKartenliste->hide();
    ProgressBar->hide();
    LabelStatus->show();
    TimerProgress->stop();
}

void TFormTestAusgang::StatusAuswerten()
{
    const uint8_t b49 = EP_ERG[49];
    const uint8_t b50 = EP_ERG[50];
    // Bytes 49 and 50 are compared with the last pair, so an unchanged state does not set the
    // texts again with every record.
    if (b49 == E_PuffVer[0] && b50 == E_PuffVer[1])
        return;
    E_PuffVer[0] = b49;
    E_PuffVer[1] = b50;
    // The order is the priority: the first condition that holds supplies the text, and the lamps
    // are free only if none does.
    if (EP_ERG[55] & 0x01) {
        ShowStatus(LoadStr(13903));
    } else if (b50 & 0x20) {
        ShowStatus(LoadStr(13904));
    } else if (b50 & 0x80) {
        ShowStatus(LoadStr(13905));
    } else if (!(b50 & 0x10)) {
        // The end telegram goes out once; the reset pair lets a later lamp press start the test
        // anew.
        if (!TestEnde) {
            TestAnf = false;
            TestEnde = true;
            SendeTestEA(1, 2);
        }
        ShowStatus(LoadStr(13906));
    } else if (b49 >= 2) {
        // While the card list is being made, bit 0x40 is expected for empty places and must not
        // raise the text for a missing card.
        ShowStatus(LoadStr(13907));
    } else if (!(b50 & 0x40) || AStatus == 1) {
        LabelStatus->clear();
        LabelStatus->hide();
    } else {
        ShowStatus(LoadStr(13902));
    }
}

void TFormTestAusgang::AusloeseStoerung()
{
    // One record without a triggering code sets the count back, so only three in a row are taken
    // as a fault.
    if (!ausloesendeStoerung(FCode2)) {
        ASH_CNT = 0;
        return;
    }
    if (ASH_CNT < 255)
        ++ASH_CNT;
    if (ASH_CNT < 3)
        return;
    for (int i = 0; i < LampenZahl; ++i) {
        // Marks all four lamps, which keeps NeueDaten from overwriting their labels.
        m_lampen[i].UK = true;
        SpeedButtons[i]->setChecked(false);
    }
    CBAutotest->setChecked(false);
    // One message per lamp press, and none during the first five records after the window is
    // shown.
    if (NoAStoerMeld || VerzAus <= 5)
        return;
    // Set before the box opens, so records handled while it is open cannot bring up a second one.
    NoAStoerMeld = true;
    // This code alone is also logged: reason 7, with the lamp last switched on.
    if (FCode2 == '>') {
        AbGrund = 7;
        IstBirne = SollBirne;
        FadenErgebnis = 0;
        SendeErgebnis(307);
    }
    const QString text = LoadStr(FCode2 == '9' ? 13920 : 13908) + LoadStr(stoerungsText(FCode2)) + LoadStr(13910);
    TMsgBox::ShowMessageBox(text, LoadStr(1003), MbOk | MbIconWarning);
}

// Reports a short circuit or overload of one lamp. It acts only if the lamp is in the command and
// has been for more than five records, so feedback from the moment of switching on is ignored.
void TFormTestAusgang::UK(Lampe lampe)
{
    const LampenArt& art = kLampen[lampe];
    LampenZustand& z = m_lampen[lampe];
    const bool kurz = FCode & art.bit;
    const bool ueber = FCode & (art.bit << 4);
    if (!(SB_TEST & art.bit) || !(kurz || ueber) || z.T <= 5)
        return;
    z.UK = true;
    SpeedButtons[lampe]->setChecked(false);
    if (AutoAkt)
        ButtonResetClick();
    // Taken out of the command at once; NeueDaten then sets T to 0, which keeps the next record
    // from reporting the same fault again.
    SB_TEST &= uint8_t(~art.bit);
    Labels[lampe]->setStyleSheet(QStringLiteral("color: red"));
    // If both bits are set the short circuit wins, here and in the texts below.
    AbGrund = kurz ? 6 : 5;
    SendeErgebnis(307);
    Labels[lampe]->setText(LoadStr(kurz ? art.kurzLabel : art.ueberLabel));
    TMsgBox::ShowMessageBox(LoadStr(kurz ? art.kurzMeldung : art.ueberMeldung), LoadStr(1003), MbOk | MbIconWarning);
}

// Builds the log entry in a fixed order: group, card, name, lamp, filament result, and last a
// number that depends on the entry. For 306 it is the first lamp with a status error, counted from
// 1, or 0 for none; for 307 it is the reason in AbGrund.
void TFormTestAusgang::SendeErgebnis(uint16_t nummer)
{
    QByteArray text;
    const auto zwei = [&text](int wert) { text += IntToS2_0(wert).toLatin1(); };
    zwei(Gruppe->upDown()->position());
    // The smaller controller has no card choice, so 0 is entered.
    zwei(Ist_KSL12() ? 0 : Karte->upDown()->position());
    text += GrpBez;
    zwei(IstBirne);
    zwei(FadenErgebnis);
    if (nummer == 306) {
        int erster = 0;
        for (int i = 0; i < LampenZahl && erster == 0; ++i) {
            if (!m_lampen[i].Statusok)
                erster = i + 1;
        }
        zwei(erster);
    } else {
        zwei(AbGrund);
    }
    SendeTagebuch(nummer, text);
}

// Handles each new record, and the order counts: SetGKS updates the command, the fault checks may
// take lamps out of it, and only then are the lamp times counted. Display and log use those
// results.
void TFormTestAusgang::NeueDaten()
{
    if (DS1Count < 10000)
        ++DS1Count;
    if (!AnTypOk()) {
        timerStop();
        MeldeFalscherTyp();
        hide();
    }
    LabelDreh->setText(QString(QLatin1Char(Drehen())));
    SetGKS();
    FCode = EP_ERG[51];
    // With version 0 byte 54 is not used, so neither triggering faults nor status errors appear.
    FCode2 = AGD.KSLVersion == 0 ? 0 : EP_ERG[54];
    if (VerzAus < 255)
        ++VerzAus;
    AusloeseStoerung();
    for (int i = 0; i < LampenZahl; ++i)
        UK(Lampe(i));
    // T counts the records in a row for which the lamp has been commanded; it drops to 0 as soon
    // as the lamp is off.
    for (int i = 0; i < LampenZahl; ++i)
        m_lampen[i].T = (SB_TEST & kLampen[i].bit) ? m_lampen[i].T + 1 : 0;
    // The first five records only run the fault checks; display, card list and log wait until the
    // values have settled.
    if (Zyklen < 5) {
        ++Zyklen;
        SetFreigaben();
        return;
    }

    const QColor knopf = palette().color(QPalette::Button);
    for (int i = 0; i < LampenZahl; ++i)
        Shapes[i]->setBrushColor((SB_TEST & kLampen[i].bit) ? kLampen[i].farbe : knopf);
    StatusAuswerten();

    // Each place is judged on its third record, which leaves time for the newly chosen group and
    // card to be answered. A clear bit 0x40 means that a card is there.
    if (AStatus == 1 && DS1Count > 2) {
        DS1Count = 0;
        if (!(EP_ERG[50] & 0x40))
            Kartenliste[(AGruppeSoll - 1) * 4 + AKarteSoll - 1] = true;
        NaechsteKarte();
        if (AGruppeSoll == 1 && AKarteSoll == 1)
            KartenlisteDa = true;
    }

    for (int i = 0; i < LampenZahl; ++i) {
        LampenZustand& z = m_lampen[i];
        // A lamp with a reported fault keeps its red fault text.
        if (z.UK)
            continue;
        // The filament bit is read from the sixth record on; until then the label stays empty.
        if (z.T < 6) {
            Labels[i]->clear();
            continue;
        }
        const bool keine = EP_ERG[50] & kLampen[i].bit;
        Labels[i]->setText(LoadStr(keine ? 13901 : 13900));
        Labels[i]->setStyleSheet(keine ? QStringLiteral("color: red") : QStringLiteral("color: green"));
        z.Fadenok = !keine;
    }
    for (int i = 0; i < LampenZahl; ++i) {
        // During a triggering fault byte 54 holds a code, not lamp bits: 0x34 would wrongly mark
        // red A and amber. ASH_CNT is above 0 then and suppresses them.
        const bool fehler = (FCode2 & kLampen[i].statusBit) && ASH_CNT == 0;
        StatusShapes[i]->setBrushColor(fehler ? QColor(255, 0, 0) : knopf);
        m_lampen[i].Statusok = !fehler;
    }
    for (int i = 0; i < LampenZahl; ++i)
        Labels[i]->setVisible(LabelStatus->text().isEmpty() && (Shapes[i]->brushColor() != knopf || m_lampen[i].UK));
    for (int i = 0; i < LampenZahl; ++i) {
        // Exactly 6, not more, gives one log entry per switch-on. It comes after the loops above
        // because the entry needs their Fadenok and Statusok.
        if (m_lampen[i].T != 6)
            continue;
        FadenErgebnis = m_lampen[i].Fadenok ? 1 : 0;
        IstBirne = uint8_t(i + 1);
        SendeErgebnis(306);
    }
    SetFreigaben();
}

void TFormTestAusgang::FormCloseQuery(bool& CanClose)
{
    // An open test is ended before the window goes, here with 0 as the second value, where a loss
    // of readiness sends 2.
    if (!TestEnde) {
        TestAnf = false;
        TestEnde = true;
        SendeTestEA(1, 0);
    }
    CanClose = true;
}

void TFormTestAusgang::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    event->accept();
}

void TFormTestAusgang::HideAlways()
{
    // Stops the delayed button actions too, so none of them changes a lamp after the window is
    // hidden.
    TimerButton1->stop();
    TimerButton2->stop();
    TimerProgress->stop();
    timerStop();
}

void TFormTestAusgang::HideLink()
{
    anfrageEnde();
}

void TFormTestAusgang::FormKeyDown(int& key) { HelpF1(key); }
