/*
 * Asks for a whole number of seconds, typed or set with arrows. ZeitFragen stores the kind, the
 * cycle time and the permission for the third button, then shows the dialog; FormShow turns the
 * kind into texts, limit and starting value. Each edit renews EinErr, from which Enable locks or
 * frees the buttons. A confirming button goes through takeNumber, which tests the number once more
 * and stores it in Zeit, and CloseQuery makes Taste the modal result.
 */
#include "FZeit.h"

#include "EditorOpeners.h"
#include "common/AppGlobals.h"
#include "FormTools.h"
#include "common/InputChecks.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

TFormZeit* FormZeit = nullptr;

int ZeitFragen(QWidget* infoPanel, int sorte, int umlauf, bool button3Frei)
{
    TFormZeit* dialog = EditorOpeners::heldOrMade(FormZeit, EditorOpeners::FZeit);
    if (!dialog)
        return 1;
    infoPanel->hide();
    // FormShow reads these three, so they must be set before the dialog is shown.
    dialog->ZeitSorte = sorte;
    dialog->Umlaufzeit = umlauf;
    dialog->Button3Frei = button3Frei;
    return dialog->ShowModal();
}

namespace {

// Filled by position in kindOf, so a change in the order of the int members would silently swap
// texts or limits. The first five are text numbers for LoadStr.
struct Kind {
    int caption, bez1, bez2, bez3, button3;
    bool increase; // the second button is there and the first stands at the left edge
    int maxZeit;   // -1: the caller's cycle time
    int zeit;
};

// Kinds other than 1, 2, 4 and 5 get the default row. Kind 1 starts at 30 with a limit of 120;
// kind 5 starts at 0 and, with a cycle of 90, ends at 90.
Kind kindOf(int zeitSorte)
{
    switch (zeitSorte) {
    case 1: return {8700, 8701, 8702, 8703, 8704, true, 120, 30};
    case 4: return {8705, 8706, 8702, 8703, 8704, true, 120, 30};
    case 2: return {8707, 8708, 8709, 8710, 8711, true, 99, 0};
    case 5: return {8716, 8717, 8714, 8703, 8715, false, -1, 0};
    default: return {8712, 8713, 8714, 8703, 8715, false, -1, 0};
    }
}

} // namespace

TFormZeit::TFormZeit(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormZeit"));
    setClientSize(248, 108);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(4, 10, 240, 54);
    LabelBez1 = new QLabel(this);
    LabelBez1->setObjectName(QStringLiteral("LabelBez1"));
    QFont bold = font();
    bold.setBold(true);
    LabelBez1->setFont(bold);
    LabelBez1->setAutoFillBackground(true);
    LabelBez1->move(12, 3);
    LabelBez2 = new QLabel(this);
    LabelBez2->setObjectName(QStringLiteral("LabelBez2"));
    LabelBez2->setGeometry(12, 31, 86, 14);
    LabelBez2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MemoZeit = new QPlainTextEdit(this);
    MemoZeit->setObjectName(QStringLiteral("MemoZeit"));
    MemoZeit->setGeometry(104, 27, 33, 21);
    MakeOneLineMemo(MemoZeit, 3, true);
    MemoZeit->setPlainText(QStringLiteral("0"));
    UpDownZeit = new TUpDown(this);
    UpDownZeit->setObjectName(QStringLiteral("UpDownZeit"));
    UpDownZeit->setGeometry(137, 27, 15, 21);
    UpDownZeit->setAssociate(MemoZeit);
    UpDownZeit->setMax(120);
    UpDownZeit->setWrap(true);
    LabelBez3 = new QLabel(this);
    LabelBez3->setObjectName(QStringLiteral("LabelBez3"));
    LabelBez3->setGeometry(158, 31, 80, 14);

    ButtonDummy = makeButton(QStringLiteral("Dummy"), QStringLiteral("ButtonDummy"), QRect(84, 76, 75, 25));
    ButtonDummy->setEnabled(false);
    Button1 = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("Button1"), QRect(4, 76, 75, 25));
    Button2 = makeButton(QStringLiteral("Erhöhen"), QStringLiteral("Button2"), QRect(84, 76, 75, 25));
    Button3 = makeButton(QStringLiteral("Ende setzen"), QStringLiteral("Button3"), QRect(164, 76, 80, 25));

    connect(MemoZeit, &QPlainTextEdit::textChanged, this, &TFormZeit::MemoZeitChange);
    // Using the arrows counts as correcting the entry: the error is dropped and the buttons come
    // back at once. The focus goes to the arrows, which eventFilter does not treat as leaving the
    // number.
    connect(UpDownZeit, &TUpDown::changing, this, [this] {
        UpDownZeit->setFocus();
        EinErr = false;
        Enable();
    });
    connect(Button1, &QPushButton::clicked, this, &TFormZeit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormZeit::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormZeit::Button3Click);
    routeKeys();
}

