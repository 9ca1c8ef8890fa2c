// Feeds bytes to the print-data file reader (".kvr") from memory: the decoding with its
// preamble, the line split and, for what loads, the import of its lines as a printout.
//
// Run: printdata_fuzz -max_total_time=600 -timeout=5 corpus/

#include "FuzzSetup.h"

#include "platform/CodePage1252.h"
#include "printout/DisplayData.h"
#include "text/MyEncoding.h"

#include <QBuffer>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    static QByteArray bytes;
    bytes.setRawData(reinterpret_cast<const char*>(data), uint(size));
    for (MyEncoding::Preamble preamble : {MyEncoding::Preamble::Required, MyEncoding::Preamble::Optional}) {
        QStringList lines;
        if (MyEncoding::loadFromBytes(bytes, lines, preamble) != MyEncoding::LoadResult::Ok)
            continue;
        QByteArray text;
        for (const QString& line : lines)
            text += CodePage1252::fromUnicode(line) + "\r\n";
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        DisplayDataList list;
        list.readFromTextStream(&stream);
    }
    return 0;
}
