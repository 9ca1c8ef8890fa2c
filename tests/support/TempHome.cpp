/*
 * Points HOME and the XDG variables at a new temporary folder before each test, through a test
 * event listener.
 */
#include "TempHome.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_home;

void freshHome()
{
    // Replacing the old object also deletes its folder, so the files of one test do not pile up
    // for the next.
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kvtest-XXXXXX"));
    const QByteArray home = g_home->path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
    QDir(g_home->path()).mkpath(QStringLiteral(".config"));
}

class HomeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { freshHome(); }
};

} // namespace

namespace kvtest {

QString tempHome() { return g_home ? g_home->path() : QString(); }

void installTempHomes()
{
    // The first home is made here, for code that runs before any test starts.
    freshHome();
    // The listener list takes ownership.
    testing::UnitTest::GetInstance()->listeners().Append(new HomeListener);
}

} // namespace kvtest
