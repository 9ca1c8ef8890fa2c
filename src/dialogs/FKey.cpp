/*
 * Asks for a code and acts on it as the Key bits in SForm say. FormShow() resets the result and
 * fits the entry to the bits; ButtonOkClick() tests them one after another, so several can act on
 * the same code, and leaves the outcome in Ergebnis, Code or S_Sch or runs hooks into other
 * windows. Both buttons clear SForm, so the bits serve one showing. While the window is open,
 * FormDeactivate() brings it back to the front until CloseQuery() sets AbbruchAnf.
 */
#include "FKey.h"

#include "DialogLook.h"
#include "EditorOpeners.h"

#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "DialogLook.h"
#include "model/ControllerTypes.h"
#include "widgets/DisplayScaling.h"
#include "FConsole.h"
#include "common/FileNames.h"
#include "FMessageBox.h"
#include "common/FormHooks.h"
#include "FormTools.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/GeneralData.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormKey* FormKey = nullptr;

TFormKey* keyDialog() { return EditorOpeners::heldOrMade(FormKey, EditorOpeners::FKey); }

namespace {

constexpr int32_t SendStoredCode = 5250;

// The code entry: masked, and its text is not selected when the focus arrives by Tab.
class TCodeEdit : public QLineEdit {
public:
    explicit TCodeEdit(QWidget* parent) : QLineEdit(parent)
    {
        DialogLook::maskCode(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // A selection made on purpose (the prefilled user code) stays.
        const bool selected = hasSelectedText();
        // QLineEdit selects the whole text when the focus arrives by Tab, so whether a selection
        // existed has to be read before this call.
        QLineEdit::focusInEvent(event);
        if (!selected)
            deselect();
    }
};

} // namespace

TFormKey::TFormKey(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormKey"));
    // No system menu and no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(198, 90);

    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    Label1 = new QLabel(QStringLiteral("Code:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont);
    Label1->move(21, 20);
    Label1->adjustSize();

    EditCode = new TCodeEdit(this);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    QFont editFont = font();
    editFont.setPixelSize(13);
    EditCode->setFont(editFont);
    EditCode->setGeometry(107, 16, 50, 25);
    EditCode->setMaxLength(6);

    ButtonAbbrechen = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbrechen"), QRect(19, 56, 75, 25));
    ButtonOk = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOk"), QRect(107, 56, 75, 25));

    connect(ButtonOk, &QPushButton::clicked, this, &TFormKey::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormKey::ButtonAbbrechenClick);
    routeKeys();
}

void TFormKey::FormShow()
{
    // The result stands at cancel until a button closes with another one.
    setModalResult(2);
    Ergebnis = false;
    AbbruchAnf = false;
    // The stored code is offered only when one of these three bits is set and Vorsetzen is 1;
    // otherwise the field starts empty.
    CVor = (SForm & (KeyPruefen | KeyPruefen2 | KeyMaster)) != 0 && Vorsetzen == 1;
    setWindowTitle(LoadStr((SForm & KeyBenutzer) ? 5100 : 5101));

    int width = 50, length = 6;
    // KeyFreischalt wins if both bits are set; with neither, the entry takes 6 characters.
    if (SForm & KeyFreischalt) {
        width = 58;
        length = 7;
    } else if (SForm & KeySchluesselwort) {
        width = 42;
        length = 5;
    }
    EditCode->setFixedWidth(int(width * TDisplayScaling(this).displaySkalierungsFaktor));
    // Set before the text, because QLineEdit cuts a text to the maximum length. That is why the
    // queued check below compares with the cut code, not the whole one.
    EditCode->setMaxLength(length);

    if (CVor) {
        EditCode->setText(Benutzercode);
        EditCode->setFocus();
        EditCode->selectAll();
        // Showing the window moves the cursor once more; the selection is made again after.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Selects again only while the prefilled code is untouched; otherwise the next key
                // would overwrite what the user has begun to type.
                if (isVisible() && CVor && EditCode->text() == Benutzercode.left(EditCode->maxLength()))
                    EditCode->selectAll();
            },
            Qt::QueuedConnection);
    } else {
        EditCode->clear();
        EditCode->setFocus();
    }
}

void TFormKey::FormHide()
{
    // The typed code is not kept in the window once it is gone.
    EditCode->clear();
}

void TFormKey::runOrSayNotAvailable(FormHooks::Hook hook)
{
    // A hook that answers false has nothing to open, and the user gets a message in place of
    // silence.
    if (!FormHooks::run(hook))
        TMsgBox::ShowMessageBox(LoadStr(14950), LoadStr(1001), MbIconInformation);
}

void TFormKey::openMonitoringSwitches()
{
    runOrSayNotAvailable(Ist_KSL48A() ? FormHooks::Hook::OpenUeberwKSL48 : FormHooks::Hook::OpenUeberw);
}

void TFormKey::ButtonOkClick()
{
    if (!AccessCodes::available()) {
        // Without the installation's codes no code can pass; the user is told why, not only
        // the console, and the dialog ends as if cancelled.
        if (FormConsole)
            FormConsole->WriteLine(QStringLiteral("Zugangscodes nicht lesbar: ") + AccessCodes::fileName());
        SForm = 0;
        closeWith(2);
        TMsgBox::ShowMessageBox(DateiUngueltigText(AccessCodes::fileName()), LoadStr(1004), MbIconError);
        return;
    }

    // Replaced in the field before the text is read, so every check below sees the replacement and
    // not the master code.
    if (AccessCodes::isMasterCode(EditCode->text()))
        EditCode->setText(AccessCodes::replaceMasterCode(EditCode->text()));
    // A copy, since FormHide() empties the field on closing.
    const QString text = EditCode->text();

    // Any other code passes over this block without a message of its own: Ergebnis stays false
    // from FormShow(), and KeyMeldung decides below whether the user is told.
    if ((SForm & KeyService) && AccessCodes::isServiceCode(text)) {
        if (SForm & KeyErgebnis)
            Ergebnis = true;
        if (SForm & KeyGrMinLim0)
            runOrSayNotAvailable(FormHooks::Hook::StammSetGrMinLim0);
        if (SForm & KeyUeberwService)
            openMonitoringSwitches();
    }
    if (SForm & KeyBenutzer)
        AccessCodes::storeLinkCode(text, Code);
    if (SForm & KeyFreischalt) {
        Ergebnis = AccessCodes::isUnlockCode(text);
        if (Ergebnis) {
            // Cleared before the two hooks run, so that they find the new mask.
            AGD.EineZwMaske = 0;
            // Editors not built yet have no edit state to re-apply.
            FormHooks::run(FormHooks::Hook::ZwischenSetzeStatus);
            FormHooks::run(FormHooks::Hook::GrVerSetzeStatus);
        }
    }
    if (SForm & KeySchluesselwort)
        Ergebnis = AccessCodes::isKeywordCode(text);
    if (SForm & KeyUeberw)
        openMonitoringSwitches();
    // Only a free S_Sch, meaning 0, is set; a value already there is not overwritten.
    if ((SForm & (KeyPruefen | KeyPruefen2)) && S_Sch == 0)
        S_Sch = SendStoredCode;
    if (SForm & KeyMaster)
        runOrSayNotAvailable(FormHooks::Hook::MasterCodeEingegeben);
    // Ergebnis is true here only if one of the checks above accepted the code. The dialog closes
    // before the box opens, so the two do not stand in front of the user together.
    if ((SForm & KeyMeldung) && !Ergebnis) {
        closeWith(1);
        TMsgBox::ShowMessageBox(LoadStr(5102), LoadStr(5103), MbOk);
    }
    SForm = 0;
    closeWith(1);
}

void TFormKey::ButtonAbbrechenClick()
{
    SForm = 0;
    closeWith(2);
}

bool TFormKey::CloseQuery()
{
    // From here on FormDeactivate() no longer pulls this window back to the front. FormShow()
    // resets the flag for the next showing.
    AbbruchAnf = true;
    return true;
}

void TFormKey::FormKeyDown(int& key, QWidget* target)
{
    // Enter counts as OK only in the code field; on the buttons it goes to HelpGrund() like the
    // other keys.
    if (target == EditCode && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        ButtonOkClick();
        key = 0;
        return;
    }
    HelpGrund(key);
}

void TFormKey::changeEvent(QEvent* event)
{
    TSmallDialog::changeEvent(event);
    // Queued, so that a message box or modal dialog which took the activation is already up when
    // FormDeactivate() looks for one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        QMetaObject::invokeMethod(this, [this] { FormDeactivate(); }, Qt::QueuedConnection);
}

void TFormKey::FormDeactivate()
{
    // Stays in front while open, but never against a box or dialog that waits for an answer.
    QWidget* modal = QApplication::activeModalWidget();
    if (!AbbruchAnf && isVisible() && !TMsgBox::IsVisible() && (!modal || modal == this)) {
        activateWindow();
    }
    // Runs whether or not the window was brought back; the second hook is tried only when the
    // first answers false.
    if (!FormHooks::run(FormHooks::Hook::FocusUeberw))
        FormHooks::run(FormHooks::Hook::FocusUeberwKSL48);
}
