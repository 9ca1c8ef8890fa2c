// Feeds bytes to the setup program's reader of licence texts in RTF: the test whether a file
// is one, and its paragraphs. Any bytes give paragraphs; none may run away or read past the
// text.
//
// Run: rtf_fuzz -max_total_time=600 -timeout=5 corpus/rtf

#include "RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    setup::LooksLikeRtf(bytes);
    setup::RtfParagraphs(bytes);
    return 0;
}
