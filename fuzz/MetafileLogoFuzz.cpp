// Feeds bytes to the metafile logo reader from memory: the framing check, the conversion to a
// drawing and one rendering of it into a small image, as the user-data dialog shows a logo.
// A drawing may only come from bytes whose framing holds.
//
// Run: metafile_fuzz -max_total_time=600 -timeout=5 corpus/metafile

#include "FuzzSetup.h"

#include "printing/LogoPicture.h"
#include "printing/Metafile.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

// Texts in a drawing need the font database, which only a GUI application has.
void makeApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (makeApplication(), true);
    static kvfuzz::Setup setup;
    (void)ready;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype length = -1;
    const Metafile::Framing framing = Metafile::checkFraming(bytes, &length);
    if (framing == Metafile::Framing::Ok && (length < 8 || length > bytes.size()))
        std::abort();
    const LogoPicture picture = LogoPicture::fromMetafile(bytes);
    if (picture.isNull())
        return 0;
    if (framing != Metafile::Framing::Ok)
        std::abort();
    const QImage shown = picture.rendered(QSize(100, 70));
    if (shown.size() != QSize(100, 70))
        std::abort();
    return 0;
}
