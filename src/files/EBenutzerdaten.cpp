/*
 * Shows and edits the user's address, logo and code, and writes them to the program's settings.
 * FormShow fills the window from those settings, and the address fields, the check boxes and the
 * code are written back only in ButtonOkClick. The logo works differently: it is loaded into the
 * shared LogoStore as soon as it is chosen, so FormShow keeps a copy of its state and restoreLogo
 * puts that back when the window is left without Ok. The code field shows a mask in place of a
 * stored code, and the typed text waits in Code until Ok.
 */
#include "files/EBenutzerdaten.h"

#include "files/LogoStore.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/DialogLook.h"
#include "widgets/DisplayScaling.h"
#include "dialogs/FMessageBox.h"
#include "printing/InfoBlock.h"
#include "common/InputChecks.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/SmallDialog.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "platform/CodePage1252.h"
#include "platform/SettingsLocation.h"
#include "widgets/SelectOnEntry.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

TFormBenutzerdaten* FormBenutzerdaten = nullptr;

namespace {

// Each position of the code is lowered by its own amount.
constexpr uint8_t kAmounts[6] = {7, 13, 3, 11, 5, 9};

// The picture kinds the printout knows, written exactly so.
const QString kLogoKinds[] = {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".emf"),
                              QStringLiteral(".ico")};

} // namespace

using namespace EinstellControls;

