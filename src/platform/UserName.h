#pragma once
// The logon name of the user running the program.

#include <QString>

namespace UserName {

// $USER, else the account database's entry of the effective user; empty when neither
// knows a name.
QString current();

} // namespace UserName
