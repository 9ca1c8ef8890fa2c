/*
 * Edits two numbers, each in a one-line memo with its own up-down. Typing reaches the change
 * handlers and stepping reaches the up-down handlers; both set the flags EinErr, Fehler20 and
 * Fehler21, from which Enable() derives the buttons and the hint. FormShow() must set the limits
 * before the texts, since the handlers check against them. OK checks both memos once more and only
 * then copies them to the fields the getters read, while CloseQuery() has the last word on
 * closing.
 */
#include "FDehn.h"

#include "model/ControllerTypes.h"
#include "widgets/DisplayScaling.h"
#include "FormTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

TFormDehn* FormDehn = nullptr;

namespace {

QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(geometry);
    MakeOneLineMemo(memo, 3, true);
    // Set before the constructor connects textChanged, so no handler runs on a half-built dialog.
    memo->setPlainText(QStringLiteral("1"));
    return memo;
}

TUpDown* makeUpDown(QWidget* parent, const QString& name, const QRect& geometry, QPlainTextEdit* memo)
{
    auto* upDown = new TUpDown(parent);
    upDown->setObjectName(name);
    upDown->setGeometry(geometry);
    upDown->setAssociate(memo);
    // FormShow() sets the maximum of UpDownDehnzeit anew; UpDownVerlaenger keeps this 240, which
    // has to match GrenzeVerl.
    upDown->setMax(240);
    upDown->setPosition(1);
    upDown->setWrap(true);
    return upDown;
}

} // namespace

TFormDehn::TFormDehn(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormDehn"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint);

    QFont bold = font();
    bold.setBold(true);
    LabelDehnzeit = new QLabel(QStringLiteral("Dehnzeit"), this);
    LabelDehnzeit->setObjectName(QStringLiteral("LabelDehnzeit"));
    LabelDehnzeit->setFont(bold);
    LabelDehnzeit->setGeometry(14, 8, 60, 14);
    Label1 = new QLabel(QStringLiteral("Zeitlücke"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(bold);
    Label1->setGeometry(88, 8, 60, 14);
    MemoDehnzeit = makeMemo(this, QStringLiteral("MemoDehnzeit"), QRect(16, 26, 33, 21));
    UpDownDehnzeit = makeUpDown(this, QStringLiteral("UpDownDehnzeit"), QRect(49, 26, 15, 21), MemoDehnzeit);
    MemoVerlaenger = makeMemo(this, QStringLiteral("MemoVerlaenger"), QRect(88, 26, 33, 21));
    UpDownVerlaenger = makeUpDown(this, QStringLiteral("UpDownVerlaenger"), QRect(121, 26, 15, 21), MemoVerlaenger);
    LabelF = new QLabel(QStringLiteral("Zeitlücke mindestens 3 Sekunden"), this);
    LabelF->setObjectName(QStringLiteral("LabelF"));
    LabelF->setGeometry(8, 55, 168, 14);
    QPalette red = LabelF->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelF->setPalette(red);
    LabelF->hide();
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(4, 78, 75, 25));
    ButtonOK = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOK"), QRect(86, 78, 75, 25));

    // Wider than designed, so the second column and the hint fit at every scaling.
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    // Moves sideways only, by a scaled distance cut to whole pixels: 23 at a factor of 1.25 is
    // 28.75 and moves the control by 28.
    const auto shift = [f](QWidget* w, int by) { w->move(w->x() + int(by * f), w->y()); };
    shift(Label1, 23);
    shift(LabelF, 12);
    shift(ButtonAbbruch, 20);
    shift(ButtonOK, 19);
    shift(MemoVerlaenger, 24);
    shift(UpDownVerlaenger, 24);
    // The hint keeps its whole text in whatever font the system gives.
    LabelF->resize(std::max(LabelF->width(), LabelF->sizeHint().width()), LabelF->height());
    // The wider need wins. At a factor of 1 the first term is 168 + 24 = 192, while the hint at x
    // = 8 + 12 = 20 needs at least 20 + 168 + 8 = 196.
    setClientSize(std::max(168 + int(24 * f), LabelF->x() + LabelF->width() + 8), 110);

    connect(MemoDehnzeit, &QPlainTextEdit::textChanged, this, &TFormDehn::MemoDehnzeitChange);
    connect(MemoVerlaenger, &QPlainTextEdit::textChanged, this, &TFormDehn::MemoVerlaengerChange);
    for (TUpDown* upDown : {UpDownDehnzeit, UpDownVerlaenger})
        connect(upDown, &TUpDown::changing, this, [this, upDown] { UpDownChanging(upDown); });
    connect(UpDownDehnzeit, &TUpDown::clicked, this, [this] {
        // A step judges only the flag of its own memo; EinErr is left to UpDownChanging().
        Fehler20 = GetInt(MemoText(MemoDehnzeit)) == 0;
        Enable();
    });
    connect(UpDownVerlaenger, &TUpDown::clicked, this, [this] {
        Fehler21 = GetInt(MemoText(MemoVerlaenger)) < MinVerlaenger;
        Enable();
    });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormDehn::ButtonOKClick);
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormDehn::ButtonAbbruchClick);
    routeKeys();
}

