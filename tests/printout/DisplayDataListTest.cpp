#include "PrintoutTestSupport.h"

#include "platform/DayCount.h"

#include <QLocale>

using namespace kvtest;

namespace {

using VE = DisplayDataList::ValidateError;

QString repeatedCell(const QString& cell, int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += cell;
    return text;
}

// One printout line per letter: H heading, D dashed separator, T plan-as-run title,
// G 24-group table header, P plan-as-run line, U unrecognised line.
QString printoutLine(char code)
{
    switch (code) {
    case 'H': return QStringLiteral("        Seite 1");
    case 'D': return repeatedCell(QStringLiteral("-"), 28);
    case 'T': return QStringLiteral("        I Ist Phasenplan");
    case 'G': {
        QString header = QStringLiteral("Gruppe");
        for (int i = 1; i <= 24; ++i)
            header += QString::asprintf(" %02d", i);
        return header;
    }
    case 'P': return QStringLiteral(" P1 045") + repeatedCell(QStringLiteral("  R"), 24);
    case 'U': return QStringLiteral("Stoerung");
    }
    return {};
}

class DisplayDataListTest : public PrintoutTest {};

TEST_F(DisplayDataListTest, ValidationFollowsTheLinesOfTheCapture)
{
    const VE n = DisplayDataList::veNone, inProgress = DisplayDataList::vePrintInProgress,
             twice = DisplayDataList::veOnlyOneProtocol, noIst = DisplayDataList::veNoIstData;
    const struct {
        const char* name;
        const char* lines;
        std::vector<VE> results;
    } rows[] = {
        {"one plan-as-run printout", "HHTGPP", {n, n, n, n, n, n}},
        {"separators without a title", "DDDGP", {n, n, noIst, noIst, noIst}},
        {"title before the separators", "TDDDG", {n, n, n, n, n}},
        {"plan-as-run line before any table header", "TP", {n, inProgress}},
        {"plan-as-run line before the header even without title", "P", {inProgress}},
        {"two headings in a row are one printout", "HHTG", {n, n, n, n}},
        {"heading after a plan-as-run line starts a second printout", "HTGPH", {n, n, n, n, twice}},
        {"plan-as-run line of the second printout", "HTGPHTP", {n, n, n, n, twice, n, twice}},
        {"unknown line clears the title", "TGPUP", {n, n, n, n, noIst}},
        {"title again after an unknown line", "TGPUTP", {n, n, n, n, n, n}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DisplayDataList list;
        std::vector<VE> results;
        for (const char* c = row.lines; *c; ++c)
            results.push_back(list.checkValidDataLine(list.analyseDataLine(printoutLine(*c))));
        EXPECT_EQ(results, row.results);
    }
}

TEST_F(DisplayDataListTest, HeadingsCountPrintoutsAndClearStartsAgain)
{
    DisplayDataList list;
    for (char c : std::string("HHTGPHDD"))
        list.analyseDataLine(printoutLine(c));
    EXPECT_EQ(list.m_printCount, 2);
    EXPECT_EQ(list.m_headerlineCount, 2);
    list.analyseDataLine("Standort      : Kreuzung Nord");
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.m_printCount, 0);
    EXPECT_EQ(list.m_headerlineCount, 0);
    EXPECT_EQ(list.m_groupCountTable, 0);
    EXPECT_EQ(list.m_creationTime, 0);
    EXPECT_FALSE(list.m_bPrintFoundIstPhasenplan);
    EXPECT_EQ(list.m_Location, "Kreuzung Nord") << "kept until a new location line comes";
    EXPECT_EQ(list.m_DisplayDataFactory.size(), 18u);
    EXPECT_EQ(list.checkValidDataLine(list.analyseDataLine(printoutLine('H'))), DisplayDataList::veNone);
}

TEST_F(DisplayDataListTest, DurationOfAStateCountsThePlanAsRunLinesOfItsRun)
{
    const struct {
        const char* name;
        std::vector<const char*> codes; // group 1 state per second
        int start;                      // second to start from
        int expected;
    } rows[] = {
        {"run of 5 closed by a change, from its last second", {"Gr", "Gr", "Gr", "Gr", "Gr", "R "}, 4, 5},
        {"run of 5 closed by a change, from its first second", {"Gr", "Gr", "Gr", "Gr", "Gr", "R "}, 0, 5},
        {"run of 5 still open at the end", {"R ", "Gr", "Gr", "Gr", "Gr", "Gr"}, 5, 5},
        {"run of 5 open, from its middle", {"R ", "Gr", "Gr", "Gr", "Gr", "Gr"}, 3, 5},
        {"single line followed by a change", {"R ", "Gr", "R "}, 1, 1},
        {"single line at the end", {"R ", "Gr"}, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DisplayDataList list;
        list.analyseDataLine("Gruppe 01 02");
        std::vector<const IDisplayData*> seconds;
        for (const char* code : row.codes) {
            list.analyseDataLine(QStringLiteral(" P1 045 ") + code + QStringLiteral("  R"));
            ASSERT_EQ(list.back()->getType(), IDisplayData::dtPhase);
            seconds.push_back(list.back());
            list.analyseDataLine(printoutLine('H')); // other lines between do not count
        }
        EXPECT_EQ(list.getDurationTime(seconds[size_t(row.start)], 0), row.expected);
    }
    DisplayDataList list;
    DisplayDataPhase stranger;
    EXPECT_EQ(list.getDurationTime(&stranger, 0), 0) << "a line of another list";
}

TEST_F(DisplayDataListTest, DurationFromALineBetweenPlanAsRunLines)
{
    // Starting at a heading, the run is the one of the plan-as-run lines around it.
    DisplayDataList list;
    list.analyseDataLine("Gruppe 01 02");
    const IDisplayData* heading = nullptr;
    for (const char* code : {"R ", "Gr", "Gr", "Gr", "R "}) {
        list.analyseDataLine(QStringLiteral(" P1 045 ") + code + QStringLiteral("  R"));
        if (!heading && QString::fromLatin1(code) == "Gr") {
            list.analyseDataLine(printoutLine('H'));
            heading = list.back();
        }
    }
    EXPECT_EQ(list.getDurationTime(heading, 0), 3);
    EXPECT_EQ(list.getDurationTime(list.front(), 0), 1) << "the table header before the first second";
    list.analyseDataLine(printoutLine('H'));
    EXPECT_EQ(list.getDurationTime(list.back(), 0), 0) << "after the last second nothing follows";
}

TEST_F(DisplayDataListTest, PlanAsRunLinesKnowTheirPositionAfterEveryChangeOfTheList)
{
    DisplayDataList list;
    const auto positions = [&] {
        std::vector<int> result;
        for (const IDisplayData* item : list)
            result.push_back(list.planPosition(item));
        return result;
    };
    for (char c : std::string("GPHPP"))
        list.analyseDataLine(printoutLine(c));
    EXPECT_EQ(positions(), (std::vector<int>{-1, 0, -1, 1, 2}));
    ASSERT_EQ(list.planLines().size(), 3u);
    EXPECT_EQ(list.planLines()[1], *std::next(list.begin(), 3));

    // Lines taken out or put in through the std::list members behind the list's back.
    std::unique_ptr<IDisplayData> taken(*std::next(list.begin(), 1));
    list.IDisplayDataList::erase(std::next(list.begin(), 1));
    EXPECT_EQ(positions(), (std::vector<int>{-1, -1, 0, 1}));
    list.IDisplayDataList::push_front(taken.release());
    EXPECT_EQ(positions(), (std::vector<int>{0, -1, -1, 1, 2}));
    // Taken from the front and appended again before anybody asked: the size is the old one.
    taken.reset(list.front());
    list.IDisplayDataList::pop_front();
    list.push_back(std::move(taken));
    EXPECT_EQ(positions(), (std::vector<int>{-1, -1, 0, 1, 2}));
    list.analyseDataLine(printoutLine('P'));
    EXPECT_EQ(positions(), (std::vector<int>{-1, -1, 0, 1, 2, 3}));

    DisplayDataList other;
    other.analyseDataLine(printoutLine('G'));
    EXPECT_EQ(other.planPosition(list.back()), -1) << "a line of another list";
    list.clear();
    EXPECT_TRUE(list.planLines().empty());
    list.analyseDataLine(printoutLine('P'));
    EXPECT_EQ(positions(), (std::vector<int>{0}));
}

TEST_F(DisplayDataListTest, NotificationsNumberThePlanAsRunSecondsOncePerBatch)
{
    DisplayDataList list;
    int calls = 0;
    list.setOnModifiedEvent([&](DisplayDataList* changed) {
        EXPECT_EQ(changed, &list);
        ++calls;
    });
    list.analyseDataLine(printoutLine('G'));
    EXPECT_EQ(calls, 1);
    list.setDeactivateOnModfied(true);
    for (char c : std::string("PHPP"))
        list.analyseDataLine(printoutLine(c));
    EXPECT_EQ(calls, 1);
    list.setDeactivateOnModfied(false);
    EXPECT_EQ(calls, 2);
    std::vector<int> seconds;
    for (const IDisplayData* item : list) {
        if (item->getType() == IDisplayData::dtPhase)
            seconds.push_back(static_cast<const DisplayDataPhase*>(item)->m_AbsTime);
    }
    EXPECT_EQ(seconds, (std::vector<int>{0, 1, 2}));
    list.clear();
    EXPECT_EQ(calls, 3);
    list.setOnModifiedEvent({});
    list.analyseDataLine(printoutLine('H'));
    EXPECT_EQ(calls, 3);
}

TEST_F(DisplayDataListTest, CopyParameterTakesTheSettingsButNoLines)
{
    DisplayDataList from;
    for (char c : std::string("HTGDD"))
        from.analyseDataLine(printoutLine(c));
    from.m_groupCountDescription = 24;
    from.m_streamVersion = 8;
    from.m_Location = "Ort";
    from.m_Customer = "Kunde";
    from.m_ProgramName = "Prog";
    DisplayDataList to;
    to.analyseDataLine(printoutLine('D'));
    to.CopyParameter(&from);
    to.CopyParameter(nullptr);
    EXPECT_EQ(to.size(), 1u);
    EXPECT_EQ(to.m_groupCountDescription, 24);
    EXPECT_EQ(to.m_groupCountTable, 24);
    EXPECT_EQ(to.m_groupDistanceTable, 1);
    EXPECT_EQ(to.m_streamVersion, 8);
    EXPECT_EQ(to.m_creationTime, from.m_creationTime);
    EXPECT_EQ(to.m_printCount, 1);
    EXPECT_EQ(to.m_headerlineCount, 1) << "its own separators";
    EXPECT_EQ(to.m_Location, "Ort");
    EXPECT_EQ(to.m_Customer, "Kunde");
    EXPECT_EQ(to.m_ProgramName, "Prog");
    EXPECT_FALSE(to.m_bPrintFoundIstPhasenplan);
}

TEST_F(DisplayDataListTest, ClipboardDumpLabelsEveryLineByItsType)
{
    DisplayDataList empty;
    EXPECT_EQ(empty.clipboardText(), "stream version: -1\r\ncreation time : <not set>\r\nsubversion    : $Revision: 2372 $\r\n");

    DisplayDataList list;
    const char* const labels[] = {"grpcnt : ", "locat  : ", "custmr : ", "program: ", "istplan: ", "rotueb : ",
                                  "BoAn   : ", "Stoerpr: ", "Solldru: ", "Letzter: ", "hline  : ", "header : ",
                                  "state  : ", "phase  : ", "group  : ", "flash  : ", "no type: ", "unknown: "};
    QString expectedLines;
    for (size_t i = 0; i < list.m_DisplayDataFactory.size(); ++i) {
        const QString line = QStringLiteral("line %1").arg(i);
        list.push_back(list.m_DisplayDataFactory[i]->CreateNewInstance(&list, line));
        expectedLines += QLatin1String(labels[i]) + line + QStringLiteral("\r\n");
    }
    const QString expected = QStringLiteral("stream version: -1\r\ncreation time : ")
        + QLocale().toString(DayCount::toDateTime(list.m_creationTime), QLocale::ShortFormat)
        + QStringLiteral("\r\nsubversion    : $Revision: 2372 $\r\n") + expectedLines;
    EXPECT_EQ(list.clipboardText(), expected);
    EXPECT_NE(list.m_creationTime, 0);
}

TEST(DisplayDataListTypes, EarlierNumberingMapsOntoTheCurrentOne)
{
    const std::pair<int, int> rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {10, 11}, {16, 17}, {17, 17}, {18, 18}, {-1, -1}};
    for (const auto& [earlier, current] : rows)
        EXPECT_EQ(DisplayDataList::mapDataTypeBug804(earlier), current) << earlier;
}

} // namespace
