// Feeds bytes to the setup program's INI reader from memory, decoded as the setup decodes its
// files, and walks what it read; the text it writes back must read back to the same sections.
//
// Run: setupini_fuzz -max_total_time=600 -timeout=5 corpus/setupini

#include "IniDocument.h"
#include "platform/CodePage.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static setup::IniDocument ini;
    static setup::IniDocument again;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ini.parse(setup::decodeByBom(bytes));
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            ini.readString(section, key);
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
        }
    }
    again.parse(ini.text());
    if (again.sections().size() != ini.sections().size())
        std::abort();
    return 0;
}
