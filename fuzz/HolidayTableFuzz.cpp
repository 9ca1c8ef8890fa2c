// Feeds bytes to the holiday table reader from memory and asks the table what the federal-state
// chooser and the holiday plans ask of it.
//
// Run: holiday_fuzz -max_total_time=600 -timeout=5 corpus/holiday

#include "FuzzSetup.h"

#include "common/XMLSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    static QByteArray bytes;
    bytes.setRawData(reinterpret_cast<const char*>(data), uint(size));
    const TXMLSettings table = TXMLSettings::fromContent(bytes);
    for (const QString& state : table.getAlleBundeslaender()) {
        table.getAlleFeiertagIDs(state, true);
        table.getAlleFeiertagIDs(state, false);
    }
    return 0;
}