void TFormZeit::FormShow()
{
    Taste = 1;
    EinErr = false;
    Enable();

    const Kind kind = kindOf(ZeitSorte);
    setWindowTitle(LoadStr(kind.caption));
    LabelBez1->setText(QLatin1Char(' ') + LoadStr(kind.bez1) + QLatin1Char(' '));
    LabelBez1->adjustSize();
    LabelBez2->setText(LoadStr(kind.bez2));
    // Right-aligned up to the number: a text wider than the designed label grows to the left
    // inside the frame rather than losing its first letters.
    {
        const int right = MemoZeit->x() - 6;
        const int wanted = LabelBez2->fontMetrics().horizontalAdvance(LabelBez2->text()) + 2;
        // With the memo at x = 104, right is 98: a wanted width of 80 gives left 12 and width 86,
        // while one of 110 is stopped at left 8 and gets 90.
        const int left = std::max(Bevel1->x() + 4, right - std::max(86, wanted));
        LabelBez2->setGeometry(left, LabelBez2->y(), right - left, LabelBez2->height());
    }
    LabelBez3->setText(LoadStr(kind.bez3));
    Button3->setText(LoadStr(kind.button3));
    // Without Button2 the cancel button takes its place, which also keeps the dummy covered.
    Button1->move(kind.increase ? 4 : 84, Button1->y());
    Button2->setVisible(kind.increase);
    maxZeit = kind.maxZeit < 0 ? Umlaufzeit : kind.maxZeit;
    Zeit = kind.zeit;

    // The dummy lies behind the others; only it can hold the focus while they are disabled.
    ButtonDummy->lower();
    Bevel1->lower();
    // maxZeit has to be settled before the text is written, as the change signal checks the new
    // number against it.
    UpDownZeit->setMax(maxZeit);
    UpDownZeit->setPosition(Zeit);
    MemoZeit->setPlainText(QString::number(Zeit));
    MemoZeit->setFocus();
}

void TFormZeit::Enable()
{
    if (!InitWar)
        return;
    Button1->setEnabled(!EinErr);
    Button2->setEnabled(!EinErr);
    Button3->setEnabled(!EinErr && Button3Frei);
    ButtonDummy->setEnabled(EinErr);
    // The arrows stay usable beside a faulty number while the memo has the focus, so the number
    // can be corrected with them.
    UpDownZeit->setEnabled(!EinErr || MemoZeit->hasFocus());
}

void TFormZeit::MemoZeitChange()
{
    EinErr = NurZiffernOM(MemoText(MemoZeit), 0, maxZeit) < 0;
    Enable();
}

void TFormZeit::MemoZeitExit()
{
    if (NurZiffern(MemoText(MemoZeit), 0, maxZeit) < 0)
        MemoZeit->setFocus();
}

void TFormZeit::Button1Click()
{
    // Zeit is left alone, so after a cancel GetZeit still gives the starting value set by
    // FormShow.
    Taste = 1;
    closeWith(Taste);
}

void TFormZeit::takeNumber(int taste)
{
    // A click can arrive before the check of the memo it left has run: a number out of
    // range is never taken.
    if (NurZiffern(MemoText(MemoZeit), 0, maxZeit) < 0) {
        MemoZeit->setFocus();
        return;
    }
    Taste = taste;
    Zeit = MemoText(MemoZeit).toInt();
    closeWith(Taste);
}

void TFormZeit::Button2Click() { takeNumber(2); }

void TFormZeit::Button3Click() { takeNumber(3); }

bool TFormZeit::CloseQuery()
{
    // A number in error holds the dialog open even for a cancel.
    if (Taste < 1 || Taste > 3 || EinErr)
        return false;
    setModalResult(Taste);
    return true;
}

bool TFormZeit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoZeit && event->type() == QEvent::FocusIn)
        SelectAllMemos(this);
    if (watched == MemoZeit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message box among them) is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            QApplication::focusWidget() != UpDownZeit) {
            // Queued until the focus change is over, because a focus set in the middle of it could
            // be overtaken by the change. By then the dialog may be closed or the memo focused
            // again, and the check is dropped.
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
