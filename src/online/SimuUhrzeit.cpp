/*
 * Shows a running clock and sends a date and time to the simulation's CPU. FormShow fills the
 * status panels, the time picker and the calendar from one reading of Jetzt and starts the timer;
 * each tick then renews Jetzt and the panels but leaves picker and calendar to the user. MV6, set
 * on show, decides whether status requests go out and answers are taken. Both send buttons end in
 * ButtonSendenClick, which sends either Jetzt or the chosen values.
 */
#include "online/SimuUhrzeit.h"

#include "dialogs/EditorOpeners.h"
#include "link/CommandRecords.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"
#include "online/Uhrzeit.h"
#include "text/DateTimePattern.h"
#include "text/Texts.h"
#include "widgets/TimeField.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include <algorithm>

TFormSimuUhrzeit* FormSimuUhrzeit = nullptr;

namespace EO = EditorOpeners;

namespace {

// The table's patterns are in the Windows notation, where "mm" after a day is the month.
QString muster(int textId)
{
    // The separators come from the default locale, so one table text can look different from
    // system to system.
    const QLocale locale;
    return DateTimePattern::toQtFormat(LoadStr(textId), DateTimePattern::dateSeparator(locale),
                                       DateTimePattern::timeSeparator(locale));
}

} // namespace

TFormSimuUhrzeit::TFormSimuUhrzeit() : TOnlineWindow(EO::FSimuUhr, DS1Da)
{
    setObjectName(QStringLiteral("FormSimuUhrzeit"));
    setWindowTitle(QStringLiteral("Datum und Uhrzeit an CPU Simulation ändern"));
    setClientSize(406, 271);

    auto* box = new QGroupBox(QStringLiteral("Datum und Uhrzeit auswählen"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    box->setGeometry(8, 4, 390, 206);
    MonthCalendar = new QCalendarWidget(box);
    MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
    MonthCalendar->setDateRange(QDate(2000, 1, 1), QDate(2078, 12, 31));
    MonthCalendar->setGeometry(8, 20, 240, 178);
    TimePicker = new TTimeField(box);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    TimePicker->setGeometry(258, 20, 120, 24);
    ButtonSenden = editorButton(box, "ButtonSenden", QStringLiteral("Senden"), QRect(258, 130, 124, 28));
    ButtonPCZeit = editorButton(box, "ButtonPCZeit", QString(), QRect(258, 166, 124, 28));
    ButtonBeenden = editorButton(this, "ButtonBeenden", QStringLiteral("Schließen"), QRect(306, 216, 92, 26));

    auto* statusBar = new QFrame(this);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->setGeometry(0, 250, 406, 21);
    // The panels keep their design widths unless their texts need more: the caption, a date
    // and a time with the widest digits.
    const QFontMetrics fm(font());
    const QDateTime breitest(QDate(2028, 12, 28), QTime(20, 58, 58));
    const int rand = 8;
    // The first three widths are minimums that grow with the font, plus 8 pixels of margin; the
    // fourth is fixed.
    const int breiten[4] = {std::max(65, fm.horizontalAdvance(LoadStr(13600)) + rand),
                            std::max(70, fm.horizontalAdvance(breitest.toString(muster(13602))) + rand),
                            std::max(60, fm.horizontalAdvance(breitest.toString(muster(13603))) + rand), 75};
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(statusBar);
        p->setObjectName(QStringLiteral("Panel%1").arg(i));
        p->setTextFormat(Qt::PlainText);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        if (i < 3)
            p->setAlignment(Qt::AlignCenter);
        p->setGeometry(x, 1, breiten[i], 20);
        // Two pixels separate the panels: at the minimum widths they start at 0, 67, 139 and 201.
        x += breiten[i] + 2;
        Panels[i] = p;
    }

    connect(MonthCalendar, &QCalendarWidget::clicked, this, [this] { MonthCalendarClick(); });
    connect(ButtonSenden, &QPushButton::clicked, this, [this] { ButtonSendenClick(false); });
    connect(ButtonPCZeit, &QPushButton::clicked, this, [this] { ButtonSendenClick(true); });
    connect(ButtonBeenden, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

void TFormSimuUhrzeit::zeigeJetzt()
{
    // Kept as well as shown, because the PC-time button sends Jetzt: the time sent is the one last
    // displayed.
    Jetzt = TFormUhrzeit::jetzt();
    Panels[1]->setText(Jetzt.toString(muster(13602)));
    Panels[2]->setText(Jetzt.toString(muster(13603)));
}

void TFormSimuUhrzeit::FormShow()
{
    Panels[0]->setText(LoadStr(13600));
    // Must come before the picker and the calendar are set, as it loads Jetzt.
    zeigeJetzt();
    TimePicker->setTime(Jetzt.time());
    MonthCalendar->setSelectedDate(Jetzt.date());
    AD_to_Steu();
    counter = 0;
    MV6 = MV6_KSL48();
    // Started before the MV6 test, since the clock display needs the ticks even where no status is
    // requested.
    timerStart();
    if (!MV6) {
        ButtonPCZeit->setText(LoadStr(13601));
        return;
    }
    DS1Da = false;
    anfrage(5140);
    // Stays blank until NeueDaten knows whether the radio clock's time is valid.
    ButtonPCZeit->setText(QString());
}

void TFormSimuUhrzeit::Tick()
{
    zeigeJetzt();
    // With MV6 every tenth tick gets past this line; without it none does and the counter does not
    // move.
    if (!MV6 || ++counter < 10)
        return;
    counter = 0;
    // Here DS1Da is cleared only if the request went out; after a refusal the next try comes ten
    // ticks later.
    if (anfrage(5140))
        DS1Da = false;
}

void TFormSimuUhrzeit::NeueDaten() { ButtonPCZeit->setText(LoadStr(FunkuhrZeitGueltig() ? 13604 : 13601)); }

void TFormSimuUhrzeit::MonthCalendarClick()
{
    // The time picker carries the chosen day; its time of day stays.
    TimePicker->setDate(MonthCalendar->selectedDate());
}

void TFormSimuUhrzeit::ButtonSendenClick(bool pcZeit)
{
    // The day is read from the calendar, only the time of day from the picker. A click during a
    // transfer is dropped, not queued.
    Sollzeit = pcZeit ? Jetzt : QDateTime(MonthCalendar->selectedDate(), TimePicker->time());
    // A telegram of its own would break into a transfer's exchange.
    if (TransferLaeuft())
        return;
    try {
        SendDS101(DateTimeSteuer(Sollzeit), pcZeit);
    } catch (const EComError&) {
        // The pump reports the lost line.
    }
}

void TFormSimuUhrzeit::HideAlways() { timerStop(); }

void registerFormSimuUhrzeit()
{
    EO::addFormMadeOnFirstUse(EO::FSimuUhr, FormSimuUhrzeit, [] { return new TFormSimuUhrzeit; });
}

void unregisterFormSimuUhrzeit()
{
    // The entry goes first so that it does not outlive the form; deleting a null pointer does
    // nothing.
    EO::remove(EO::FSimuUhr);
    delete FormSimuUhrzeit;
    FormSimuUhrzeit = nullptr;
}
