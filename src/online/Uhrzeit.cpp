/*
 * Lets the user pick a date and time, or take the PC's, and passes it to the controller as the
 * bytes in du. The pickers write TempDatumZeit, "OK" takes that over into EingabeDatumZeit, and
 * "Abbrechen" goes back to EingabeDatumZeit. FormShow sets MV6, which decides the rest: with it
 * the timer keeps asking for the status and a press sends the record directly, without it no
 * status is asked and a press only starts the request that fetches du through GetDU.
 */
#include "online/Uhrzeit.h"

#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/BytePort.h"
#include "link/CommandRecords.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"
#include "platform/CodePage1252.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/Shape.h"
#include "widgets/TimeField.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

TFormUhrzeit* FormUhrzeit = nullptr;

namespace EO = EditorOpeners;

namespace {

// The function-local static is created at the first call, so setUhr works however early it is
// called. An empty function means the system clock.
std::function<QDateTime()>& pcUhr()
{
    static std::function<QDateTime()> u;
    return u;
}

} // namespace

QByteArray DateTimeSteuer(const QDateTime& dateTime)
{
    // The controller reads ':' between the time's fields whatever the PC's locale says.
    return CodePage1252::fromUnicode(GetDateTimeSteuer(dateTime, QLatin1Char(':')));
}

// All three bytes must agree: with bit 0 of byte 104 clear and bit 0 of byte 118 set, a 5 in byte
// 138 gives true and a 6 gives false. The result is only meaningful once a status reply is in
// EP_ERG, so NeueDaten is the place that asks.
bool FunkuhrZeitGueltig() { return !(EP_ERG[104] & 1) && EP_ERG[138] <= 5 && (EP_ERG[118] & 1); }

void TFormUhrzeit::setUhr(std::function<QDateTime()> u) { pcUhr() = std::move(u); }

QDateTime TFormUhrzeit::jetzt() { return pcUhr() ? pcUhr()() : QDateTime::currentDateTime(); }

TFormUhrzeit::TFormUhrzeit() : TOnlineWindow(EO::FDU, DS1Da)
{
    setObjectName(QStringLiteral("FormUhrzeit"));
    setWindowTitle(QStringLiteral("Datum / Uhrzeit ändern"));
    // The date is written out with weekday and month: the field takes the longest of them
    // ("Donnerstag, 16. September 2027"), and the window is a little wider than 382 for it.
    setClientSize(394, 176);

    auto* l1 = new QLabel(QStringLiteral("Datum:"), this);
    l1->setGeometry(12, 14, 52, 20);
    DatePicker = new QDateEdit(this);
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    DatePicker->setCalendarPopup(true);
    DatePicker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    DatePicker->setGeometry(66, 12, 236, 24);
    auto* l2 = new QLabel(QStringLiteral("Uhrzeit:"), this);
    l2->setGeometry(12, 46, 52, 20);
    TimePicker = new TTimeField(this);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    TimePicker->setGeometry(66, 44, 100, 24);
    ButtonOK = editorButton(this, "ButtonOK", QStringLiteral("OK"), QRect(310, 10, 76, 26));
    ButtonAbbruch1 = editorButton(this, "ButtonAbbruch1", QStringLiteral("Abbrechen"), QRect(310, 42, 76, 26));
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 80, 378, 4);
    auto* l3 = new QLabel(QStringLiteral("Übertragung aktiv:"), this);
    l3->setObjectName(QStringLiteral("Label3"));
    l3->setGeometry(12, 100, 120, 20);
    ShapeUeb = new TShape(this);
    ShapeUeb->setObjectName(QStringLiteral("ShapeUeb"));
    ShapeUeb->setShape(TShape::stCircle);
    ShapeUeb->setGeometry(136, 102, 16, 16);
    // The message text is shared with the box in ButtonPCZeitClick; the label has room for one
    // line and takes the part before the first line break.
    LabelVerbindung = new QLabel(LoadStr(11640).section(QStringLiteral("\r\n"), 0, 0), this);
    LabelVerbindung->setObjectName(QStringLiteral("LabelVerbindung"));
    LabelVerbindung->setTextFormat(Qt::PlainText);
    LabelVerbindung->setStyleSheet(QStringLiteral("color: red"));
    LabelVerbindung->setGeometry(12, 132, 206, 22);
    LabelVerbindung->hide();
    ButtonPCZeit = editorButton(this, "ButtonPCZeit", QString(), QRect(226, 130, 76, 26));
    ButtonAbbruch2 = editorButton(this, "ButtonAbbruch2", QStringLiteral("Abbrechen"), QRect(310, 130, 76, 26));

    connect(DatePicker, &QDateEdit::dateTimeChanged, this, [this] { DatePickerChange(true); });
    connect(TimePicker, &QTimeEdit::dateTimeChanged, this, [this] { DatePickerChange(false); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonPCZeitClick(false); });
    connect(ButtonPCZeit, &QPushButton::clicked, this, [this] { ButtonPCZeitClick(true); });
    connect(ButtonAbbruch1, &QPushButton::clicked, this, [this] { ButtonAbbruch1Click(); });
    connect(ButtonAbbruch2, &QPushButton::clicked, this, [this] { ButtonAbbruch1Click(); });
    routeKeys();
}

