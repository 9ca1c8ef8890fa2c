#include "support/ScriptedMessageBoxes.h"

#include "common/XMLSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

// A folder holding the holiday table with the given content.
struct TableFolder {
    explicit TableFolder(const char* xml)
    {
        QFile f(dir.filePath(QStringLiteral("FeiertageNachBundesland.xml")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QString path() const { return dir.path(); }
    QTemporaryDir dir;
};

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
    for (const auto& r : rows)
        EXPECT_EQ(static_cast<const std::vector<int>&>(table.getAlleFeiertagIDs(QString::fromUtf8(r.state), r.fest)), r.ids)
            << r.state << (r.fest ? " fest" : " beweglich");
}

TEST(HolidayTable, MissingOrBrokenFileIsReportedOnceAndGivesAnEmptyTable)
{
    const struct {
        const char* name;
        const char* xml; // null: no file
    } rows[] = {
        {"missing file", nullptr},
        {"not well-formed", "<Feiertage><Land name=\"A\"><Tag name=\"x\" id=\"1\" type=\"fest\"></Land>"},
        {"no root element", ""},
        {"garbage after the root", "<Feiertage><Land name=\"A\"/></Feiertage><zweite/>"},
    };
    for (const auto& r : rows) {
        QTemporaryDir empty;
        std::unique_ptr<TableFolder> folder;
        if (r.xml)
            folder = std::make_unique<TableFolder>(r.xml);
        const QString path = (folder ? folder->path() : empty.path()) + QStringLiteral("/FeiertageNachBundesland.xml");

        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("File ") + path + QStringLiteral(" not found or invalid."), 1);
        const TXMLSettings table(folder ? folder->path() : empty.path());
        ASSERT_EQ(boxes.shown().size(), 1u) << r.name;
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler")) << r.name;
        EXPECT_EQ(boxes.shown()[0].flags, 0x10) << r.name;
        EXPECT_FALSE(table.isLoaded()) << r.name;
        EXPECT_TRUE(table.getAlleBundeslaender().isEmpty()) << r.name;
        EXPECT_EQ(table.getAlleFeiertagIDs(QStringLiteral("A"), true).size(), 0u) << r.name;
    }
}

TEST(HolidayTable, ReadsFromTheProgramFolderByDefault)
{
    // No table is shipped beside the test program: the failure names the program's folder.
    ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("/FeiertageNachBundesland.xml not found or invalid."), 1);
    const TXMLSettings table;
    EXPECT_TRUE(table.fileName().startsWith(QCoreApplication::applicationDirPath() + u'/'));
}
