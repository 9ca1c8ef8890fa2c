/*
 * Checks how setup entries are read (numbered lists, fields split at "*?", scrambled fields) and
 * how records are numbered, skipped and blanked in the uninstall data. The first tests call the
 * reading functions directly. The fixture tests share one state, in which the update mode, the
 * options in Uninstall and the records already present decide what AppendUninstallRecord does. On
 * an update, filesBase has to be taken from NextRecordNumber once the earlier records are in place
 * and before the first append, because new [Files] numbers start there.
 */
#include "PackageBuilder.h"
#include "SetupFixture.h"

#include "SetupData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace setup;

namespace {

TEST(SetupData, ListReadsKeysZeroToCountMinusOne)
{
    IniDocument doc;
    // The second section is written [Gaps] but asked for as "gaps", so section names have to match
    // in any letter case.
    doc.parse(QStringLiteral("[Files]\n0=a\n1=b\n3=d\n[Gaps]\n1=b\nname=x\n0=\n2=c\n"));
    // Three keys: "0", "1" and "2" are read, "2" is missing and "3" is never read.
    EXPECT_EQ(ReadList(doc, QStringLiteral("Files")), (QStringList{"a", "b"}));
    // Four keys whatever their names; the empty "0" is skipped, "name" counts but is not read.
    EXPECT_EQ(ReadList(doc, QStringLiteral("gaps")), (QStringList{"b", "c"}));
    // A section that does not exist gives an empty list, the same result as one without usable
    // entries.
    EXPECT_TRUE(ReadList(doc, QStringLiteral("Missing")).isEmpty());
}

TEST(SetupData, FieldSplit)
{
    struct Row {
        const char* entry;
        QStringList fields;
    };
    // One separator at the end closes the last field and adds no empty one, so "a*?b*?" has two
    // fields. A second one does count: "a*?b*?*?" gives "a", "b" and "". The empty entry has no
    // fields at all, and "*" or "?" alone is ordinary text.
    const Row rows[] = {
        {"a*?b", {"a", "b"}},
        {"a*?b*?", {"a", "b"}},
        {"a*?*?b", {"a", "", "b"}},
        {"a*?b*?*?", {"a", "b", ""}},
        {"a", {"a"}},
        {"", {}},
        {"1*?2*?3*?4*?5*?", {"1", "2", "3", "4", "5"}},
        {"a*b?c", {"a*b?c"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SplitFields(QString::fromLatin1(row.entry)), row.fields) << row.entry;
}

TEST(SetupData, SensitiveFieldsAreUnscrambledOneByOneAfterTheSplit)
{
    // The samples cover spaces, backslashes, quotes, digits, both letter cases and an empty field
    // in the middle, which has to keep its place in the list.
    const QStringList plain = {"NAME", "C:\\Program Files\\Tool 2\\x.exe", "say \"hello\"", "", "Zz09"};
    for (const QString& field : plain) {
        EXPECT_EQ(DescrambleField(setuptest::ScrambleField(field)), field) << field.toStdString();
        // Scrambling works character for character, so a field keeps its length through the round
        // trip.
        EXPECT_EQ(DescrambleField(setuptest::ScrambleField(field)).size(), field.size());
    }
    SetupState state;
    const QString entry = setuptest::FieldEntry(plain, true);
    // DataSens tells ReadSensitiveFields whether the fields are scrambled; the entry itself
    // carries no mark of it.
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("DataSens"), QStringLiteral("1"));
    // The last field is empty, so it is not counted.
    EXPECT_EQ(ReadSensitiveFields(state, entry), plain.mid(0, 5));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("DataSens"), QStringLiteral("0"));
    EXPECT_EQ(ReadSensitiveFields(state, setuptest::FieldEntry(plain, false)), plain);
    // With DataSens at 0 the scrambled entry is split but not unscrambled, so its fields must
    // differ from the plain ones.
    EXPECT_NE(ReadSensitiveFields(state, entry), plain);
}

class UninstallRecordTest : public setuptest::SetupFixture {
protected:
    // Fills [Files] with count records as an earlier run would have left them: f0 to f(count-2)
    // under their own numbers, then "last" under lastKey. With 42 and 41 the keys run from 0 to 41
    // and the base becomes 42.
    void earlierFiles(int count, int lastKey)
    {
        for (int i = 0; i < count - 1; ++i)
            state.UninstallData.writeString(QStringLiteral("Files"), QString::number(i), QStringLiteral("C:\\App\\f%1").arg(i));
        state.UninstallData.writeString(QStringLiteral("Files"), QString::number(lastKey), QStringLiteral("C:\\App\\last"));
        // Taken after the writes, since the base follows from the records present at this moment.
        state.Uninstall.filesBase = NextRecordNumber(state.UninstallData, QStringLiteral("Files"));
    }
    // Keys come back in the order they stand in the section, which lets the tests cut off the
    // earlier ones with mid().
    QStringList keys(const char* section) const { return state.UninstallData.keys(QString::fromLatin1(section)); }
};

TEST_F(UninstallRecordTest, NumberingWhenFresh)
{
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\a"));
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\a"));
    AppendUninstallRecord(state, QStringLiteral("RegistryValues"), QStringLiteral("v"));
    AppendUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("C:\\App"));
    AppendUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("C:\\App"));
    // Outside update mode there is no duplicate test.
    EXPECT_EQ(keys("Files"), (QStringList{"0", "1"}));
    EXPECT_EQ(keys("RegistryValues"), (QStringList{"0"}));
    EXPECT_EQ(keys("Folders"), (QStringList{"0", "1"}));
    // The counter covers the two [Files] records alone; the appends to the other sections leave it
    // as it is.
    EXPECT_EQ(state.Uninstall.filesCounter, 2);
}