// The signals are blocked because setDate and setTime would otherwise run DatePickerChange, which
// calls back into this method and rewrites TempDatumZeit, the very object wert refers to in most
// calls.
void TFormUhrzeit::zeige(const QDateTime& wert)
{
    const QSignalBlocker b1(DatePicker);
    const QSignalBlocker b2(TimePicker);
    DatePicker->setDate(wert.date());
    TimePicker->setTime(wert.time());
}

// Only the half that was edited is replaced: picking the 17th while TempDatumZeit is the 16th,
// 08:30:00 gives the 17th, 08:30:00.
void TFormUhrzeit::DatePickerChange(bool vomDatum)
{
    // Both pickers hold the same full date-time.
    TempDatumZeit = vomDatum ? QDateTime(DatePicker->date(), TempDatumZeit.time())
                             : QDateTime(TempDatumZeit.date(), TimePicker->time());
    zeige(TempDatumZeit);
}

void TFormUhrzeit::FormShow()
{
    LabelVerbindung->setVisible(!BytePorts::controller());
    AD_to_Steu();
    // Both start equal, so cancelling before an "OK" returns to the moment of showing.
    EingabeDatumZeit = TempDatumZeit = jetzt();
    zeige(TempDatumZeit);
    Testbetrieb = false;
    Weiter = false;
    Speichern = 0;
    Zyklen = 0;
    counter = 0;
    MV6 = MV6_KSL48();
    // No status will be asked here, so the caption NeueDaten would choose is set at once and the
    // lamp stays white until a press.
    if (!MV6) {
        timerStop();
        ShapeUeb->setBrushColor(Qt::white);
        ButtonPCZeit->setText(LoadStr(14300));
        return;
    }
    timerStart();
    DS1Da = false;
    anfrage(5140);
    ShapeUeb->setBrushColor(Qt::green);
    // The caption stays empty until the first reply tells whether the radio clock or the PC is the
    // source.
    ButtonPCZeit->setText(QString());
}

void TFormUhrzeit::Tick()
{
    LabelVerbindung->setVisible(!BytePorts::controller());
    ++counter;
    // The lamp is green for two ticks after a request and goes white at the third; the tenth tick
    // asks again.
    if (counter >= 3)
        ShapeUeb->setBrushColor(Qt::white);
    if (counter < 10)
        return;
    // Reset before asking, so that a refused request waits another ten ticks instead of being
    // repeated at each one.
    counter = 0;
    // A running transfer keeps the link: the status is asked again a second later.
    if (!anfrage(5140))
        return;
    DS1Da = false;
    ShapeUeb->setBrushColor(Qt::green);
}

void TFormUhrzeit::NeueDaten()
{
    if (!AnTypOk()) {
        // The timer stops first so that no further status is asked while the message is open. The
        // window may be destroyed before the message returns; self is then null and hide() must
        // not run.
        timerStop();
        QPointer<TFormUhrzeit> self(this);
        MeldeFalscherTyp();
        if (self)
            hide();
        return;
    }
    ButtonPCZeit->setText(LoadStr(FunkuhrZeitGueltig() ? 14302 : 14300));
}

void TFormUhrzeit::ButtonPCZeitClick(bool pcZeit)
{
    // Without a line no time can be set: the window says so and keeps what was typed.
    if (!BytePorts::controller()) {
        LabelVerbindung->show();
        TMsgBox::ShowMessageBox(11640, 1004, MbIconError);
        return;
    }
    if (pcZeit) {
        // The clock is read at the press, not at showing, and the picked values stay as they are.
        du = DateTimeSteuer(jetzt());
    } else {
        EingabeDatumZeit = TempDatumZeit;
        du = DateTimeSteuer(EingabeDatumZeit);
    }
    // While another transfer runs the press sends nothing and the window stays open for a new try.
    if (TransferLaeuft())
        return;
    ShapeUeb->setBrushColor(Qt::green);
    // The window stays open on this path, since du must remain available to the request.
    if (!MV6) {
        anfrage(5300);
        return;
    }
    // Polling is ended before the record goes out, so that no status request of this window
    // competes with it for the line. The window hides afterwards even if sending threw.
    timerStop();
    anfrageEnde();
    try {
        SendDS101(du, pcZeit);
    } catch (const EComError&) {
        // The pump reports the lost line.
    }
    hide();
}

// Serves both cancel buttons. With 10:00:00 at showing and 11:00:00 picked but not confirmed, the
// pickers return to 10:00:00.
void TFormUhrzeit::ButtonAbbruch1Click()
{
    TempDatumZeit = EingabeDatumZeit;
    zeige(EingabeDatumZeit);
    hide();
}

void TFormUhrzeit::MeldeFaTyp() { MeldeFalscherTyp(); }

void registerFormUhrzeit()
{
    EO::addFormMadeOnFirstUse(EO::FDU, FormUhrzeit, [] { return new TFormUhrzeit; });
}

// The entry goes first, so that nothing can open the window while it is deleted. Deleting is
// harmless if it was never made, and the null pointer allows a new registration.
void unregisterFormUhrzeit()
{
    EO::remove(EO::FDU);
    delete FormUhrzeit;
    FormUhrzeit = nullptr;
}
