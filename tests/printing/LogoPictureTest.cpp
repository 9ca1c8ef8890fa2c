// The logo kept as an enhanced metafile: its framing is checked before the converter sees it,
// the drawing fills its rectangle without keeping its proportions, a logo file is read only
// when it is a regular file of a logo's size, and the printout carries it as vectors.

#include "PrintFixture.h"

#include "common/AppGlobals.h"
#include "printing/InfoBlock.h"
#include "printing/LogoPicture.h"
#include "printing/Metafile.h"
#include "printing/Printer.h"

#include "support/MetafileWriter.h"
#include "support/SampleLogo.h"
#include "support/PdfTools.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kvtest::DrawOp;
using kvtest::MetafileWriter;
using kvtest::ofKind;
using kvtest::TRecordingPrinter;

namespace {

using Framing = Metafile::Framing;

class LogoPictureTest : public kvtest::PrintTest {
protected:
    static QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = kvtest::tempHome() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(LogoPictureTest, AMetafileBecomesADrawingThatFillsItsRectangle)
{
    const QByteArray bytes = kvtest::sampleLogo().bytes();
    qsizetype length = 0;
    ASSERT_EQ(Metafile::checkFraming(bytes, &length), Framing::Ok);
    EXPECT_EQ(length, bytes.size());
    const LogoPicture logo = LogoPicture::fromMetafile(bytes);
    ASSERT_FALSE(logo.isNull());
    ASSERT_NE(logo.drawing(), nullptr);
    EXPECT_TRUE(logo.bitmap().isNull());

    // Much wider than the picture, and then much higher: it follows the box both times.
    for (const QSize size : {QSize(600, 60), QSize(120, 300)}) {
        SCOPED_TRACE(size.width());
        const QImage image = logo.rendered(size, Qt::white);
        ASSERT_EQ(image.size(), size);
        kvtest::expectSampleLogo(image, image.rect());
    }

    // Bytes behind the end record are not the drawing's.
    EXPECT_EQ(Metafile::checkFraming(bytes + QByteArray(12, '\x7f'), &length), Framing::Ok);
    EXPECT_EQ(length, bytes.size());
}

TEST_F(LogoPictureTest, ATextOfGlyphNumbersIsLeftOutAndTheShapesStay)
{
    // The converter would look such a text's font file up through the font library, and end
    // that library's state, which Qt's own texts go on using.
    const QByteArray plain = kvtest::sampleLogo().bytes();
    MetafileWriter glyphs = kvtest::sampleLogo();
    glyphs.text(5, QPoint(10, 20), 20, kvtest::kLogoGreen, QStringLiteral("\x2c\x33"), MetafileWriter::kGlyphIndex);
    const QByteArray bytes = glyphs.bytes();
    EXPECT_EQ(Metafile::toSvg(bytes).count("<svg:text"), Metafile::toSvg(plain).count("<svg:text"));
    const LogoPicture logo = LogoPicture::fromMetafile(bytes);
    ASSERT_FALSE(logo.isNull());
    const QImage image = logo.rendered(QSize(400, 200), Qt::white);
    kvtest::expectSampleLogo(image, image.rect());

    // A text record too short to hold its options is left out the same way.
    MetafileWriter shortText = kvtest::sampleLogo();
    shortText.record(MetafileWriter::ExtTextOutW, QByteArray(40, '\0'));
    EXPECT_FALSE(LogoPicture::fromMetafile(shortText.bytes()).isNull());
}

TEST_F(LogoPictureTest, ADamagedMetafileIsRefusedBeforeTheConverterSeesIt)
{
    const MetafileWriter logo = kvtest::sampleLogo();
    const QByteArray good = logo.bytes();
    // The first record behind the header.
    constexpr qsizetype kFirst = 88;
    auto withSize = [&](qsizetype at, uint32_t size) {
        QByteArray b = good;
        MetafileWriter::putU32(b, at + 4, size);
        return b;
    };
    QByteArray notFirst;
    MetafileWriter::u32(notFirst, MetafileWriter::SetBkMode);
    MetafileWriter::u32(notFirst, 12);
    MetafileWriter::u32(notFirst, 1);
    notFirst += good;
    QByteArray noSignature = good;
    noSignature[41] = 'X';

    const struct {
        const char* name;
        QByteArray bytes;
        Framing framing;
    } cases[] = {
        {"0 bytes", QByteArray(), Framing::NoHeader},
        {"the header cut", good.left(60), Framing::NoHeader},
        {"another record first", notFirst, Framing::NoHeader},
        {"no signature", noSignature, Framing::NoHeader},
        {"cut in the middle", good.left(300), Framing::RecordBeyondEnd},
        {"cut inside a record's type and size", good.left(kFirst + 4), Framing::RecordBeyondEnd},
        {"a record size beyond the file", withSize(kFirst, 0x7ffffff0), Framing::RecordBeyondEnd},
        {"a record size past 4 GB's wrap", withSize(kFirst, 0xfffffffc), Framing::RecordBeyondEnd},
        {"a record size not a multiple of 4", withSize(kFirst, 26), Framing::BadRecordSize},
        {"a record size of 0", withSize(kFirst, 0), Framing::BadRecordSize},
        {"a record size of 4", withSize(kFirst, 4), Framing::BadRecordSize},
        {"a short end record", withSize(good.size() - 20, 12) + QByteArray(8, '\0'), Framing::BadRecordSize},
        {"no end record", logo.bytesWithoutEnd(), Framing::NoEndRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Metafile::checkFraming(c.bytes), c.framing);
        EXPECT_TRUE(Metafile::toSvg(c.bytes).isEmpty());
        EXPECT_TRUE(LogoPicture::fromMetafile(c.bytes).isNull());
    }
}

TEST_F(LogoPictureTest, ALogoFileIsReadWhenItIsARegularFileOfALogosSize)
{
    const QString good = write(QStringLiteral("firma.emf"), kvtest::sampleLogo().bytes());
    EXPECT_NE(LogoPicture::load(good).drawing(), nullptr);

    const QString empty = write(QStringLiteral("leer.emf"), QByteArray());
    EXPECT_TRUE(LogoPicture::load(empty).isNull());

    // Far more than a logo holds (a sparse file: the size is there, the blocks are not).
    const QString large = write(QStringLiteral("gross.emf"), kvtest::sampleLogo().bytes());
    {
        QFile f(large);
        ASSERT_TRUE(f.resize(200LL * 1024 * 1024));
    }
    EXPECT_TRUE(LogoPicture::load(large).isNull());

    // A pipe would wait for a writer for ever: it is refused unopened.
    const QString fifo = kvtest::tempHome() + QStringLiteral("/pipe.emf");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(LogoPicture::load(fifo).isNull());

    // The extension names the kind: a metafile named as a bitmap is no bitmap.
    const QString misnamed = write(QStringLiteral("firma.bmp"), kvtest::sampleLogo().bytes());
    EXPECT_TRUE(LogoPicture::load(misnamed).isNull());
    QImage bitmap(30, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::darkGreen);
    const QString bmp = kvtest::tempHome() + QStringLiteral("/echt.bmp");
    ASSERT_TRUE(bitmap.save(bmp, "BMP"));
    EXPECT_EQ(LogoPicture::load(bmp).bitmap().size(), QSize(30, 20));
}

TEST_F(LogoPictureTest, TheInfoBlockPrintsAMetafileLogoAsVectorsStretchedIntoItsBox)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    const LogoPicture logo = LogoPicture::fromMetafile(kvtest::sampleLogo().bytes());
    ASSERT_FALSE(logo.isNull());
    UserLogo::setSource([logo] { return logo; });
    KeinLogo = 0;
    LogoGeladen = true;
    LogoExt = QStringLiteral(".emf");

