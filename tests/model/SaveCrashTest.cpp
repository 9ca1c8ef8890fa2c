// A save killed at any moment: a child process saves two different data sets with their
// comments in turn and is killed with SIGKILL at random moments. After every kill the data file
// and the comment file are each whole, one of the two versions, and of the same version, except
// when the kill fell in the instant between the comment's rename and the data file's; the child
// marks that stretch, so any other mixed pair fails.
//
// KV_SAVE_KILLS sets the number of kills (100 unless given).

#include "model/CommentFile.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/QuietDataSetHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SavedVersion {
    char letter;
    QByteArray comment;
    QByteArray data;
};

void prepareVersion(const SavedVersion& v)
{
    DefAlles();
    std::memset(SigGrpStamm[0].Bezeichnung, 0, sizeof SigGrpStamm[0].Bezeichnung);
    SigGrpStamm[0].Bezeichnung[0] = int8_t(v.letter);
}

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Saves the versions in turn for ever; before the renames of each save it appends the
// version's letter to the log, after the save a '.'.
[[noreturn]] void saveForEver(const QString& data, const QString& comment, const SavedVersion (&versions)[2], int log)
{
    for (unsigned round = 0;; ++round) {
        const SavedVersion& v = versions[round % 2];
        prepareVersion(v);
        const PaarErgebnis result = AllesSpeichernMitKommentar(data, comment, v.comment, [&] {
            if (::write(log, &v.letter, 1) != 1)
                ::_exit(3);
        });
        if (result != PaarErgebnis::Ganz || ::write(log, ".", 1) != 1)
            ::_exit(2);
    }
}

TEST(SaveCrash, AKilledSaveLeavesWholeFilesOfOneVersion)
{
    QuietDataSetHost host;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.filePath(QStringLiteral("kill.kvd"));
    const QString comment = dir.filePath(QStringLiteral("kill.txt"));
    const QString logFile = dir.filePath(QStringLiteral("log"));

    // Comments of some size, so that writing them takes a share of each save.
    SavedVersion versions[2] = {{'A', KommentarBytes(QStringList(2000, QStringLiteral("Version A des Kommentars"))), {}},
                           {'B', KommentarBytes(QStringList(2000, QStringLiteral("Version B"))), {}}};
    QElapsedTimer clock;
    clock.start();
    for (SavedVersion& v : versions) {
        prepareVersion(v);
        ASSERT_EQ(AllesSpeichernMitKommentar(data, comment, v.comment), PaarErgebnis::Ganz);
        v.data = contentOf(data);
        ASSERT_EQ(contentOf(comment), v.comment);
    }
    ASSERT_NE(versions[0].data, versions[1].data);
    // The kills fall anywhere in a stretch a little longer than one save after the child's
    // start, so each round ends in the child's first or second save.
    const qint64 saveMicros = std::max<qint64>(clock.nsecsElapsed() / 2000, 1000);

    const int kills = qEnvironmentVariableIsSet("KV_SAVE_KILLS") ? qEnvironmentVariableIntValue("KV_SAVE_KILLS") : 100;
    std::mt19937 random(20261217);
    std::uniform_int_distribution<qint64> delay(0, saveMicros * 3 / 2);
    int same = 0;
    int betweenRenames = 0;
    int leftTemporary = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(round);
        const int log = ::open(QFile::encodeName(logFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(log, 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForEver(data, comment, versions, log);
        ::close(log);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself: " << status;

        const QByteArray d = contentOf(data);
        const QByteArray c = contentOf(comment);
        const int dv = d == versions[0].data ? 0 : d == versions[1].data ? 1 : -1;
        const int cv = c == versions[0].comment ? 0 : c == versions[1].comment ? 1 : -1;
        ASSERT_GE(dv, 0) << "the data file is cut or of no version";
        ASSERT_GE(cv, 0) << "the comment file is cut or of no version";
        if (dv == cv) {
            ++same;
        } else {
            const QByteArray marks = contentOf(logFile);
            ASSERT_TRUE(!marks.isEmpty() && marks.back() == versions[cv].letter)
                << "a new comment beside an old data file outside the renames; log ends "
                << marks.right(4).toStdString();
            ++betweenRenames;
            // The next round starts from a pair of one version again.
            prepareVersion(versions[0]);
            ASSERT_EQ(AllesSpeichernMitKommentar(data, comment, versions[0].comment), PaarErgebnis::Ganz);
        }
        // What a kill leaves besides the two files is a temporary file, never a target.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name.startsWith(u'.')) {
                ++leftTemporary;
                QFile::remove(dir.filePath(name));
            }
        }
    }
    EXPECT_EQ(same + betweenRenames, kills);
    std::cout << "kills " << kills << ": pair of one version " << same << ", between the renames "
              << betweenRenames << ", temporary files left " << leftTemporary << std::endl;
}

} // namespace
