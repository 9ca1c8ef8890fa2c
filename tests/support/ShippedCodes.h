#pragma once
// The access codes the installation is delivered with, read from the shipped codes file, so
// no test writes a code into its source.

#include "common/AccessCodes.h"

#include <QString>

namespace kvtest {

// The shipped codes file.
QString shippedCodesFile();
// The code of that kind in the shipped file; the test fails when it has none.
QString shippedCode(AccessCodes::Kind kind);

} // namespace kvtest