void TFormDehn::FormShow()
{
    Taste = 0;
    EinErr = Fehler20 = Fehler21 = false;
    // Unusable values from the caller are replaced before they are shown: 0 or less becomes 1, and
    // a gap of 2 becomes 5, not the minimum of 3.
    if (Dehnzeit <= 0)
        Dehnzeit = 1;
    if (Verlaenger < MinVerlaenger)
        Verlaenger = 5;
    GrenzeVerl = 240;
    // Needed before the memo texts are set below, because their change handlers compare with it:
    // with a limit left at 240, a stored 500 would be marked as an error at once.
    GrenzeDehn = M7P() ? 999 : 240;
    UpDownDehnzeit->setMin(1);
    UpDownVerlaenger->setMin(MinVerlaenger);
    UpDownDehnzeit->setMax(GrenzeDehn);
    UpDownDehnzeit->setPosition(Dehnzeit);
    UpDownVerlaenger->setPosition(Verlaenger);
    setWindowTitle(StringTools::substResourceString(3000, QStringLiteral("{1}"), QString::number(Gruppe)));
    MemoDehnzeit->setPlainText(QString::number(Dehnzeit));
    MemoVerlaenger->setPlainText(QString::number(Verlaenger));
    Enable();
    MemoDehnzeit->setFocus();
}

void TFormDehn::Enable()
{
    // Cancel is disabled along with OK, since CloseQuery() would refuse either of them on the same
    // three flags.
    const bool ok = !EinErr && !Fehler20 && !Fehler21;
    ButtonOK->setEnabled(ok);
    ButtonAbbruch->setEnabled(ok);
    LabelF->setVisible(Fehler21);
}

void TFormDehn::MemoDehnzeitChange()
{
    const QString text = MemoText(MemoDehnzeit);
    // EinErr is shared by both memos and speaks of the one changed last. It alone covers a value
    // above the limit; Fehler20 reports just zero and Fehler21 just a gap below the minimum.
    EinErr = NurZiffernOM(text, 1, GrenzeDehn) < 0;
    Fehler20 = GetInt(text) == 0;
    Enable();
}

void TFormDehn::MemoVerlaengerChange()
{
    const QString text = MemoText(MemoVerlaenger);
    EinErr = NurZiffernOM(text, MinVerlaenger, GrenzeVerl) < 0;
    // A gap of 2 sets this flag and shows the hint; 300 is caught by EinErr alone, and the hint
    // stays hidden.
    Fehler21 = GetInt(text) < MinVerlaenger;
    Enable();
}

// Answers whether the memo's value may stand. If not, the focus goes back to the memo, so the user
// is returned to the value to be corrected.
bool TFormDehn::leave(QPlainTextEdit* memo, int from, int to)
{
    if (NurZiffern(MemoText(memo), from, to) >= 0)
        return true;
    memo->setFocus();
    return false;
}

void TFormDehn::MemoDehnzeitExit() { leave(MemoDehnzeit, 1, GrenzeDehn); }

void TFormDehn::MemoVerlaengerExit() { leave(MemoVerlaenger, MinVerlaenger, GrenzeVerl); }

void TFormDehn::UpDownChanging(TUpDown* upDown)
{
    // The focus leaves the memo for its own up-down, which eventFilter() does not count as
    // leaving, so no range check gets in the way of the step.
    upDown->setFocus();
    EinErr = false;
    Enable();
}

void TFormDehn::ButtonOKClick()
{
    // A click can arrive before the check of the memo it left has run: a value out of
    // range is never taken.
    if (!leave(MemoDehnzeit, 1, GrenzeDehn) || !leave(MemoVerlaenger, MinVerlaenger, GrenzeVerl))
        return;
    Taste = 1;
    // Copied before closing, so that the getters already give the new values when the caller goes
    // on. After a cancel or a failed check they keep the old ones.
    Dehnzeit = MemoText(MemoDehnzeit).toInt();
    Verlaenger = MemoText(MemoVerlaenger).toInt();
    closeWith(Taste);
}

void TFormDehn::ButtonAbbruchClick()
{
    Taste = 2;
    closeWith(Taste);
}

bool TFormDehn::CloseQuery()
{
    if (EinErr || Fehler20 || Fehler21)
        return false;
    // Taste is still 0 from FormShow() unless a button handler set it, which is how closing by
    // other means gets its own result.
    setModalResult(Taste);
    return true;
}

bool TFormDehn::eventFilter(QObject* watched, QEvent* event)
{
    auto* memo = qobject_cast<QPlainTextEdit*>(watched);
    if (memo && (memo == MemoDehnzeit || memo == MemoVerlaenger)) {
        if (event->type() == QEvent::FocusIn)
            SelectAllMemos(this);
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Qt has already moved the focus when FocusOut is delivered, so this is the new owner,
            // or null when no widget of the application has it.
            QWidget* to = QApplication::focusWidget();
            TUpDown* own = memo == MemoDehnzeit ? UpDownDehnzeit : UpDownVerlaenger;
            // Another window taking the focus (a message box among them) is no leaving.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to != own) {
                // Queued, because the check can put the focus back on the memo, and that has to
                // wait until the current focus change is complete. With this dialog as context,
                // the call is dropped if the dialog is destroyed first.
                QMetaObject::invokeMethod(
                    this,
                    [this, memo] {
                        // Gone, or the focus came back (a button's own check put it there).
                        if (!isVisible() || memo->hasFocus())
                            return;
                        if (memo == MemoDehnzeit)
                            MemoDehnzeitExit();
                        else
                            MemoVerlaengerExit();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    // The memos are only watched: the event is passed on whatever was done above.
    return TSmallDialog::eventFilter(watched, event);
}
