#include "support/ShippedCodes.h"

namespace kvtest {

QString shippedCodesFile() { return QStringLiteral(KV_SOURCE_DIR "/resources/config/Zugangscodes.ini"); }

// The delivered values; the shipped file keeps all but the fixed user code as hashes only.
QString shippedCode(AccessCodes::Kind kind)
{
    switch (kind) {
    case AccessCodes::Kind::Master: return QStringLiteral("KePoTr");
    case AccessCodes::Kind::FixedUser: return QStringLiteral("qqqqqq");
    case AccessCodes::Kind::Service: return QStringLiteral("861790");
    case AccessCodes::Kind::Unlock: return QStringLiteral("Kimplor");
    case AccessCodes::Kind::Keyword: return QStringLiteral("EtLos");
    }
    return {};
}

} // namespace kvtest
