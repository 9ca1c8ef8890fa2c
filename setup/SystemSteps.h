#pragma once
// The [Registry], [INI] and [Environments] steps of the installation, each entry changing
// the system through the platform layers and recording what the uninstaller undoes.

#include <QString>

namespace setup {

struct SetupState;

// False only when the user chose not to go on after a failure; the list then stops.
bool ApplyRegistryEntry(SetupState& state, const QString& entry);
void ApplyIniEntry(SetupState& state, const QString& entry);
void ApplyEnvironmentEntry(SetupState& state, const QString& entry);

// The bytes of "0A 1B FF" or "0a,1b,ff": pairs with one separator each, at most 4096; false
// for a pair that is no hexadecimal byte.
bool ParseBinaryData(const QString& text, QByteArray* bytes);

} // namespace setup
