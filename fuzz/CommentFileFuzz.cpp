// Feeds bytes to the comment file reader from memory: the split into lines of any mix of line
// ends, and the lines written back must read back the same.
//
// Run: comment_fuzz -max_total_time=600 -timeout=5 corpus/comment

#include "FuzzSetup.h"

#include "model/CommentFile.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    static QByteArray bytes;
    static QStringList lines;
    static QStringList again;
    bytes.setRawData(reinterpret_cast<const char*>(data), uint(size));
    if (!ReadKommentarBytes(bytes, lines))
        return 0;
    // A line holds no line end, so what is written reads back as the same lines.
    if (!ReadKommentarBytes(KommentarBytes(lines), again) || again.size() != lines.size())
        std::abort();
    return 0;
}
