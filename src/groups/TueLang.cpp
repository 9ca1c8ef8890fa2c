/*
 * Asks for one whole number and hands it back through GetWert. SetWert only stores the kind, the
 * start value and the group name, so it has to come before the dialog is shown; FormShow then
 * fills the widgets from them. Typing runs MemoZeitChange, which keeps EinErr up to date, and
 * SetFreigaben turns that flag into the state of the buttons. OK checks the number once more with
 * pruefe before it replaces Wert, and CloseQuery has the last word on closing.
 */
#include "groups/TueLang.h"

#include "dialogs/FormTools.h"
#include "common/InputChecks.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormTueLang* FormTueLang = nullptr;

TFormTueLang::TFormTueLang(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormTueLang"));
    setWindowTitle(QStringLiteral("Tü Zeit wählen"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint);
    setClientSize(226, 100);

    LabelBez1 = new QLabel(QStringLiteral("Tü Zeit"), this);
    LabelBez1->setObjectName(QStringLiteral("LabelBez1"));
    LabelBez1->setTextFormat(Qt::PlainText);
    LabelBez1->setGeometry(8, 6, 210, 14);
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel1"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(8, 22, 210, 38);
    MemoZeit = new QPlainTextEdit(this);
    MemoZeit->setObjectName(QStringLiteral("MemoZeit"));
    MemoZeit->setGeometry(16, 30, 33, 21);
    MakeOneLineMemo(MemoZeit, 3, true);
    // Set before textChanged is connected, because MemoZeitChange reads UpDownWert, which is still
    // null here.
    MemoZeit->setPlainText(QStringLiteral("0"));
    UpDownWert = new TUpDown(this);
    UpDownWert->setObjectName(QStringLiteral("UpDownWert"));
    UpDownWert->setGeometry(49, 30, 16, 21);
    UpDownWert->setAssociate(MemoZeit);
    UpDownWert->setMin(0);
    UpDownWert->setMax(9);
    UpDownWert->setWrap(true);
    LabelBez3 = new QLabel(QStringLiteral("Sekunden"), this);
    LabelBez3->setObjectName(QStringLiteral("LabelBez3"));
    LabelBez3->setTextFormat(Qt::PlainText);
    LabelBez3->setGeometry(74, 34, 120, 14);
    // Holds the focus's place while the number is invalid, so Enter lands on no real button.
    ButtonDummy = makeButton(QStringLiteral("Dummy"), QStringLiteral("ButtonDummy"), QRect(143, 68, 75, 25));
    ButtonDummy->setEnabled(false);
    Button1 = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("Button1"), QRect(62, 68, 75, 25));
    Button2 = makeButton(QStringLiteral("OK"), QStringLiteral("Button2"), QRect(143, 68, 75, 25));

    connect(MemoZeit, &QPlainTextEdit::textChanged, this, &TFormTueLang::MemoZeitChange);
    // The focus moves to the arrows before anything else, so the event filter sees them as the
    // target and starts no check of the number that is being replaced.
    connect(UpDownWert, &TUpDown::changing, this, [this] {
        UpDownWert->setFocus(Qt::MouseFocusReason);
        EinErr = false;
        SetFreigaben();
    });
    connect(Button1, &QPushButton::clicked, this, &TFormTueLang::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormTueLang::Button2Click);
    routeKeys();
}

void TFormTueLang::SetWert(int Typ, int x, const QString& GBez)
{
    EType = Typ;
    Wert = x;
    Gruppenbezeichnung = GBez;
}

void TFormTueLang::FormShow()
{
    QString heading;
    // MemoZeitChange and pruefe read the limit back from UpDownWert->max(), so the maximum set
    // here is what makes 12 valid as a length and invalid as a time.
    if (EType == 1) {
        heading = LoadStr(7900);
        setWindowTitle(heading);
        LabelBez3->setText(QStringLiteral("m"));
        UpDownWert->setMax(25);
    } else if (EType == 2) {
        heading = LoadStr(7901);
        setWindowTitle(heading);
        LabelBez3->setText(LoadStr(7902));
        UpDownWert->setMax(9);
    }
    // Closing without having pressed a button thus reports 1, the same as "Abbrechen".
    Taste = 1;
    if (!Gruppenbezeichnung.isEmpty())
        heading += QStringLiteral(" (") + Gruppenbezeichnung + u')';
    LabelBez1->setText(heading);
    // The dummy has the same rectangle as the OK button and must stay beneath it.
    ButtonDummy->lower();
    SetMemoText(MemoZeit, QString::number(Wert));
    UpDownWert->setPosition(Wert);
    // Filling the memo may run MemoZeitChange, so the flag is cleared only afterwards.
    EinErr = false;
    SetFreigaben();
    MemoZeit->setFocus();
}

void TFormTueLang::SetFreigaben()
{
    Button1->setEnabled(!EinErr);
    Button2->setEnabled(!EinErr);
    ButtonDummy->setEnabled(EinErr);
    // With an invalid number the arrows stay usable as long as the memo has the focus, which
    // leaves a way to replace the number without typing.
    UpDownWert->setEnabled(!EinErr || MemoZeit->hasFocus());
}

void TFormTueLang::MemoZeitChange()
{
    EinErr = NurZiffernOM(MemoText(MemoZeit), 0, UpDownWert->max()) < 0;
    SetFreigaben();
}

int TFormTueLang::pruefe()
{
    const int value = NurZiffern(MemoText(MemoZeit), 0, UpDownWert->max());
    if (value < 0)
        MemoZeit->setFocus();
    return value;
}

void TFormTueLang::MemoZeitExit() { pruefe(); }

void TFormTueLang::Button2Click()
{
    Taste = 2;
    // Wert is written only after the check, so a refused number leaves the earlier value in place.
    const int value = pruefe();
    if (value < 0)
        return;
    Wert = value;
    closeWith(Taste);
}

void TFormTueLang::Button1Click()
{
    Taste = 1;
    closeWith(Taste);
}

bool TFormTueLang::CloseQuery()
{
    // EinErr blocks "Abbrechen" as well; the modal result is set only once closing is allowed.
    if ((Taste != 1 && Taste != 2) || EinErr)
        return false;
    setModalResult(Taste);
    return true;
}

void TFormTueLang::FormKeyDown(int& key, QWidget*)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        HelpGrund(key);
        return;
    }
    // The key is a reference, so the caller sees the zero and not the Enter key.
    key = 0;
    Button2Click();
    // The dialog may have closed by now, and SetFreigaben may have disabled the button, so both
    // are tested first.
    if (isVisible() && Button2->isEnabled())
        Button2->setFocus();
}

bool TFormTueLang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoZeit && event->type() == QEvent::FocusIn)
        SelectAllMemos(this);
    if (watched == MemoZeit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* to = QApplication::focusWidget();
        // Another window taking the focus (the box of the check among them) is no leaving, nor
        // is a step of the own arrows.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to != UpDownWert) {
            // The check is queued because it can set the focus itself, which must wait until the
            // current focus change is finished. By then the dialog may be hidden or the memo
            // focused again, hence the second test inside.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible() && !MemoZeit->hasFocus())
                        MemoZeitExit();
                },
                Qt::QueuedConnection);
        }
    }
    return TSmallDialog::eventFilter(watched, event);
}