    // Where the page frame puts the block on a landscape page.
    TRecordingPrinter recording = TRecordingPrinter::a4(true);
    const int X = int(recording.pageWidth() * 0.071);
    const int Y = int(recording.pageHeight() * 0.651);
    InfoBlock(recording, X, Y);
    const auto pictures = ofKind(recording, 0, DrawOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].drawing) << "the drawing itself goes to the printer, not a bitmap of it";
    const QRect box = pictures[0].rect;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Logo.pdf"));
    {
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        ASSERT_EQ(printer.pageWidth(), recording.pageWidth());
        InfoBlock(printer, X, Y);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfImageCount(file), 0) << "no raster image in the PDF";

    // The page at 150 dots per inch: the box is a quarter of its size in printer dots.
    constexpr int kDpi = 150;
    const QString png = kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("InfoBlockMetafileLogo"), kDpi);
    ASSERT_FALSE(png.isEmpty());
    const QImage page(png);
    const double scale = double(kDpi) / kPrintResolution;
    const QRect shown(int(box.x() * scale), int(box.y() * scale), int(box.width() * scale), int(box.height() * scale));
    kvtest::expectSampleLogo(page, shown);
    EXPECT_FALSE(kvtest::holdsColour(page, shown.translated(0, shown.height() + 4), kvtest::kLogoRed)) << "nothing below the box";
    EXPECT_FALSE(kvtest::holdsColour(page, shown.translated(-shown.width() - 4, 0), kvtest::kLogoRed)) << "nor left of it";
}

} // namespace