// A path with a line break cut at it would name another file, which the uninstaller would
// remove in its place: it is not recorded, neither in the data nor in the journal, and the
// run is one with errors; the records beside it are kept and the data still saves.
TEST_F(UninstallRecordTest, APathWithALineBreakIsNotRecorded)
{
    QTemporaryDir dir;
    state.JournalFile = dir.filePath(QStringLiteral("run.journal"));
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\a"));
    // Here the break is inside the path, in the next append it is the very last character; both
    // must be refused.
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\a\nb"));
    AppendUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("C:\\App\\x\r"));
    EXPECT_EQ(state.UninstallData.readString(QStringLiteral("Files"), QStringLiteral("0")), QStringLiteral("C:\\App\\a"));
    EXPECT_EQ(keys("Files"), QStringList{"0"});
    // A refused record must not even create its section.
    EXPECT_FALSE(state.UninstallData.hasSection(QStringLiteral("Folders")));
    EXPECT_TRUE(state.ErrorInstall);
    // The log shows the break as a written-out \n, so the message itself stays on one line.
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Not recorded for the uninstall, the path holds a line break: [Files] C:\\App\\a\\nb")))
        << state.LogList.join(u'\n').toStdString();
    QFile journal(state.JournalFile);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // The journal holds one line for each record, section and value parted by a tab, so a break
    // inside a value would split its record in two.
    EXPECT_EQ(journal.readAll(), QByteArray("Files\tC:\\App\\a\n"));
    EXPECT_TRUE(state.UninstallData.save(dir.filePath(QStringLiteral("Uninstall.ini"))));
}

TEST_F(UninstallRecordTest, NumberingOnAnUpdate)
{
    struct Row {
        const char* name;
        int earlier;
        bool duplicateTest;
        // While this is on, the duplicate test is given up from 1000 earlier records upwards.
        bool limit;
        bool exact;
        const char* value;
        QStringList newKeys; // keys written after the earlier records
    };
    // The earlier paths are f0, f1 and so on, so "f3" equals the record under key 3. A new path
    // after 42 records (keys 0 to 41) gets key 42, while a skipped one adds no key. The rows with
    // 999 and 1000 records stand on either side of the limit.
    const Row rows[] = {
        {"continues after the last key", 42, true, true, false, "C:\\App\\new", {"42"}},
        {"skips an earlier record", 42, true, true, false, "C:\\App\\f3", {}},
        {"skips it in any letter case", 42, true, true, false, "c:\\app\\F3", {}},
        {"exact comparison keeps case", 42, true, true, true, "c:\\app\\F3", {"42"}},
        {"no duplicate test", 42, false, true, false, "C:\\App\\f3", {"42"}},
        {"999 earlier records are tested", 999, true, true, false, "C:\\App\\f3", {}},
        {"1000 earlier records are not", 1000, true, true, false, "C:\\App\\f3", {"1000"}},
        {"unless the limit is off", 1000, true, false, false, "C:\\App\\f3", {}},
    };
    for (const Row& row : rows) {
        // Each row starts from empty data and default options, otherwise the counter and base of
        // the row before would shift the expected numbers.
        state.UninstallData.clear();
        state.Uninstall = {};
        state.UpdateMode = true;
        earlierFiles(row.earlier, row.earlier - 1);
        state.Uninstall.duplicateTest = row.duplicateTest;
        state.Uninstall.duplicateLimit = row.limit;
        state.Uninstall.exactComparison = row.exact;
        AppendUninstallRecord(state, QStringLiteral("Files"), QString::fromLatin1(row.value));
        // The earlier records fill the first row.earlier places, so what is left after them was
        // appended by this row.
        EXPECT_EQ(keys("Files").mid(row.earlier), row.newKeys) << row.name;
    }
}

