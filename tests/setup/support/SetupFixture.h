#pragma once
// A run state whose mapped root, registry and temporary folder lie in a fresh folder of the
// test, with the one-second pauses recorded instead of slept, and the helper program at hand.

#include "SetupState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace setuptest {

// Runs the program as it is, as an elevation that was granted.
class DirectBroker : public setup::ElevationBroker {
public:
    bool wrap(QString&, QStringList&) const override { return true; }
};

class RefusingBroker : public setup::ElevationBroker {
public:
    bool wrap(QString&, QStringList&) const override { return false; }
};

class SetupFixture : public ::testing::Test {
protected:
    SetupFixture();

    // Host path of a Windows path below the test's root.
    QString host(const QString& windowsPath) const;
    void writeFile(const QString& windowsPath, const QByteArray& bytes = "x");
    // Copies the helper program to the Windows path (its file name is its role).
    QString installHelper(const QString& windowsPath);
    // The lines the helper programs logged, each "name\targ\targ…".
    QStringList helperLog() const;
    void setSetupParameters(const QString& parameters);
    // Starts the helper program copied to the Windows path; it runs until someone ends it.
    void startKeptRunning(class QProcess& program, const QString& windowsPath);
    // The records of one list of the uninstall data, in key order.
    QStringList uninstallRecords(const char* section) const;

    QTemporaryDir m_root;
    setup::SetupState state;
    std::vector<int> sleeps;
    QString m_helperLog;
};

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();

private:
    const char* m_name;
    QByteArray m_before;
    bool m_had;
};

} // namespace setuptest