// Builds the controls in code. FormCreate must run after they exist, because it walks the labels
// and memos made here.
TFormBenutzerdaten::TFormBenutzerdaten(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FBenutzerdaten, parent)
{
    setObjectName(QStringLiteral("FormBenutzerdaten"));
    setWindowTitle(QStringLiteral("Benutzerdaten"));
    setClientSize(500, 252);

    struct Field {
        // Address of the form's member pointer, so that the loop below can create each memo and
        // store it in its member.
        QPlainTextEdit** memo;
        const char* name;
        const char* label;
        int maxLength;
        int width;
    };
    const Field fields[7] = {
        {&MemoFirma, "MemoFirma", "Firma:", 255, 250},       {&MemoStrasse, "MemoStrasse", "Straße:", 255, 250},
        {&MemoPLZ, "MemoPLZ", "PLZ:", 7, 60},                {&MemoOrt, "MemoOrt", "Ort:", 255, 250},
        {&MemoTelefon, "MemoTelefon", "Telefon:", 255, 250}, {&MemoFax, "MemoFax", "Fax:", 255, 250},
        {&MemoEmailAdresse, "MemoEmailAdresse", "Email:", 255, 250},
    };
    for (int i = 0; i < 7; ++i) {
        const Field& f = fields[i];
        // Rows are 28 pixels apart: the first stands at 8, the seventh at 8 + 28 * 6 = 176.
        const int y = 8 + 28 * i;
        QLabel* label = new QLabel(QString::fromUtf8(f.label), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(8, y + 3, 60, 14);
        // Kept because FormCreate widens the labels for the English captions.
        m_labels[i] = label;
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QLatin1String(f.name));
        memo->setGeometry(72, y, f.width, 21);
        MakeOneLineMemo(memo, f.maxLength);
        *f.memo = memo;
    }

    ImageLogoLeer = new QLabel(this);
    ImageLogoLeer->setObjectName(QStringLiteral("ImageLogoLeer"));
    ImageLogoLeer->setGeometry(340, 8, 100, 70);
    ImageLogoLeer->setFrameStyle(QFrame::Box | QFrame::Plain);
    ImageLogoLeer->setAutoFillBackground(true);
    QPalette white = ImageLogoLeer->palette();
    white.setColor(QPalette::Window, Qt::white);
    ImageLogoLeer->setPalette(white);
    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // Lies exactly over ImageLogoLeer; showPicture makes one of the two visible, depending on
    // whether there is a picture.
    ImageLogo->setGeometry(340, 8, 100, 70);
    ImageLogo->setScaledContents(true);
    ImageLogo->hide();
    ButtonChangeLogo = button(this, "ButtonChangeLogo", QStringLiteral("Ändern"), QRect(340, 84, 100, 25));
    CBKeinLogo = new QCheckBox(QStringLiteral("Kein Logo"), this);
    CBKeinLogo->setObjectName(QStringLiteral("CBKeinLogo"));
    CBKeinLogo->setGeometry(340, 116, 120, 17);

    LabelCode = new QLabel(QStringLiteral("Benutzercode:"), this);
    LabelCode->setObjectName(QStringLiteral("LabelCode"));
    LabelCode->setGeometry(340, 148, 120, 14);
    EditCode = new QLineEdit(this);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    EditCode->setGeometry(340, 164, 60, 21);
    // Matches the six positions Verschluesseln has amounts for.
    EditCode->setMaxLength(6);
    selectOnEntry(EditCode);
    DialogLook::maskCode(EditCode);
    // Lets eventFilter see the key before the field does, and notice when the field loses the
    // focus.
    EditCode->installEventFilter(this);
    CBVorsetzen = new QCheckBox(QStringLiteral("Automatisch vorsetzen"), this);
    CBVorsetzen->setObjectName(QStringLiteral("CBVorsetzen"));
    CBVorsetzen->setGeometry(340, 192, 150, 17);

    ButtonClear = button(this, "ButtonClear", QStringLiteral("Löschen"), QRect(255, 220, 75, 25));
    ButtonAbbruch = button(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(336, 220, 75, 25));
    ButtonOk = button(this, "ButtonOk", QStringLiteral("Ok"), QRect(417, 220, 75, 25));

    // The check box's click handler runs whenever its state changes, by the user or not.
    connect(CBKeinLogo, &QCheckBox::toggled, this, [this] { CBKeinLogoClick(); });
    connect(ButtonChangeLogo, &QPushButton::clicked, this, [this] { ButtonChangeLogoClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // textChanged also fires when the program sets or clears the text, which is why EditCodeChange
    // needs LassVor to tell the cases apart.
    connect(EditCode, &QLineEdit::textChanged, this, [this] { EditCodeChange(); });

    // The picture is fetched anew at each call, so a logo changed in this window is seen without
    // setting the source again.
    UserLogo::setSource([] { return LogoStore::picture(); });
    FormCreate();
    routeKeys();
}

TFormBenutzerdaten::~TFormBenutzerdaten()
{
    // The source is withdrawn before the store is emptied, so it no longer hands out pictures from
    // a store being cleared.
    UserLogo::setSource({});
    LogoStore::clear();
}

void TFormBenutzerdaten::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    // The English captions of the address are longer: the fields make room for them.
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    // At a scale factor of 1 this gives 14 pixels: labels grow from 60 to 74, memos move from 72
    // to 86 and shrink from 250 to 236, so their right edge stays at 322. The short MemoPLZ only
    // moves and keeps its width.
    const int amount = int(14.0f * f);
    for (QLabel* label : m_labels)
        label->resize(label->width() + amount, label->height());
    for (QPlainTextEdit* memo : {MemoFirma, MemoStrasse, MemoPLZ, MemoOrt, MemoTelefon, MemoFax, MemoEmailAdresse}) {
        memo->move(memo->x() + amount, memo->y());
        if (memo != MemoPLZ)
            memo->resize(memo->width() - amount, memo->height());
    }
}

// Lowers each character's byte by the amount for its position. Cutting the code to six characters
// first keeps the index inside kAmounts; a shorter code uses only the leading amounts, and an
// empty one stays empty. A byte smaller than its amount wraps around within 0 to 255.
QString TFormBenutzerdaten::Verschluesseln(const QString& code)
{
    QByteArray bytes = CodePage1252::fromUnicode(code.left(6));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(uint8_t(bytes[i]) - kAmounts[i]);
    return CodePage1252::toUnicode(bytes);
}

void TFormBenutzerdaten::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Until a button of the window sets this, closing counts as cancelling.
    OkAb = false;
    showEntry();

    // Must come before LadeLogo, which reads the check box. The button is then set explicitly,
    // because toggled does not fire when the state stays the same.
    CBKeinLogo->setChecked(KeinLogo != 0);
    ButtonChangeLogo->setEnabled(!CBKeinLogo->isChecked());
    const std::pair<QPlainTextEdit*, const QString*> texts[] = {
        {MemoFirma, &SFirma}, {MemoStrasse, &SStrasse}, {MemoPLZ, &SPLZ},           {MemoOrt, &SOrt},
        {MemoTelefon, &STelefon}, {MemoFax, &SFax}, {MemoEmailAdresse, &SEmailAdresse},
    };
    for (const auto& [memo, text] : texts)
        SetMemoText(memo, *text);
    MemoFirma->setFocus();

    LadeLogo(DirLogo);
    // The state to return to is recorded after loading, so cancelling brings back exactly what the
    // window showed when it opened.
    m_dirLogo = DirLogo;
    m_logoExt = LogoExt;
    m_logoGeladen = LogoGeladen;
    m_shownLogo = LogoStore::picture();

    LassVor = false;
    // The code field is set before CBVorsetzen, because emptying it runs EditCodeChange, which
    // takes the tick away. The tick and the enabling are still set here, since an unchanged text
    // raises no signal.
    if (Benutzercode.isEmpty()) {
        EditCode->clear();
        CBVorsetzen->setChecked(false);
    } else {
        EditCode->setText(Maske());
        CBVorsetzen->setChecked(Vorsetzen != 0);
    }
    CBVorsetzen->setEnabled(!Benutzercode.isEmpty());
    LassVor = false;
    // Reset last, since moving the focus above can run EditCodeExit, which would mark a code as
    // entered.
    EingabeBenutzer = false;
    Code.clear();
}

