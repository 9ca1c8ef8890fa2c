#include "../inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/FirstFocus.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/Lageplan.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/SitePlanServices.h"
#include "printing/Printer.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A JPEG of the size, a colour field in a dark frame 4 pixels wide, written by the platform's
// writer.
QString writeJpeg(const QString& file, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QPainter p(&image);
    p.fillRect(image.rect().adjusted(4, 4, -4, -4), colour);
    p.end();
    EXPECT_TRUE(image.save(file, "JPEG", 90));
    return file;
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QPushButton* planKnopf(QWidget& form, const char* name) { return form.findChild<QPushButton*>(QLatin1String(name)); }

class SitePlanTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        setSitePlanServices(&form);
        DirLageplaene = dir.path();
    }
    void TearDown() override
    {
        setSitePlanServices(nullptr);
        EditorTest::TearDown();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // A data file of the data set in memory; its site plan is whatever the form holds.
    QString saved(const QString& name)
    {
        const QString file = path(name);
        EXPECT_TRUE(AllesSpeichern(file));
        return file;
    }
    // Chooses the file in the open dialog.
    void choose(ScriptedDialogs& dialogs, const QString& file)
    {
        dialogs.expect(QStringLiteral("OpenPictureDialog"), [file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Lageplan öffnen"));
            EXPECT_EQ(chooser.nameFilters(), QStringList({QStringLiteral("JPEG-Grafikdatei (*.jpg)")}));
            chooser.selectFile(file);
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        });
    }

    QTemporaryDir dir;
    TFormLageplan form;
};

} // namespace

// The data-file commands carry the picture: loading finds it beside the file, saving under
// another name writes the same bytes beside the new file and leaves the old one, a data set
// without a picture removes a stale one, and clearing is no change.
TEST_F(SitePlanTest, LoadSaveAsAndClearGoThroughTheDataFileCommands)
{
    const QString x = saved(QStringLiteral("X.kvd"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("X.jpg")))) << "no picture, no file";
    const QString jpeg = writeJpeg(path(QStringLiteral("X.jpg")), QSize(64, 48), Qt::yellow);
    const QByteArray original = bytesOf(jpeg);

    ASSERT_TRUE(AllesLaden(x, nullptr));
    EXPECT_TRUE(form.lageplanVorhanden());
    EXPECT_TRUE(form.DatenVorhanden());
    EXPECT_EQ(form.gespeichert().bytes, original);
    EXPECT_EQ(form.gespeichert().image.size(), QSize(64, 48));
    EXPECT_FALSE(form.changed());

    // Save as, into another folder: the same bytes beside the new file, the old one stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("neu")));
    saved(QStringLiteral("neu/Y.kvd"));
    EXPECT_EQ(bytesOf(path(QStringLiteral("neu/Y.jpg"))), original) << "written as loaded, not encoded again";
    EXPECT_EQ(bytesOf(jpeg), original);
    QFile::remove(path(QStringLiteral("neu/Y.jpg")));

    // A data file without a picture beside it leaves the site plan empty.
    const QString w = path(QStringLiteral("W.kvd"));
    ASSERT_TRUE(QFile::copy(x, w));
    ASSERT_TRUE(AllesLaden(w, nullptr));
    EXPECT_FALSE(form.lageplanVorhanden());

    // A new data set: empty, and no change; saving it over X removes X's picture.
    ASSERT_TRUE(AllesLaden(x, nullptr));
    ASSERT_TRUE(form.lageplanVorhanden());
    DefAlles();
    EXPECT_FALSE(form.lageplanVorhanden());
    EXPECT_FALSE(form.changed());
    saved(QStringLiteral("X.kvd"));
    EXPECT_FALSE(QFileInfo::exists(jpeg));
}

