// Comparing two data files from the main window: equal and unequal files, and no verdict when
// a dialog is cancelled or a file cannot be read; the data set in memory stays as it was.

#include "OpenerFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::OpenerTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

using namespace MsgBoxAnswer;

class VergleichTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        DirDatenStandard = dir.path();
        std::memset(&D1, 0, sizeof D1);
        std::memset(&D2, 0, sizeof D2);
    }

    // The live data set as a file, then the live set put back to the defaults.
    QString save(const QString& name, void (*edit)() = nullptr)
    {
        DefAlles();
        AD.phasenzahl = 4;
        if (edit)
            edit();
        const QString path = dir.filePath(name);
        EXPECT_TRUE(AllesSpeichern(path));
        DefAlles();
        return path;
    }

    // The open dialog as the user works it: it must carry the title, then the file is chosen
    // (or the dialog cancelled when the path is empty).
    static ScriptedDialogs::Action pick(int titleId, const QString& path)
    {
        return [titleId, path](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), LoadStr(titleId));
            auto& dialog = static_cast<QFileDialog&>(d);
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(path);
            d.accept(); // the file dialog's own accept, which takes the chosen file

        };
    }

    int compare(const QString& first, const QString& second, std::vector<int> verdict)
    {
        ScriptedMessageBoxes boxes;
        for (int text : verdict)
            boxes.expect(text, Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, first));
        if (!first.isEmpty())
            dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11804, second));
        const int result = main->DateiVergleich();
        EXPECT_EQ(dialogs.pending(), 0);
        shown = boxes.shown();
        return result;
    }

    QTemporaryDir dir;
    std::vector<ScriptedMessageBoxes::Shown> shown;
};

} // namespace

TEST_F(VergleichTest, EqualFilesAndFilesThatDifferInWhatTheControllerRuns)
{
    const QString a = save(QStringLiteral("a.kvd"));
    const QString otherType = save(QStringLiteral("typ.kvd"), [] {
        AGD.ATyp = 7;
        PD[6].umlaufzeit = 90;
    });
    const QString otherSite = save(QStringLiteral("ort.kvd"), [] { PutString32(QStringLiteral("Marktplatz"), AD.standort1); });

    // The user's data set, its caption and its change state are not touched.
    PutString32(QStringLiteral("In Arbeit"), AD.standort1);
    ProgCaption = QStringLiteral("In Arbeit");
    main->SetCaption();
    main->PutPufferAlles();
    const QString caption = main->windowTitle();

    EXPECT_EQ(compare(a, a, {11805}), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, LoadStr(1001));
    EXPECT_EQ(shown[0].flags, 64);

    EXPECT_EQ(compare(a, otherType, {11805}), 0) << "type, firmware and program 7 do not count";

    EXPECT_GT(compare(a, otherSite, {11806}), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, LoadStr(1004));
    EXPECT_EQ(shown[0].flags, 16);

    EXPECT_EQ(GetString32(AD.standort1).trimmed(), QStringLiteral("In Arbeit"));
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_FALSE(main->AndersAlles());
}

TEST_F(VergleichTest, NoVerdictWithoutBothFiles)
{
    const QString a = save(QStringLiteral("a.kvd"), [] { PutString32(QStringLiteral("Erste"), AD.standort1); });
    const QString b = save(QStringLiteral("b.kvd"));
    QFile damaged(dir.filePath(QStringLiteral("kaputt.kvd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(200, 'x'));
    damaged.close();

    // Both dialogs cancelled before any comparison: two empty records would look equal.
    EXPECT_EQ(compare(QString(), QString(), {}), -1);
    EXPECT_TRUE(shown.empty());

    EXPECT_EQ(compare(a, QString(), {}), -1) << "second dialog cancelled";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(GetString32(D1.AD.standort1).trimmed(), QStringLiteral("Erste"));

    // A file that cannot be read is said, and its record keeps what it held.
    const QString fehler = StringTools::substResourceString(7301, QStringLiteral("{1}"), damaged.fileName());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(fehler, Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, b))
            .expect(QStringLiteral("OpenDialogDaten"), pick(11804, damaged.fileName()));
        EXPECT_EQ(main->DateiVergleich(), -1);
    }
    EXPECT_EQ(D2.AD.phasenzahl, 0) << "the damaged file left its record alone";
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(fehler, Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, damaged.fileName()));
        EXPECT_EQ(main->DateiVergleich(), -1) << "no second file asked for";
    }
    EXPECT_EQ(GetString32(D1.AD.standort1).trimmed(), QString()) << "b.kvd, read before";
}

TEST_F(VergleichTest, AShiftClickOnTheSiteLabelStartsIt)
{
    const QString a = save(QStringLiteral("a.kvd"));
    QTest::mouseClick(main->LabelStandort, Qt::LeftButton);

    ScriptedMessageBoxes boxes;
    boxes.expect(11805, Ok);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, a))
        .expect(QStringLiteral("OpenDialogDaten"), pick(11804, a));
    QTest::mouseClick(main->LabelStandort, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.pending(), 0);
}