LogoPicture TFormBenutzerdaten::logo() const { return LogoStore::picture(); }

// Brings both labels in line with the store; to be called after each change of the stored picture.
// Without a picture the empty white frame is shown.
void TFormBenutzerdaten::showPicture()
{
    const LogoPicture picture = LogoStore::picture();
    // The label stretches a bitmap itself; a drawing is drawn at the frame's size, on white
    // as on paper.
    ImageLogo->setPixmap(QPixmap::fromImage(picture.drawing() ? picture.rendered(ImageLogo->size(), Qt::white)
                                                              : picture.bitmap()));
    ImageLogo->setVisible(!picture.isNull());
    ImageLogoLeer->setVisible(picture.isNull());
}

// Loads the picture under the current state of CBKeinLogo, so the check box must be right before
// the call.
void TFormBenutzerdaten::LadeLogo(const QString& path)
{
    LogoStore::load(path, CBKeinLogo->isChecked());
    showPicture();
}

void TFormBenutzerdaten::HideLogo()
{
    LogoStore::showDefault();
    showPicture();
}

// Puts back the picture itself and does not read its file again, so this works even if the file
// has been moved or deleted meanwhile. The address and code need no such step, as they are not
// stored before Ok.
void TFormBenutzerdaten::restoreLogo()
{
    ProgramSettings::setDirLogo(m_dirLogo);
    LogoExt = m_logoExt;
    LogoGeladen = m_logoGeladen;
    LogoStore::put(m_shownLogo);
    showPicture();
}

void TFormBenutzerdaten::CBKeinLogoClick()
{
    ButtonChangeLogo->setEnabled(!CBKeinLogo->isChecked());
    LadeLogo(DirLogo);
}

void TFormBenutzerdaten::ButtonChangeLogoClick()
{
    const QString folder = QDir::currentPath();
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Icons (*.ico)"),
                           QStringLiteral("Bilder (*.jpg)"), QStringLiteral("Enhanced Metafile (*.emf)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // With "Kein Logo" confirmed, DirLogo holds the program folder and not a file, so the dialog
    // then starts in that folder.
    if (QFileInfo(DirLogo).isFile()) {
        dialog.setDirectory(QFileInfo(DirLogo).absolutePath());
        dialog.selectFile(DirLogo);
    } else {
        dialog.setDirectory(Application_Dir);
    }
    const bool chosen = ModalRunner::run(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Put back before the cancel check, so the working directory is the same afterwards whichever
    // way the dialog ended.
    QDir::setCurrent(folder);
    if (!chosen)
        return;
    const QString file = dialog.selectedFiles().constFirst();
    const QString extension = LogoStore::extension(file);
    // The name filters do not stop a user from typing another file name, so the ending is checked
    // again. On a mismatch the present logo stays.
    if (std::find(std::begin(kLogoKinds), std::end(kLogoKinds), extension) == std::end(kLogoKinds)) {
        TMsgBox::ShowMessageBox(LoadStr(2802), LoadStr(2801), MbOk);
        return;
    }
    LadeLogo(file);
}

// Only empties the window; the settings keep their values until Ok, and cancelling leaves them as
// they were.
void TFormBenutzerdaten::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    for (QPlainTextEdit* memo : {MemoFirma, MemoStrasse, MemoPLZ, MemoOrt, MemoTelefon, MemoFax, MemoEmailAdresse})
        memo->clear();
    CBKeinLogo->setChecked(false);
    // Called explicitly because unticking the box loads the logo only if it was ticked before.
    LadeLogo(DirLogo);
    // LassVor is false here, so EditCodeChange also unticks and disables CBVorsetzen. Ok then
    // finds the field empty and removes the stored code.
    EditCode->clear();
}

bool TFormBenutzerdaten::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditCode) {
        if (event->type() == QEvent::KeyPress) {
            // Typing over the mask starts a new code.
            auto* key = static_cast<QKeyEvent*>(event);
            const bool typing = !key->text().isEmpty() && (key->text().at(0).isPrint() || key->key() == Qt::Key_Backspace);
            if (typing && EditCode->text() == Maske()) {
                // Keeps the tick of CBVorsetzen through the clearing below, which is only the
                // start of a new code. The key itself is passed on afterwards and becomes the
                // first character; Backspace leaves the field empty.
                LassVor = true;
                EditCode->clear();
            }
        } else if (event->type() == QEvent::FocusOut) {
            EditCodeExit();
        }
    }
    return TEinstellFenster::eventFilter(watched, event);
}

