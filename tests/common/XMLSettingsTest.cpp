/*
 * Exercises the reader of the holiday table: which states it lists, which holiday ids it returns
 * for a state and type, what it does with a missing or broken file, and whether the shipped table
 * yields the right calendar. TableFolder writes a made-up table to disk and hands its folder to a
 * TXMLSettings, which reads and reports while it is being constructed, so scripted message boxes
 * have to be in place before that. For the shipped table the ids are turned into dates with the
 * help of Easter Sunday and compared, sorted, with fixed lists for 2024 and 2025.
 */
#include "support/ScriptedMessageBoxes.h"

#include "common/XMLSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

// A folder holding the holiday table with the given content.
struct TableFolder {
    // The file object is local, so it is flushed and closed when the constructor returns; a reader
    // created afterwards finds the complete table on disk.
    explicit TableFolder(const char* xml)
    {
        // The reader is given a folder and adds this file name itself, so the name here has to
        // match exactly.
        QFile f(dir.filePath(QStringLiteral("FeiertageNachBundesland.xml")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QString path() const { return dir.path(); }
    // Deletes the folder on destruction, which is why the tests keep the TableFolder alive as a
    // named object beside the table.
    QTemporaryDir dir;
};

// Each entry probes one rule. Nordhalde occurs twice, and id 20 stands only in the second block,
// so it would show up if blocks of the same name were merged. Changing an entry means changing the
// expected lists of the two tests that follow.
const char* const cTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- element names are free: only nesting and attributes count -->
<Feiertage>
  <Land name="Nordhalde">
    <Tag name="Neujahr" id="1" type="fest"/>
    <Tag name="Ostermontag" id="4" type="beweglich"/>
    <Tag name="Tag der Arbeit" id="5" type="fest"/>
    <Tag name="Pfingstmontag" id="7" type="Fest"/>
    <Tag id="9" type="fest"/>
    <Tag name="kaputt" id="drei" type="fest"/>
    <Tag name="Fronleichnam" id="12" type="beweglich"/>
  </Land>
  <Bundesland id="ohne Namen">
    <Tag name="Neujahr" id="1" type="fest"/>
  </Bundesland>
  <Staat name="Südmark">
    <X name="Neujahr" id="1" type="fest"/>
  </Staat>
  <Land name="Nordhalde">
    <Tag name="Heiligabend" id="20" type="fest"/>
  </Land>
  <Land name="Leer"/>
</Feiertage>
)";

} // namespace

TEST(HolidayTable, StatesInFileOrder)
{
    const TableFolder folder(cTable);
    const TXMLSettings table(folder.path());
    EXPECT_TRUE(table.isLoaded());
    EXPECT_EQ(table.getAlleBundeslaender(),
              (QStringList{QStringLiteral("Nordhalde"), QStringLiteral("Südmark"), QStringLiteral("Nordhalde"),
                           QStringLiteral("Leer")}))
        << "a state without a name is left out, a repeated name is listed again";
}

TEST(HolidayTable, IdsByStateAndType)
{
    const TableFolder folder(cTable);
    const TXMLSettings table(folder.path());
    // Traced for Nordhalde: of the fixed holidays 1 and 5 remain, since 7 has the type "Fest", 9
    // has no name, "drei" is no number and 20 belongs to the second block; 4 and 12 are the
    // movable ones. The lower-case "nordhalde" shows that names are compared with case, and
    // unknown or empty names give an empty list.
    const struct {
        const char* state;
        bool fest;
        std::vector<int> ids;
    } rows[] = {
        // "Fest" is neither type; a holiday without a name and one whose id is no number
        // are left out; only the first state of a name counts.
        {"Nordhalde", true, {1, 5}},
        {"Nordhalde", false, {4, 12}},
        {"Südmark", true, {1}},
        {"Südmark", false, {}},
        {"Leer", true, {}},
        {"nordhalde", true, {}},
        {"Atlantis", true, {}},
        {"", true, {}},
    };
    // The cast lets the comparison run on a plain vector of int whatever type the getter returns;
    // the temporary lives until the end of the full expression.
    for (const auto& r : rows)
        EXPECT_EQ(static_cast<const std::vector<int>&>(table.getAlleFeiertagIDs(QString::fromUtf8(r.state), r.fest)), r.ids)
            << r.state << (r.fest ? " fest" : " beweglich");
}

TEST(HolidayTable, MissingOrBrokenFileIsReportedOnceAndGivesAnEmptyTable)
{
    const struct {
        const char* name;
        // Null and "" are different cases: "" creates a file of zero length, null leaves the
        // folder without one.
        const char* xml; // null: no file
    } rows[] = {
        {"missing file", nullptr},
        {"not well-formed", "<Feiertage><Land name=\"A\"><Tag name=\"x\" id=\"1\" type=\"fest\"></Land>"},
        {"no root element", ""},
        {"garbage after the root", "<Feiertage><Land name=\"A\"/></Feiertage><zweite/>"},
        {"root without states", "<Feiertage/>"},
        {"states without names", "<Feiertage><Land id=\"1\"><Tag name=\"x\" id=\"1\" type=\"fest\"/></Land></Feiertage>"},
    };
    for (const auto& r : rows) {
        QTemporaryDir empty;
        std::unique_ptr<TableFolder> folder;
        if (r.xml)
            folder = std::make_unique<TableFolder>(r.xml);
        // The message quotes the full path, so it is rebuilt here from whichever folder this row
        // uses.
        const QString path = (folder ? folder->path() : empty.path()) + QStringLiteral("/FeiertageNachBundesland.xml");

        // Must exist before the table, because the message appears inside the table's constructor.
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("File ") + path + QStringLiteral(" not found or invalid."), 1);
        const TXMLSettings table(folder ? folder->path() : empty.path());
        // An assertion, since the following lines index the first box; a failure here ends the
        // test and the remaining rows do not run.
        ASSERT_EQ(boxes.shown().size(), 1u) << r.name;
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler")) << r.name;
        EXPECT_EQ(boxes.shown()[0].flags, 0x10) << r.name;
        // The last two rows are well-formed XML, yet a table without a single named state counts
        // as not loaded too.
        EXPECT_FALSE(table.isLoaded()) << r.name;
        EXPECT_TRUE(table.getAlleBundeslaender().isEmpty()) << r.name;
        // The "not well-formed" row holds state A with the fixed id 1 before the error is reached,
        // so an empty result proves that what was read up to the error is thrown away.
        EXPECT_EQ(table.getAlleFeiertagIDs(QStringLiteral("A"), true).size(), 0u) << r.name;
    }
}

