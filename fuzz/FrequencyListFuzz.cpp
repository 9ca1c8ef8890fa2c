// Feeds bytes to the reader of the public-transport receiver's frequency list from memory, in
// each of its encodings, and checks every entry as the list window does.
//
// Run: frequency_fuzz -max_total_time=600 -timeout=5 corpus/frequency

#include "FuzzSetup.h"

#include "model/OEPNVFrequenzDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    static QByteArray bytes;
    bytes.setRawData(reinterpret_cast<const char*>(data), uint(size));
    bool gelesen = false;
    const OEPNVFrequenzen::Liste liste = OEPNVFrequenzen::lesenAusBytes(bytes, &gelesen);
    for (const QString& e : liste.eintraege) {
        OEPNVFrequenzen::istFrequenz(e);
        OEPNVFrequenzen::mhzImBereich(e.left(3));
    }
    return 0;
}
