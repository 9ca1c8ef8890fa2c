// Feeds bytes to the transcript reader (".kvm") and to the import of a printout stored as
// plain text. A transcript either loads or is reported damaged; neither may run away or read
// past its bytes.
//
// Run: transcript_fuzz -max_total_time=600 -timeout=5 corpus/

#include "FuzzSetup.h"

#include "printout/DisplayData.h"
#include "printout/TranscriptStream.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        DisplayDataList list;
        try {
            list.readFromStream(&stream);
        } catch (const ETranscriptRead&) {
            // A transcript that ends inside its creation time is refused by its caller.
        }
    }
    {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        DisplayDataList list;
        list.readFromTextStream(&stream);
    }
    return 0;
}
