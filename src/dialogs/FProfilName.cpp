/*
 * Runs a one-line modal prompt for a name. Each button stores its choice in Taste and asks to
 * close; CloseQuery then lets a cancel through at once or tests the text, and it is the place that
 * fixes the modal result. Return and Enter take the same path as the OK button.
 */
#include "FProfilName.h"

#include "FMessageBox.h"
#include "FormTools.h"
#include "text/Texts.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TFormProfilName* FormProfilName = nullptr;

TFormProfilName::TFormProfilName(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormProfilName"));
    setWindowTitle(QStringLiteral("Profil Name"));
    setClientSize(249, 62);

    MemoProfil = new QPlainTextEdit(this);
    MemoProfil->setObjectName(QStringLiteral("MemoProfil"));
    MemoProfil->setGeometry(8, 8, 235, 19);
    MakeOneLineMemo(MemoProfil, 25);
    MemoProfil->installEventFilter(this);
    Button1 = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("Button1"), QRect(86, 33, 75, 25));
    Button2 = makeButton(QStringLiteral("OK"), QStringLiteral("Button2"), QRect(167, 33, 76, 25));

    connect(Button1, &QPushButton::clicked, this, &TFormProfilName::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormProfilName::Button2Click);
    routeKeys();
}

void TFormProfilName::SetProfilName(const QString& name) { MemoProfil->setPlainText(name); }

QString TFormProfilName::GetProfilName() const { return MemoText(MemoProfil); }

void TFormProfilName::FormShow()
{
    Taste = 1;
    MemoProfil->setFocus();
}

void TFormProfilName::Button1Click()
{
    Taste = 1;
    // The 2 handed on by both buttons is not the final word: CloseQuery puts 1 in its place when
    // Taste is 1.
    closeWith(2);
}

void TFormProfilName::Button2Click()
{
    Taste = 2;
    closeWith(2);
}

void TFormProfilName::FormKeyDown(int& key, QWidget*)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        HelpGrund(key);
        return;
    }
    Button2Click();
    // Still visible means the name was refused; the focus then moves on from the memo, where
    // refuse put it, to the OK button.
    if (isVisible())
        Button2->setFocus();
    key = 0;
}

bool TFormProfilName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoProfil && event->type() == QEvent::FocusIn)
        SelectAllMemos(this);
    return TSmallDialog::eventFilter(watched, event);
}

void TFormProfilName::refuse(const QString& message)
{
    TMsgBox::ShowMessageBox(message, LoadStr(1004), MbIconError);
    MemoProfil->setFocus();
    // Back to cancel, so that the close box after a refusal ends the dialog instead of testing the
    // name again.
    Taste = 1;
}

bool TFormProfilName::CloseQuery()
{
    if (Taste == 1) {
        setModalResult(1);
        return true;
    }
    const QString name = GetProfilName();
    if (name.isEmpty()) {
        refuse(LoadStr(5800));
        return false;
    }
    // The comparison is exact, so a name differing only in case passes.
    if (name == LoadStr(5802)) {
        refuse(LoadStr(5801));
        return false;
    }
    setModalResult(Taste);
    return true;
}
