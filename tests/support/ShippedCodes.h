#pragma once
// The access codes the installation is delivered with. The shipped codes file keeps the four
// compared ones as hashes, so the tests alone hold them as they are typed; nothing of the
// tests goes into the package.

#include "common/AccessCodes.h"

#include <QString>

namespace kvtest {

// The shipped codes file.
QString shippedCodesFile();
// The delivered code of that kind, as a user types it.
QString shippedCode(AccessCodes::Kind kind);

} // namespace kvtest