void TFormBenutzerdaten::EditCodeChange()
{
    const bool empty = EditCode->text().isEmpty();
    if (empty && !LassVor)
        CBVorsetzen->setChecked(false);
    // Holds for one change only, so the next time the field becomes empty the tick is removed.
    LassVor = false;
    CBVorsetzen->setEnabled(!empty);
}

// Takes over what was typed and hides it behind the mask. A field still showing the mask means
// nothing was entered, so Code and EingabeBenutzer stay untouched. An emptied field counts as an
// entry with an empty code and is left empty. Calling it twice does no harm, as the second call
// finds the mask.
void TFormBenutzerdaten::EditCodeExit()
{
    const QString text = EditCode->text();
    if (text == Maske())
        return;
    Code = text.left(6);
    EingabeBenutzer = true;
    if (!text.isEmpty())
        EditCode->setText(Maske());
}

void TFormBenutzerdaten::ButtonOkClick()
{
    SettingsLocation::userSavedSettings();
    // A code still being typed counts as entered.
    EditCodeExit();
    const std::pair<QPlainTextEdit*, QString*> texts[] = {
        {MemoFirma, &SFirma}, {MemoStrasse, &SStrasse}, {MemoPLZ, &SPLZ},           {MemoOrt, &SOrt},
        {MemoTelefon, &STelefon}, {MemoFax, &SFax}, {MemoEmailAdresse, &SEmailAdresse},
    };
    for (const auto& [memo, text] : texts)
        *text = AnsiText(MemoText(memo));
    KeinLogo = CBKeinLogo->isChecked() ? 1 : 0;
    // No logo file is named then.
    if (KeinLogo)
        ProgramSettings::setDirLogo(Application_Dir);
    // Three cases: an empty field deletes the code, a newly entered one is stored in its changed
    // form, and an untouched mask leaves the stored code alone. The mask text itself must never
    // reach Verschluesseln.
    if (EditCode->text().isEmpty())
        ProgramSettings::setBenutzercode({});
    else if (EingabeBenutzer)
        ProgramSettings::setBenutzercode(Verschluesseln(Code));
    Vorsetzen = CBVorsetzen->isChecked() ? 1 : 0;
    Code.clear();
    // Set before closing, so that FormCloseQuery does not take the new logo back.
    OkAb = true;
    closeForm();
}

void TFormBenutzerdaten::ButtonAbbruchClick()
{
    restoreLogo();
    Code.clear();
    // Tells FormCloseQuery that the logo has already been restored.
    OkAb = true;
    closeForm();
}

// Handles closing by other ways than the two buttons, which then acts like cancelling. OkAb is
// read before the base class runs, so the decision does not depend on what that call does to it.
// If closing is refused, the window stays open with its entries and chosen logo.
void TFormBenutzerdaten::FormCloseQuery(bool& CanClose)
{
    const bool eigenerKnopf = OkAb;
    TEditorForm::FormCloseQuery(CanClose);
    if (eigenerKnopf || !CanClose)
        return;
    restoreLogo();
    Code.clear();
}