TEST_F(UninstallRecordTest, UpdateNumbersFollowTheBaseAndTheOtherLists)
{
    state.UpdateMode = true;
    // The gaps are deliberate: the next number follows the last key and not the number of records,
    // so [Files] goes on at 42 although it holds two.
    state.UninstallData.parse(QStringLiteral("[Files]\n0=a\n41=b\n[Folders]\n0=x\n7=y\n[INIValues]\n0=p\nname=q\n"));
    state.Uninstall.filesBase = NextRecordNumber(state.UninstallData, QStringLiteral("Files"));
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("new1"));
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("new2"));
    // Only the earlier records are tested for [Files]: a new record appended twice stays twice.
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("new1"));
    AppendUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("z"));
    // Differs from the earlier "x" in letter case alone, so it is skipped, and "z" under 8 stays
    // the last folder.
    AppendUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("X"));
    // The last key here, "name", is no number; the new record gets 2, which is how many keys the
    // section holds.
    AppendUninstallRecord(state, QStringLiteral("INIValues"), QStringLiteral("r"));
    AppendUninstallRecord(state, QStringLiteral("Environment"), QStringLiteral("e"));
    EXPECT_EQ(keys("Files"), (QStringList{"0", "41", "42", "43", "44"}));
    EXPECT_EQ(keys("Folders"), (QStringList{"0", "7", "8"}));
    EXPECT_EQ(keys("INIValues"), (QStringList{"0", "name", "2"}));
    EXPECT_EQ(keys("Environment"), (QStringList{"0"}));
}

TEST_F(UninstallRecordTest, TheIndexFollowsChangesMadeBesideIt)
{
    state.UpdateMode = true;
    earlierFiles(10, 9);
    // Equal to record 2, so nothing is added. This first append comes before the changes below, so
    // that whatever was looked up for it is out of date afterwards.
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\f2"));
    // Someone else blanks and rewrites records between two appends.
    state.UninstallData.writeString(QStringLiteral("Files"), QStringLiteral("2"), QString());
    state.UninstallData.writeString(QStringLiteral("Files"), QStringLiteral("5"), QStringLiteral("C:\\App\\moved"));
    // Record 2 is blank by now, so the path is new again and gets key 10. The next path equals the
    // rewritten record 5 and is skipped. Answers from before the changes would turn both results
    // round.
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\f2"));
    AppendUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\App\\moved"));
    EXPECT_EQ(keys("Files").mid(10), (QStringList{"10"}));
    EXPECT_EQ(state.UninstallData.readString(QStringLiteral("Files"), QStringLiteral("10")), QStringLiteral("C:\\App\\f2"));
}

TEST_F(UninstallRecordTest, RemoveBlanksRecords)
{
    state.UninstallData.parse(QStringLiteral("[RegistryKeys]\n0=HKCU\\Software\\Vendor\n1=HKCU\\Software\\Vendor\\App\n"
                                             "2=HKCU\\Software\\Other\n3=hkcu\\software\\vendor\\app\\sub\n"
                                             "[Files]\n0=C:\\A\\x.exe\n1=c:\\a\\X.EXE\n2=C:\\A\\y.exe\n"));
    // Matches record 1 despite the different letter case, and also blanks record 0, the key above
    // it.
    RemoveUninstallRecord(state, QStringLiteral("RegistryKeys"), QStringLiteral("HKCU\\SOFTWARE\\Vendor\\App"));
    RemoveUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\a\\x.exe"));
    RemoveUninstallRecord(state, QStringLiteral("Folders"), QStringLiteral("C:\\A"));
    auto value = [&](const char* section, const char* key) {
        return state.UninstallData.readString(QString::fromLatin1(section), QString::fromLatin1(key)).toStdString();
    };
    // The key itself and its parent go; a sibling and a child stay.
    EXPECT_EQ(value("RegistryKeys", "0"), "");
    EXPECT_EQ(value("RegistryKeys", "1"), "");
    EXPECT_EQ(value("RegistryKeys", "2"), "HKCU\\Software\\Other");
    EXPECT_EQ(value("RegistryKeys", "3"), "hkcu\\software\\vendor\\app\\sub");
    // Only the first equal file record, and the numbering stays.
    EXPECT_EQ(value("Files", "0"), "");
    EXPECT_EQ(value("Files", "1"), "c:\\a\\X.EXE");
    // Removing empties the value and leaves the key, so the records behind it keep their numbers.
    EXPECT_EQ(keys("Files").size(), 3);
    EXPECT_FALSE(state.UninstallData.hasSection(QStringLiteral("Folders")));

    // Despite its name, this option also stops the removal of [Files] records: the path equals
    // record 2, which stays.
    setSetupParameters(QStringLiteral("-nocheckregkeys"));
    RemoveUninstallRecord(state, QStringLiteral("Files"), QStringLiteral("C:\\A\\y.exe"));
    EXPECT_EQ(value("Files", "2"), "C:\\A\\y.exe");
}

TEST_F(UninstallRecordTest, OptionsAreReadFromTheSetupParameters)
{
    // Options may be parted by a space or a comma and written in any letter case.
    setSetupParameters(QStringLiteral("-nocheckfileuninst -NOCHECKLIMIT,-nocasesenscheck"));
    ReadUninstallRecordOptions(state);
    EXPECT_FALSE(state.Uninstall.duplicateTest);
    EXPECT_FALSE(state.Uninstall.duplicateLimit);
    EXPECT_TRUE(state.Uninstall.exactComparison);
    // Reading again without options has to bring back the defaults, so the function must set each
    // of the three values both ways.
    setSetupParameters(QString());
    ReadUninstallRecordOptions(state);
    EXPECT_TRUE(state.Uninstall.duplicateTest);
    EXPECT_TRUE(state.Uninstall.duplicateLimit);
    EXPECT_FALSE(state.Uninstall.exactComparison);
}

} // namespace
