/*
 * Keeps two copies of one JPEG picture, a stored one that is saved, printed and reported as
 * present, and a working one that the window shows and edits. Loading a data file fills the stored
 * copy, and each FormShow copies it into the working one. The load and delete buttons touch the
 * working copy alone; Ok carries it back into the stored copy and marks the data set as changed
 * when the bytes differ. Saving then writes the stored bytes, or removes the file when there are
 * none.
 */
#include "dialogs/Lageplan.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "printing/Printer.h"
#include "platform/WholeFile.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>

TFormLageplan* FormLageplan = nullptr;

namespace {

constexpr int kLageplanBreite = 520;
constexpr int kLageplanHoehe = 420;

void meldeLageplanDatei(int textId, const QString& file)
{
    MessageHook::show(StringTools::substResourceString(textId, QStringLiteral("{1}"), file), LoadStr(1004),
                      MbOk | MbIconError);
}

// A large picture brought down to the view: a fast step to twice the size, then a smooth one,
// so that showing costs little beside decoding.
QPixmap lageplanAnsicht(const QImage& image, const QSize& size)
{
    // The null pixmap returned here empties the label, which is how a deleted or missing site plan
    // disappears from the view.
    if (image.isNull() || size.isEmpty())
        return {};
    QImage bild = image;
    // For a 6000 by 4000 picture and a 500 by 360 view, this gives 1000 by 666. As 6000 exceeds
    // twice 1000, the fast step runs first; a picture 1800 wide goes straight to the smooth one.
    const QSize doppelt = image.size().scaled(size * 2, Qt::KeepAspectRatio);
    if (image.width() > doppelt.width() * 2)
        bild = image.scaled(doppelt, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(bild.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

TFormLageplan::TFormLageplan() : TEditorForm(EditorOpeners::FLageplan)
{
    setWindowTitle(QStringLiteral("Lageplan"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(kLageplanBreite, kLageplanHoehe);

    ImageView = new QLabel(this);
    ImageView->setObjectName(QStringLiteral("Image"));
    ImageView->setAlignment(Qt::AlignCenter);
    ImageView->setFrameShape(QFrame::Box);
    ImageView->setGeometry(8, 8, kLageplanBreite - 16, kLageplanHoehe - 52);

    // At height 420 the row starts at 383, below the picture's lower edge at 376. The text buttons
    // sit 2 pixels lower, which centres their 25 pixels on the 29 of the load button.
    const int y = kLageplanHoehe - 37;
    BtnLaden = editorButton(this, "BtnLaden", QString(), QRect(8, y, 32, 29));
    BtnLaden->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BtnLaden->setToolTip(QStringLiteral("Lageplan öffnen"));
    BtnLoeschen = editorButton(this, "BtnLoeschen", QStringLiteral("Löschen"), QRect(kLageplanBreite - 246, y + 2, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(kLageplanBreite - 166, y + 2, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(kLageplanBreite - 86, y + 2, 75, 25));
    connect(BtnLaden, &QPushButton::clicked, this, [this] { BtnLadenClick(); });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { BtnLoeschenClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

TFormLageplan::~TFormLageplan()
{
    // Another object may have been registered meanwhile; its registration must survive this one's
    // end.
    if (sitePlanServices() == this)
        setSitePlanServices(nullptr);
}

bool TFormLageplan::ladeBild(const QString& file, Bild& bild)
{
    // A site-plan photograph takes some megabytes.
    constexpr qint64 kMaxBildBytes = qint64(64) << 20;
    QByteArray bytes;
    if (!WholeFile::read(file, kMaxBildBytes, bytes))
        return false;
    // Only JPEG data: the file beside the data file must stay one, whatever its name says.
    QBuffer buffer;
    // The buffer is not opened here: QImageReader opens a closed device for reading itself.
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    // Bytes and image are set together and only after decoding succeeded, so leer(), which looks
    // at the bytes alone, speaks for both.
    bild = {bytes, image};
    return true;
}

void TFormLageplan::meldeUnlesbar(const QString& file) { meldeLageplanDatei(10501, file); }

void TFormLageplan::LoadLageplan(const QString& dataFile)
{
    m_changed = false;
    // Emptied before the file is looked for, so a data file without a site plan does not inherit
    // the previous one.
    ImageOrginal = {};
    const QString name = getLageplanFileName(dataFile);
    if (!name.isEmpty() && QFileInfo::exists(name) && !ladeBild(name, ImageOrginal)) {
        // The data file itself is loaded; its site plan stays empty, never the previous one.
        ImageOrginal = {};
        meldeUnlesbar(name);
    }
    // An open window takes over the newly loaded picture at once, and a choice not yet confirmed
    // with Ok is dropped.
    if (isVisible())
        FormShow();
}

void TFormLageplan::SaveLageplan(const QString& dataFile)
{
    const QString name = getLageplanFileName(dataFile);
    if (!name.isEmpty()) {
        // Without a stored picture, the file of an earlier save has to go; left in place, the next
        // LoadLageplan would bring the deleted site plan back.
        if (!ImageOrginal.leer()) {
            QSaveFile file(name);
            if (!file.open(QIODevice::WriteOnly) || !WholeFile::commit(file, ImageOrginal.bytes))
                meldeLageplanDatei(10502, name);
        } else if (QFileInfo::exists(name) && !QFile::remove(name)) {
            meldeLageplanDatei(10503, name);
        }
    }
    m_changed = false;
}

void TFormLageplan::Clear()
{
    // Both copies are emptied before the window closes, so WerteGeaendert finds no difference
    // between them.
    Image = {};
    ImageOrginal = {};
    zeigeBild();
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    if (isVisible())
        closeByButton();
    m_changed = false;
}

void TFormLageplan::FormShow()
{
    OkAb = false;
    Image = ImageOrginal;
    zeigeBild();
}

// Scales from the full decoded picture each time, not from the pixmap shown, so repeated resizing
// does not blur it.
void TFormLageplan::zeigeBild() { ImageView->setPixmap(lageplanAnsicht(Image.image, ImageView->contentsRect().size())); }

void TFormLageplan::resizeEvent(QResizeEvent* event)
{
    TEditorForm::resizeEvent(event);
    // The label needs its new size first, because zeigeBild fits the picture to the label's
    // contents.
    ImageView->setGeometry(8, 8, width() - 16, height() - 52);
    zeigeBild();
}

void TFormLageplan::BtnLadenClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowTitle(QStringLiteral("Lageplan öffnen"));
    dialog.setNameFilter(QStringLiteral("JPEG-Grafikdatei (*.jpg)"));
    dialog.setDirectory(DirLageplaene);
    if (ModalRunner::run(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString file = dialog.selectedFiles().constFirst();
        if (QFileInfo::exists(file)) {
            // Read into a local, so an unreadable file leaves the picture on show as it was.
            Bild bild;
            if (ladeBild(file, bild)) {
                Image = bild;
                zeigeBild();
            } else {
                meldeUnlesbar(file);
            }
        }
    }
    EditorOpeners::showInFront(this);
}

void TFormLageplan::BtnLoeschenClick()
{
    Image = {};
    zeigeBild();
}

void TFormLageplan::ButtonOkClick()
{
    // Only another picture is a change of the data set.
    if (Image.bytes != ImageOrginal.bytes)
        m_changed = true;
    // Must follow the comparison, since afterwards both copies are equal. A change flagged by an
    // earlier Ok stays flagged until loading, saving or clearing.
    ImageOrginal = Image;
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    closeByButton();
}

// The working copy is left as it is; the next FormShow overwrites it with the stored one.
void TFormLageplan::ButtonAbbruchClick() { closeByButton(); }

QRect TFormLageplan::eingepasst(const QSize& bild, const QRect& rahmen)
{
    if (bild.isEmpty() || rahmen.isEmpty())
        return rahmen;
    // A 4000 by 3000 picture in a 1000 by 600 frame at (100, 50) becomes 800 by 600, and half the
    // spare 200 pixels moves its left edge to 200.
    const QSize passend = bild.scaled(rahmen.size(), Qt::KeepAspectRatio);
    return QRect(rahmen.left() + (rahmen.width() - passend.width()) / 2,
                 rahmen.top() + (rahmen.height() - passend.height()) / 2, passend.width(), passend.height());
}

bool TFormLageplan::Drucken(QPagedPaintDevice& device)
{
    return printOwnJob(device, true, [this](IPrinter& printer) { Drucken(printer); });
}

void TFormLageplan::Drucken(IPrinter& P)
{
    // Prints the stored picture, so a choice not confirmed with Ok does not reach the paper.
    const QImage& bild = ImageOrginal.image;
    for (int i = 1; i <= Kopieen; ++i) {
        MaskeDrucken(P, Rechteck1, LoadStr(10500), PRand, PStartX, PStartY);
        // A quarter of the margin is kept as a gap inside the frame: with PRand 100 the picture
        // area starts at 125 and ends 125 before the page's right edge.
        const int q = PRand / 4;
        const int W = P.pageWidth();
        const int H = P.pageHeight();
        const int left = PRand + q;
        const int top = frac(H, 0.076) + q;
        const int right = W - PRand - q;
        const int bottom = frac(H, 0.651) - q;
        // As large as the frame takes it, in its own proportions and centred: not to scale, as
        // the headline says, but not distorted either.
        P.canvas().stretchDraw(eingepasst(bild.size(), QRect(left, top, right - left, bottom - top)), bild);
        SeitenEnde(P, i, Kopieen, DirDaten);
        if (i < Kopieen)
            P.newPage();
    }
}
