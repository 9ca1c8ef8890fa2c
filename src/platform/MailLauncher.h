#pragma once
// Starts the user's mail client. The program is run with an argument list, never through a
// shell, so no text of a mail can change what is run. Tests put a recording launcher in.

#include <QString>
#include <QStringList>

class IMailLauncher {
public:
    virtual ~IMailLauncher() = default;
    // Runs the program and answers its exit code; -1 when it could not be started or
    // crashed. 0 only says the client took the message, not that a mail was sent.
    virtual int run(const QString& program, const QStringList& arguments) = 0;
};

// The launcher of the desktop: runs the program and waits for it a while. A client that
// is still running after that has opened its window and is left running on its own.
class TProcessMailLauncher : public IMailLauncher {
public:
    explicit TProcessMailLauncher(int waitMs = 15000) : m_waitMs(waitMs) {}
    int run(const QString& program, const QStringList& arguments) override;

private:
    int m_waitMs;
};

// The launcher in use: the desktop's unless one was installed.
IMailLauncher& mailLauncher();
// Installs a launcher (null: the desktop's again) and returns the one it replaces.
IMailLauncher* setMailLauncher(IMailLauncher* launcher);
