// Ending the program while a window holds work not yet saved: the printout capture with lines
// received, the raw print data, a changed receiver configuration. "Beenden" and the main
// window's close box ask each window its own question; a way back in any keeps the program
// running with the work where it was.

#include "AppFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/HauptLifecycle.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "model/DataSet.h"
#include "printout/DisplayData.h"
#include "printout/FDisplayPrint.h"
#include "printout/FDisplayPrintOutput.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

enum class EndeWeg { CloseBox, Beenden };

const QString kMitschriftVerwerfen = QStringLiteral("Mitschrift verwerfen");

class ProgramEndTest : public kvtest::MainWindowTest, public ::testing::WithParamInterface<EndeWeg> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(showProgram(forms));
        DefAlles();
        FormHaupt->SetData();
        FormHaupt->PutPufferAlles();
        previous = HauptLifecycle::setTerminator([this] { ++ended; });
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        HauptLifecycle::setTerminator(previous);
        Ende = false;
        forms.reset();
        MainWindowTest::TearDown();
    }

    // Ends the program the test's way; whether it ended.
    bool beenden()
    {
        const int vorher = ended;
        if (GetParam() == EndeWeg::CloseBox)
            FormHaupt->close();
        else
            FormHaupt->MBeendenClick();
        return ended > vorher;
    }

    // The capture window, opened as its menu entry opens it, with lines received as the
    // printout line hands them over.
    TFormDisplayPrint* captureMitZeilen(int zeilen)
    {
        FormHaupt->FDruckIstClick();
        auto* capture = dynamic_cast<TFormDisplayPrint*>(EO::existingWindow(EO::FDruckIst));
        if (!capture || !capture->isVisible())
            return nullptr;
        QString gruppen = QStringLiteral("Gruppe");
        for (int g = 1; g <= 24; ++g)
            gruppen += QString::asprintf(" %02d", g);
        capture->analyseDataLine(QStringLiteral("        Seite 1"));
        capture->analyseDataLine(QStringLiteral("        I Ist Phasenplan"));
        capture->analyseDataLine(gruppen);
        for (int i = 3; i < zeilen; ++i)
            capture->analyseDataLine(QString::asprintf(" P1 %03d", 1 + i % 90) + QStringLiteral("  R").repeated(24));
        capture->UpdateDataAsync();
        return capture;
    }

    std::unique_ptr<TProgramForms> forms;
    HauptLifecycle::Terminator previous;
    QTemporaryDir folder;
    int ended = 0;
};

void speichernAbbrechen(ScriptedDialogs& dialoge)
{
    dialoge.expect(QStringLiteral("SaveDialog"), [](QDialog& d) { d.reject(); });
}

// With a capture holding lines the end brings the save dialog; cancelled, the discard
// question follows, and "Nein" keeps the program, the window and every line. Saved, the
// program ends and the file holds the recording.
TEST_P(ProgramEndTest, ACaptureHoldingLinesIsSavedOrKeptBeforeTheEnd)
{
    TFormDisplayPrint* capture = captureMitZeilen(350);
    ASSERT_NE(capture, nullptr);
    const qsizetype zeilen = capture->displayDataList()->size();
    ASSERT_GT(zeilen, 300);
    {
        ScriptedDialogs dialoge;
        speichernAbbrechen(dialoge);
        ScriptedMessageBoxes boxen;
        boxen.expectContaining(kMitschriftVerwerfen, Nein);
        EXPECT_FALSE(beenden()) << "the program ended with the recording unsaved";
        EXPECT_EQ(dialoge.pending(), 0) << "no save dialog";
        EXPECT_EQ(boxen.pending(), 0) << "no discard question";
    }
    EXPECT_TRUE(FormHaupt->isVisible());
    EXPECT_TRUE(capture->isVisible());
    EXPECT_EQ(capture->displayDataList()->size(), zeilen);
    EXPECT_FALSE(Ende);

    const QString datei = QDir(folder.path()).filePath(QStringLiteral("mitschrift.txt"));
    {
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("SaveDialog"), [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(datei);
            d.accept();
        });
        EXPECT_TRUE(beenden());
        EXPECT_EQ(dialoge.pending(), 0);
    }
    EXPECT_TRUE(QFileInfo(datei).size() > 0) << "the recording was not written";
}

// Discarding is the user's word: "Ja" to the discard question ends the program.
TEST_P(ProgramEndTest, ACaptureTheUserDiscardsEndsTheProgram)
{
    TFormDisplayPrint* capture = captureMitZeilen(10);
    ASSERT_NE(capture, nullptr);
    ScriptedDialogs dialoge;
    speichernAbbrechen(dialoge);
    ScriptedMessageBoxes boxen;
    boxen.expectContaining(kMitschriftVerwerfen, Ja);
    EXPECT_TRUE(beenden());
    EXPECT_EQ(boxen.pending(), 0);
}

// The raw print data ask whether to save first: "Abbrechen", and a save dialog cancelled
// after "Ja", keep the program and the lines; "Nein" ends it.
TEST_P(ProgramEndTest, TheRawPrintDataAreKeptByAbbrechen)
{
    FormHaupt->FDisplayPrintClick();
    auto* roh = dynamic_cast<TFormDisplayPrintOutput*>(EO::existingWindow(EO::FDisplayPrint));
    ASSERT_NE(roh, nullptr);
    ASSERT_TRUE(roh->isVisible());
    for (int i = 0; i < 20; ++i)
        roh->AddData(QStringLiteral("Zeile %1").arg(i));
    ASSERT_TRUE(roh->modified());
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(9701, Abbrechen);
        EXPECT_FALSE(beenden());
        EXPECT_EQ(boxen.pending(), 0) << "the raw window was not asked";
    }
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(9701, Ja);
        ScriptedDialogs dialoge;
        speichernAbbrechen(dialoge);
        EXPECT_FALSE(beenden());
        EXPECT_EQ(dialoge.pending(), 0);
    }
    EXPECT_TRUE(roh->isVisible());
    EXPECT_TRUE(roh->modified());
    EXPECT_FALSE(Ende);
    ScriptedMessageBoxes boxen;
    boxen.expect(9701, Nein);
    EXPECT_TRUE(beenden());
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEndTest, ::testing::Values(EndeWeg::CloseBox, EndeWeg::Beenden),
                         [](const ::testing::TestParamInfo<EndeWeg>& info) {
                             return info.param == EndeWeg::CloseBox ? "CloseBox" : "Beenden";
                         });

} // namespace
