/*
 * Edits the network settings of a radio clock and sends them as one block of nine bytes. Zeigen
 * keeps a pointer to the status source and brings up the form; FormShow then fills the fields from
 * it, and FormHide lets go of it. Each change of a field runs SetFreigaben, which locks the
 * buttons while an entry is in error. ButtonOkClick asks first, then packs address, mask and DHCP
 * switch into result and hands it to SendDS114. ButtonStandardClick only refills the controls.
 */
#include "coordination/FunkuhrIP.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/FunkuhrStatus.h"
#include "dialogs/MainWindowServices.h"
#include "link/OnlineTelegrams.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormFunkuhrIP* FormFunkuhrIP = nullptr;

namespace {

constexpr uint8_t kNetzBefehl = 2;
// Used both at showing and by "Standard"; FormShow reads just the address and the DHCP switch from
// the status.
constexpr uint8_t kMaske[4] = {255, 255, 255, 0};

// Without registered main window services there is no display to refresh, and the call does
// nothing.
void statusAuffrischen()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}

} // namespace

TFormFunkuhrIP::TFormFunkuhrIP() : TEditorForm(QStringLiteral("FFunkuhrIP"), Announce::None)
{
    setObjectName(QStringLiteral("FormFunkuhrIP"));
    setWindowTitle(QStringLiteral("Netzwerkeinstellungen Funkuhr ändern"));
    setWindowFlags((windowFlags() & ~Qt::WindowMinimizeButtonHint) | Qt::WindowStaysOnTopHint);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    const struct {
        const char* label;
        const char* labelText;
        const char* bevel;
        int y;
    } reihen[] = {{"LabelIP", "IP Adresse", "BevelIP", 8}, {"LabelSub", "Subnetzmaske", "BevelSub", 64}};
    for (const auto& r : reihen) {
        auto* l = new QLabel(QString::fromLatin1(r.labelText), this);
        l->setObjectName(QString::fromLatin1(r.label));
        l->setTextFormat(Qt::PlainText);
        l->move(10, r.y);
        l->adjustSize();
        auto* bevel = new QFrame(this);
        bevel->setObjectName(QString::fromLatin1(r.bevel));
        bevel->setFrameShape(QFrame::Box);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(8, r.y + 16, 200, 34);
    }
    // Field i: column i mod 4, row i div 4; the column step 1.2 times a field's width, the
    // row step the distance between the two frames.
    const int breite = 36, spalte = int(1.2 * breite), zeile = reihen[1].y - reihen[0].y;
    // Fields 0 to 3 hold the address and 4 to 7 the mask, the order in which they are later sent.
    // Field 5, for example, sits in column 1 of row 1, at x = 16 + 43 = 59 and y = 8 + 22 + 56 =
    // 86.
    for (int i = 0; i < 8; ++i) {
        // The first field carries no number while its arrows do: "Memo" goes with "UpDown0", then
        // "Memo1" with "UpDown1".
        const QString name = i == 0 ? QStringLiteral("Memo") : QStringLiteral("Memo%1").arg(i);
        const QString pfeile = QStringLiteral("UpDown%1").arg(i);
        auto* feld = new TDigitField(this, name.toLatin1().constData(), pfeile.toLatin1().constData(),
                                     QRect(16 + (i % 4) * spalte, reihen[0].y + 22 + (i / 4) * zeile, breite, 21), 0,
                                     255, 3, true);
        // The octets are typed only.
        feld->upDown()->hide();
        connect(feld, &TDigitField::changed, this, [this] { SetFreigaben(); });
        onEnter(feld->memo(), [this] { SelectAllMemos(this); });
        PMemo[size_t(i)] = feld;
    }
    CheckBoxDHCP = new QCheckBox(QStringLiteral("DHCP-Server aktiv"), this);
    CheckBoxDHCP->setObjectName(QStringLiteral("CheckBoxDHCP"));
    CheckBoxDHCP->setGeometry(10, 124, 190, 20);

    ButtonStandard = editorButton(this, "ButtonStandard", QStringLiteral("Standard"), QRect(8, 154, 64, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(76, 154, 64, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("OK"), QRect(144, 154, 64, 25));
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { ButtonStandardClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    setClientSize(216, 186);
    routeKeys();
}

// The pointer must be set before the form is shown, because FormShow reads it. The status object
// is not owned here and has to outlive the showing.
void TFormFunkuhrIP::Zeigen(IFunkuhrStatus& status)
{
    m_status = &status;
    EditorOpeners::showInFront(this);
}

void TFormFunkuhrIP::Schliessen()
{
    // Closing here needs no valid entry: nothing is sent.
    OkAb = false;
    hide();
}

void TFormFunkuhrIP::FormShow()
{
    // The hide is queued so that it runs from the event loop, after the showing now in progress
    // has finished, and not in the middle of it.
    if (!m_status) {
        // Shown some other way: without the controller's values there is nothing to show.
        QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
        return;
    }
    InitFertig = true;
    statusAuffrischen();
    const uint8_t adresse[4] = {m_status->GetIP1(), m_status->GetIP2(), m_status->GetIP3(), m_status->GetIP4()};
    for (int i = 0; i < 4; ++i) {
        PMemo[size_t(i)]->setValue(adresse[i]);
        PMemo[size_t(i + 4)]->setValue(kMaske[i]);
    }
    CheckBoxDHCP->setChecked(m_status->GetDHCP());
    // Called directly so the buttons match the loaded values even when no field reported a change.
    SetFreigaben();
    ButtonOk->setFocus();
    SimTABST();
}

void TFormFunkuhrIP::FormHide()
{
    // The pointer is valid for one showing only; the next one has to come through Zeigen again.
    m_status = nullptr;
    if (!Ende)
        statusAuffrischen();
}

void TFormFunkuhrIP::SetFreigaben()
{
    // The fields are connected in the constructor before the buttons exist. Until the first
    // showing the button pointers may still be null, so a change must not get past this point.
    if (!InitFertig)
        return;
    // One faulty octet locks "Abbrechen" as well, so the entry has to be corrected first;
    // Schliessen does not depend on the buttons.
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonStandard, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
}

void TFormFunkuhrIP::ButtonOkClick()
{
    if (EinErr())
        return;
    // "No" is the default button, so a hasty Enter sends nothing. Either answer closes the dialog
    // afterwards.
    if (TMsgBox::ShowMessageBox(4000, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja) {
        // Each field is limited to 0 to 255, so its value fits one byte. The defaults give 192,
        // 168, 1, 100, 255, 255, 255, 0 and a final 0 for DHCP off.
        for (size_t i = 0; i < PMemo.size(); ++i)
            result[i] = uint8_t(PMemo[i]->value());
        result[8] = CheckBoxDHCP->isChecked() ? 1 : 0;
        SendDS114(kNetzBefehl, result.data(), int(result.size()));
    }
    closeByButton();
}

void TFormFunkuhrIP::ButtonStandardClick()
{
    // Any answer but yes leaves the entries as they are. After a yes the new values still wait for
    // OK before they are sent.
    if (TMsgBox::ShowMessageBox(4001, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    for (int i = 0; i < 4; ++i) {
        PMemo[size_t(i)]->setValue(kStandardAdresse[size_t(i)]);
        PMemo[size_t(i + 4)]->setValue(kMaske[i]);
    }
    CheckBoxDHCP->setChecked(false);
}

void TFormFunkuhrIP::ButtonAbbruchClick() { closeByButton(); }