// A picture the JPEG reader cannot read is said; the data file itself loads, and its site plan
// is empty, not the one of the data set before.
TEST_F(SitePlanTest, ADamagedPictureIsSaidAndTheDataFileStillLoads)
{
    const QString good = saved(QStringLiteral("gut.kvd"));
    writeJpeg(path(QStringLiteral("gut.jpg")), QSize(40, 30), Qt::green);
    const QString bad = saved(QStringLiteral("kaputt.kvd"));
    const QString png = saved(QStringLiteral("png.kvd"));
    QByteArray cut = bytesOf(path(QStringLiteral("gut.jpg")));
    cut.truncate(cut.size() / 3);
    struct Row {
        const char* name;
        QByteArray bytes;
        QString dataFile;
    };
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(path(QStringLiteral("bild.png")), "PNG");
    const Row rows[] = {
        {"cut short", cut, bad},
        {"no picture at all", QByteArray("kein Bild"), bad},
        {"a PNG named .jpg", bytesOf(path(QStringLiteral("bild.png"))), png},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(AllesLaden(good, nullptr));
        ASSERT_TRUE(form.lageplanVorhanden());
        const QString jpg = QFileInfo(row.dataFile).path() + u'/' + QFileInfo(row.dataFile).completeBaseName() + QStringLiteral(".jpg");
        writeBytes(jpg, row.bytes);
        ScriptedMessageBoxes boxes;
        boxes.expectText(StringTools::substResourceString(10501, QStringLiteral("{1}"), jpg), MsgBoxAnswer::Ok);
        DatenDateiErgebnis ergebnis = DatenDateiErgebnis::Beschaedigt;
        EXPECT_TRUE(AllesLaden(row.dataFile, nullptr, &ergebnis));
        EXPECT_EQ(ergebnis, DatenDateiErgebnis::Ok);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(DirDaten, row.dataFile);
        EXPECT_FALSE(form.lageplanVorhanden());
        EXPECT_FALSE(form.changed());
    }
}

// A volume that fills while the picture is written: the failure is said, the picture that was
// there stays whole, and no temporary file is left behind.
TEST_F(SitePlanTest, APictureThatCannotBeWrittenWholeIsSaidAndTheOldOneStays)
{
    const QString x = saved(QStringLiteral("X.kvd"));
    QImage noise(320, 240, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int xx = 0; xx < noise.width(); ++xx)
            noise.setPixel(xx, y, random.generate() | 0xff000000u);
    ASSERT_TRUE(noise.save(path(QStringLiteral("X.jpg")), "JPEG", 95));
    ASSERT_TRUE(AllesLaden(x, nullptr));
    ASSERT_GT(form.gespeichert().bytes.size(), 32 * 1024);

    const QString target = path(QStringLiteral("Y.kvd"));
    ASSERT_TRUE(QFile::copy(x, target));
    const QString jpg = path(QStringLiteral("Y.jpg"));
    writeJpeg(jpg, QSize(16, 16), Qt::green);
    const QByteArray old = bytesOf(jpg);
    for (rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(1000), rlim_t(16 * 1024)}) {
        SCOPED_TRACE(int(limit));
        ScriptedMessageBoxes boxes;
        boxes.expectText(StringTools::substResourceString(10502, QStringLiteral("{1}"), jpg), MsgBoxAnswer::Ok);
        {
            kvtest::FileSizeLimit full(limit);
            form.SaveLageplan(target);
        }
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(bytesOf(jpg), old);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4)
        << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
}

