#pragma once
// The command line of the setup program: switches given by whoever starts it, and the
// options the package fixes in [Setup] SetupParameters.

#include <QString>
#include <QStringList>

namespace setup {

struct SetupState;

// Splits a command line by the Windows rules: blanks separate, double quotes group, 2n
// backslashes before a quote give n and the quote groups, 2n+1 give n and a literal quote,
// "" inside a quoted part is a literal quote; the program name (argument 0) ends at its
// closing quote without any backslash rule.
QStringList SplitCommandLine(const QString& commandLine);
// One argument quoted so that SplitCommandLine gives it back unchanged.
QString QuoteArgument(const QString& argument);
// Arguments 1 and on, quoted and joined: the parameter text for a program to be started.
QString JoinArguments(const QStringList& arguments);

// 1-based position of the first argument equal to the switch in any letter case; 0 when absent.
int FindSwitch(const SetupState& state, const QString& name);
// The argument after the switch; empty when the switch is absent or the last argument.
QString SwitchValue(const SetupState& state, const QString& name);
bool HasSetupOption(const SetupState& state, const QString& name);
inline bool HasSetupOption(const SetupState& state, const char* name)
{
    return HasSetupOption(state, QString::fromLatin1(name));
}
QString RebuildCommandLine(const SetupState& state);

// Every switch and every option the engine knows.
const QStringList& KnownSwitches();
const QStringList& KnownSetupOptions();

} // namespace setup
