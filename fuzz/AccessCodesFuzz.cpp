// Feeds bytes to the access-code file reader, which takes its file through the bounded reader;
// every code kind is then compared as the code dialogs compare it. Then the fixed user code is
// set as `--set-code user` sets it: a file it writes must read back with that code, and a file
// it refuses must stay as it was.
//
// Run: accesscodes_fuzz -max_total_time=600 -timeout=5 corpus/accesscodes

#include "FuzzSetup.h"

#include "common/AccessCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    // A fresh name for every run: the INI reader keeps what it read of a file by its name and
    // may miss a change of the same size within its clock's step.
    static unsigned run = 0;
    const QString file = setup.path("codes.ini") + QString::number(run++ % 64);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    f.close();
    AccessCodes::setFileName(file);
    if (AccessCodes::available()) {
        for (AccessCodes::Kind kind : {AccessCodes::Kind::Master, AccessCodes::Kind::FixedUser, AccessCodes::Kind::Service,
                                       AccessCodes::Kind::Unlock, AccessCodes::Kind::Keyword})
            AccessCodes::matches(kind, QStringLiteral("123456"));
        AccessCodes::replaceMasterCode(QStringLiteral("123456"));
    }
    const QString code = QStringLiteral("a;\"@=b");
    if (AccessCodes::setCode(AccessCodes::Kind::FixedUser, code, file, nullptr)) {
        if (!AccessCodes::available() || !AccessCodes::matches(AccessCodes::Kind::FixedUser, code))
            __builtin_trap();
    } else {
        QFile back(file);
        if (back.open(QIODevice::ReadOnly) && back.readAll() != QByteArray(reinterpret_cast<const char*>(data), qint64(size)))
            __builtin_trap();
    }
    return 0;
}