// The editor works on a copy: "Abbrechen" drops a newly loaded picture, "Ok" takes it over
// and counts as a change, the close box asks even when nothing changed, "Löschen" then "Ok"
// and a save remove the file.
TEST_F(SitePlanTest, TheEditorTakesAPictureOverOnlyByOk)
{
    const QString x = saved(QStringLiteral("X.kvd"));
    writeJpeg(path(QStringLiteral("X.jpg")), QSize(64, 48), Qt::yellow);
    const QString other = writeJpeg(path(QStringLiteral("anders.jpg")), QSize(300, 200), Qt::cyan);
    ASSERT_TRUE(AllesLaden(x, nullptr));
    const QByteArray stored = form.gespeichert().bytes;

    kvtest::showActive(form);
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FLageplan));
    {
        ScriptedDialogs dialogs;
        choose(dialogs, other);
        planKnopf(form, "BtnLaden")->click();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(form.arbeitskopie().bytes, bytesOf(other));
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("Image"))->pixmap().isNull());
    kvtest::saveScreenshot(&form, QStringLiteral("TFormLageplan"));
    planKnopf(form, "ButtonAbbruch")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.gespeichert().bytes, stored);
    EXPECT_FALSE(form.changed());

    // A file the reader refuses leaves the working copy as it was.
    const QString bad = path(QStringLiteral("kaputt.jpg"));
    writeBytes(bad, QByteArray("kein Bild"));
    kvtest::showActive(form);
    EXPECT_EQ(form.arbeitskopie().bytes, stored) << "each showing starts from the stored picture";
    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        choose(dialogs, bad);
        boxes.expectContaining(QStringLiteral("kein lesbares JPEG-Bild"), MsgBoxAnswer::Ok);
        planKnopf(form, "BtnLaden")->click();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(form.arbeitskopie().bytes, stored);
    {
        ScriptedDialogs dialogs;
        choose(dialogs, other);
        planKnopf(form, "BtnLaden")->click();
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, MsgBoxAnswer::Nein);
        EXPECT_TRUE(form.close());
    }
    EXPECT_EQ(form.gespeichert().bytes, stored) << "no keeps the stored picture";

    kvtest::showActive(form);
    {
        ScriptedDialogs dialogs;
        choose(dialogs, other);
        planKnopf(form, "BtnLaden")->click();
    }
    const int refreshes = editorMain.statusRefreshes;
    planKnopf(form, "ButtonOk")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.gespeichert().bytes, bytesOf(other));
    EXPECT_TRUE(form.changed());
    EXPECT_TRUE(LageplanGeaendert()) << "the main window's change test sees it";
    EXPECT_GT(editorMain.statusRefreshes, refreshes);
    saved(QStringLiteral("X.kvd"));
    EXPECT_FALSE(form.changed());
    EXPECT_EQ(bytesOf(path(QStringLiteral("X.jpg"))), bytesOf(other));

    kvtest::showActive(form);
    planKnopf(form, "BtnLoeschen")->click();
    EXPECT_TRUE(form.lageplanVorhanden()) << "only the working copy is empty";
    planKnopf(form, "ButtonOk")->click();
    EXPECT_FALSE(form.lageplanVorhanden());
    saved(QStringLiteral("X.kvd"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("X.jpg"))));

    // A picker cancelled is no edit: the close asks nothing. Ok with the picture as it was,
    // or the same picture loaded again, is no change of the data set.
    saved(QStringLiteral("X.kvd"));
    kvtest::showActive(form);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenPictureDialog"), [](QDialog& d) { d.reject(); });
        QTest::mouseClick(planKnopf(form, "BtnLaden"), Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    {
        ScriptedMessageBoxes boxes; // any question fails the test
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    kvtest::showActive(form);
    planKnopf(form, "ButtonOk")->click();
    EXPECT_FALSE(form.changed()) << "Ok without a change";
    kvtest::showActive(form);
    {
        ScriptedDialogs dialogs;
        choose(dialogs, other);
        planKnopf(form, "BtnLaden")->click();
    }
    planKnopf(form, "ButtonOk")->click();
    EXPECT_TRUE(form.changed());
    saved(QStringLiteral("X.kvd"));
    kvtest::showActive(form);
    {
        ScriptedDialogs dialogs;
        choose(dialogs, other);
        planKnopf(form, "BtnLaden")->click();
    }
    planKnopf(form, "ButtonOk")->click();
    EXPECT_FALSE(form.changed()) << "the picture it held, loaded again";

    // Clearing closes an open editor without a question and is no change.
    kvtest::showActive(form);
    ClearLageplan();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.changed());
}