TEST(HolidayTable, ReadsFromTheProgramFolderByDefault)
{
    // No table is shipped beside the test program: the failure names the program's folder.
    ScriptedMessageBoxes boxes;
    // Matches only the end of the text, because the folder in front of it depends on where the
    // test program lies.
    boxes.expectContaining(QStringLiteral("/FeiertageNachBundesland.xml not found or invalid."), 1);
    const TXMLSettings table;
    // The added slash keeps a neighbouring folder whose name merely begins the same way from
    // matching.
    EXPECT_TRUE(table.fileName().startsWith(QCoreApplication::applicationDirPath() + u'/'));
}

namespace {

// The dates a state's holidays fall on in a year, read through the shipped table: the fixed
// list's rows by their day, the movable list's by their distance from Easter Sunday.
QList<QDate> holidayDates(const TXMLSettings& table, const QString& state, int year, QDate easter)
{
    // Maps id to month and day. Fixed and movable holidays are numbered separately in the shipped
    // table, so one id can occur in both maps: 5 is 1 May here and two days before Easter in the
    // next one.
    const std::map<int, std::pair<int, int>> fixedDays = {
        {0, {1, 1}},  {2, {1, 6}},   {5, {5, 1}},   {8, {8, 15}},  {9, {10, 3}},
        {11, {10, 31}}, {12, {11, 1}}, {16, {12, 25}}, {17, {12, 26}},
    };
    // Days from Easter Sunday. With Easter on 31 March 2024, -2 gives 29 March, 39 gives 9 May and
    // 60 gives 30 May.
    const std::map<int, int> fromEaster = {{5, -2}, {6, 0}, {7, 1}, {8, 39}, {10, 49}, {11, 50}, {13, 60}};
    QList<QDate> dates;
    for (int id : table.getAlleFeiertagIDs(state, true)) {
        // Looked up with find so that an unknown id is reported together with its state and the
        // loop goes on.
        const auto day = fixedDays.find(id);
        if (day == fixedDays.end())
            ADD_FAILURE() << "fixed holiday " << id << " of " << state.toStdString() << " has no day here";
        else
            dates << QDate(year, day->second.first, day->second.second);
    }
    for (int id : table.getAlleFeiertagIDs(state, false)) {
        // This day hangs on the calendar and not on Easter, so it has no entry in fromEaster and
        // must leave the loop before that lookup, which would report it as unknown.
        if (id == 14) {
            // The Wednesday before 23 November.
            QDate d(year, 11, 22);
            // Qt counts Monday as 1, so 3 is Wednesday. 22 November 2024 is a Friday and leads
            // back to the 20th; in 2025 it is a Saturday and leads to the 19th.
            while (d.dayOfWeek() != 3)
                d = d.addDays(-1);
            dates << d;
            continue;
        }
        const auto offset = fromEaster.find(id);
        if (offset == fromEaster.end())
            ADD_FAILURE() << "movable holiday " << id << " of " << state.toStdString() << " has no day here";
        else
            dates << easter.addDays(offset->second);
    }
    // Fixed and movable dates are appended one group after the other, so they need sorting before
    // the comparison. Duplicates stay in and would show as a difference.
    std::sort(dates.begin(), dates.end());
    return dates;
}

QList<QDate> days(int year, std::initializer_list<std::pair<int, int>> monthDays)
{
    QList<QDate> dates;
    for (const auto& [month, day] : monthDays)
        dates << QDate(year, month, day);
    // Sorted like the result of holidayDates, so the order within a row does not matter.
    std::sort(dates.begin(), dates.end());
    return dates;
}

} // namespace

