// Feeds bytes to the signal-safety test protocol reader (".kvs"): with and without the
// preamble, since the reader takes files of either kind. A protocol loads or raises its one
// exception; nothing else may happen.
//
// Run: safety_fuzz -max_total_time=600 -timeout=5 corpus/

#include "FuzzSetup.h"

#include "model/AuswertungData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    static AuswertungDataVector protocol;
    try {
        protocol.LoadFromBytes(bytes, QStringLiteral("s.kvs"));
    } catch (const EAuswertungDatei&) {
    }
    return 0;
}