// Every copy is a landscape page whose picture fills the rectangle between the headline and
// the info block as far as its own proportions allow, centred in it; the footers count the
// copies.
TEST_F(SitePlanTest, EachCopyPrintsThePictureInItsProportionsCentredInItsRectangle)
{
    const QString x = saved(QStringLiteral("X.kvd"));
    writeJpeg(path(QStringLiteral("X.jpg")), QSize(120, 400), QColor(230, 40, 40)); // portrait
    ASSERT_TRUE(AllesLaden(x, nullptr));
    form.SetKopieen(false, 2);

    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    form.Drucken(static_cast<IPrinter&>(printer));
    ASSERT_EQ(printer.pages().size(), 2u);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const auto pictures = kvtest::ofKind(printer, page, kvtest::DrawOp::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].pictureSize, QSize(120, 400));
        EXPECT_TRUE(printer.findText(page, LoadStr(10500)));
        const QString footer = LoadStr(1803) + QString::number(page + 1) + LoadStr(1804) + QStringLiteral("2");
        EXPECT_TRUE(printer.texts(page).join(u'|').contains(footer)) << printer.texts(page).join(u'|').toStdString();
    }
    // The page frame's margin, as the printout got it.
    kvtest::TRecordingPrinter scratch = kvtest::TRecordingPrinter::a4(true);
    int PRand = 0, PStartX = 0, PStartY = 0;
    MaskeDrucken(scratch, QRect(), QString(), PRand, PStartX, PStartY);
    const int q = PRand / 4;
    const int W = printer.pageWidth();
    const int H = printer.pageHeight();
    const QRect rahmen(QPoint(PRand + q, int(H * 0.076) + q), QPoint(W - PRand - q - 1, int(H * 0.651) - q - 1));
    const QRect r = kvtest::ofKind(printer, 0, kvtest::DrawOp::Picture)[0].rect;
    // The portrait picture takes the frame's whole height, a width of its own proportion, and
    // stands in the middle.
    EXPECT_EQ(r.top(), rahmen.top());
    EXPECT_EQ(r.bottom(), rahmen.bottom());
    EXPECT_NEAR(double(r.width()) / r.height(), 120.0 / 400.0, 0.01);
    EXPECT_NEAR(r.center().x(), rahmen.center().x(), 1);
    // A wide picture takes the frame's whole width instead.
    const QRect breit = TFormLageplan::eingepasst(QSize(4000, 100), rahmen);
    EXPECT_EQ(breit.left(), rahmen.left());
    EXPECT_EQ(breit.width(), rahmen.width());
    EXPECT_NEAR(breit.center().y(), rahmen.center().y(), 1);

    // The real job: landscape PDF pages, the picture filling its own rectangle to the edges.
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    const QString pdf = path(QStringLiteral("Lageplan.pdf"));
    QPdfWriter writer(pdf);
    form.SetKopieen(false, 1);
    ASSERT_TRUE(form.Drucken(writer));
    EXPECT_EQ(kvtest::pdfPageCount(pdf), 1);
    EXPECT_TRUE(kvtest::pdfText(pdf).contains(LoadStr(10500)));
    const QString png = kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("Lageplan_Druck"), 50);
    ASSERT_FALSE(png.isEmpty());
    const QImage page(png);
    ASSERT_GT(page.width(), page.height()) << "landscape";
    // The rectangle at 50 dpi: inside it the picture's red, just outside it the white page.
    const double f = 50.0 / kPrintResolution;
    const QRect inPage(int(r.left() * f), int(r.top() * f), int(r.width() * f), int(r.height() * f));
    // The picture's dark frame lies on the rectangle's edges, its red fills the middle.
    auto red = [](QColor c) { return c.red() > 180 && c.green() < 110 && c.blue() < 110; };
    auto frame = [](QColor c) { return c.blue() > 90 && c.red() < 110 && c.green() < 110; };
    for (QPoint p : {inPage.topLeft() + QPoint(1, 1), inPage.topRight() + QPoint(-1, 1),
                     inPage.bottomLeft() + QPoint(1, -1), inPage.bottomRight() + QPoint(-1, -1)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        // The narrow picture's frame is thinner than a pixel here: ink, not the white page.
        EXPECT_TRUE(frame(page.pixelColor(p)) || page.pixelColor(p).red() < 230) << page.pixelColor(p).name().toStdString();
    }
    EXPECT_TRUE(red(page.pixelColor(inPage.center())));
    EXPECT_TRUE(red(page.pixelColor(inPage.left() + inPage.width() / 10, inPage.center().y())));
    EXPECT_TRUE(red(page.pixelColor(inPage.center().x(), inPage.bottom() - inPage.height() / 10)));
    EXPECT_EQ(page.pixelColor(inPage.center().x(), inPage.top() - 3), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(inPage.center().x(), inPage.bottom() + 3), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(inPage.left() - 3, inPage.center().y()), QColor(Qt::white)) << "not stretched";
    EXPECT_EQ(page.pixelColor(inPage.right() + 3, inPage.center().y()), QColor(Qt::white)) << "not stretched";
}

// The window opens with a visible focus, on a control where Space closes nothing.
TEST_F(SitePlanTest, TheFocusCanBeSeenFromTheFirstShowing)
{
    const kvtest::FirstFocus focus = kvtest::firstFocus(form, QStringLiteral("TFormLageplan_Fokus"));
    ASSERT_TRUE(focus.control) << "a control of the window has the focus";
    EXPECT_TRUE(focus.seen) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.closes()) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.screenshot.isEmpty());
}
