// A logout or a shutdown ends the program with SIGTERM or SIGHUP: the changed data set is kept
// in a recovery file beside the settings, never over the user's file, offered at the next
// start and restored as it would have been saved; an unchanged set and a normal end leave no
// recovery file.

#include "AppFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/ProgramForms.h"
#include "app/Wiederherstellung.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "model/DataFile.h"
#include "model/SignalPrograms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

QByteArray inhalt(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WiederherstellungTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        vorher = Wiederherstellung::setBeenden([this] { ++beendet; });
        Wiederherstellung::entfernen();
        starten();
    }
    void TearDown() override
    {
        forms.reset();
        Wiederherstellung::entfernen();
        Wiederherstellung::setBeenden(vorher);
        MainWindowTest::TearDown();
    }
    // The program as main() builds it, shown, its queued start work done.
    void starten()
    {
        forms.reset();
        showProgram(forms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The end a logout sends, taken by the program in its event loop.
    void sitzungsende(int signal)
    {
        const int vorherBeendet = beendet;
        std::raise(signal);
        for (int i = 0; i < 100 && beendet == vorherBeendet; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(beendet, vorherBeendet + 1) << "the program ends";
    }
    // A set saved in its file, then changed and taken over, not saved.
    QString geaendert(const QString& name)
    {
        const QString datei = ordner.filePath(name);
        EXPECT_TRUE(AllesSpeichern(datei));
        FormHaupt->PutPufferAlles();
        EXPECT_FALSE(FormHaupt->AndersAlles());
        PD[0].umlaufzeit = 77;
        PD[0].gruenvon1[0] = 3;
        PD[0].gruenbis1[0] = 33;
        EXPECT_TRUE(FormHaupt->AndersAlles());
        return datei;
    }

    QTemporaryDir ordner;
    std::unique_ptr<TProgramForms> forms;
    std::function<void()> vorher;
    int beendet = 0;
};

TEST_F(WiederherstellungTest, ASessionEndKeepsTheChangedSetAndTheNextStartRestoresIt)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        starten();
        const QString datei = geaendert(QStringLiteral("kreuzung%1.kvd").arg(signal));
        const QByteArray gespeichert = inhalt(datei);
        sitzungsende(signal);
        ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei())) << "the changed set is kept";
        EXPECT_EQ(inhalt(datei), gespeichert) << "the user's file is not written";
        // What a save would have written then.
        const QString soGespeichert = ordner.filePath(QStringLiteral("so.kvd"));
        ASSERT_TRUE(AllesSpeichern(soGespeichert));

        // The next start offers it; Ja brings the set back as a change of the same file.
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(datei, MsgBoxAnswer::Ja);
        // Read back as a load reads a file: the whole check's list follows.
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormFehlerliste"), [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
        starten();
        EXPECT_EQ(boxes.pending(), 0) << "the recovery is offered";
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(PD[0].umlaufzeit, 77);
        EXPECT_EQ(DirDaten, datei) << "the set belongs to its file again";
        EXPECT_TRUE(FormHaupt->AndersAlles()) << "and is a change to be saved";
        EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));
        const QString danach = ordner.filePath(QStringLiteral("danach.kvd"));
        ASSERT_TRUE(AllesSpeichern(danach));
        EXPECT_EQ(inhalt(danach), inhalt(soGespeichert)) << "restored byte for byte";
    }
}

TEST_F(WiederherstellungTest, NeinDropsTheRecoveryAndNothingIsKeptWithoutAChangeOrAfterANormalEnd)
{
    geaendert(QStringLiteral("a.kvd"));
    sitzungsende(SIGTERM);
    ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei()));
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(ordner.filePath(QStringLiteral("a.kvd")), MsgBoxAnswer::Nein);
        starten();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_NE(PD[0].umlaufzeit, 77) << "dropped";
    EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));

    // Nothing changed: nothing to keep, and none asked at the next start.
    sitzungsende(SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));

    // A normal end leaves none behind.
    geaendert(QStringLiteral("b.kvd"));
    sitzungsende(SIGTERM);
    ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei()));
    EXPECT_TRUE(FormHaupt->BevorBeenden());
    EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));
}

} // namespace