TEST(HolidayTable, TheShippedTableGivesEachStateItsPublicHolidays)
{
    // No message is scripted: the shipped table has to load without a report.
    ScriptedMessageBoxes boxes;
    const TXMLSettings table(QStringLiteral(KV_SOURCE_DIR "/resources/config"));
    ASSERT_TRUE(table.isLoaded());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(table.getAlleBundeslaender(),
              (QStringList{"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
                           "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz",
                           "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"}));

    // The public calendar of the two years.
    const struct {
        const char* state;
        int year;
        // Brandenburg is the row that covers the two Sundays: Easter on 20 April 2025 itself and,
        // 49 days later, 8 June.
        QList<QDate> expected;
    } rows[] = {
        {"Bayern", 2024, days(2024, {{1, 1}, {1, 6}, {3, 29}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {5, 30}, {10, 3},
                                     {11, 1}, {12, 25}, {12, 26}})},
        {"Bayern", 2025, days(2025, {{1, 1}, {1, 6}, {4, 18}, {4, 21}, {5, 1}, {5, 29}, {6, 9}, {6, 19}, {10, 3},
                                     {11, 1}, {12, 25}, {12, 26}})},
        {"Sachsen", 2024, days(2024, {{1, 1}, {3, 29}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {10, 3}, {10, 31},
                                      {11, 20}, {12, 25}, {12, 26}})},
        {"Sachsen", 2025, days(2025, {{1, 1}, {4, 18}, {4, 21}, {5, 1}, {5, 29}, {6, 9}, {10, 3}, {10, 31},
                                      {11, 19}, {12, 25}, {12, 26}})},
        {"Brandenburg", 2025, days(2025, {{1, 1}, {4, 18}, {4, 20}, {4, 21}, {5, 1}, {5, 29}, {6, 8}, {6, 9},
                                          {10, 3}, {10, 31}, {12, 25}, {12, 26}})},
        {"Saarland", 2024, days(2024, {{1, 1}, {3, 29}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {5, 30}, {8, 15},
                                       {10, 3}, {11, 1}, {12, 25}, {12, 26}})},
        {"Hamburg", 2025, days(2025, {{1, 1}, {4, 18}, {4, 21}, {5, 1}, {5, 29}, {6, 9}, {10, 3}, {10, 31},
                                      {12, 25}, {12, 26}})},
    };
    // A row for a further year needs its Easter date here, as at() throws for a missing key.
    const std::map<int, QDate> easterSunday = {{2024, QDate(2024, 3, 31)}, {2025, QDate(2025, 4, 20)}};
    for (const auto& r : rows) {
        const QString state = QString::fromUtf8(r.state);
        EXPECT_EQ(holidayDates(table, state, r.year, easterSunday.at(r.year)), r.expected)
            << r.state << " " << r.year;
    }
}
