/*
 * Feeds single printout lines to DisplayDataList and checks which class each one becomes, with its
 * colour, its data and what it leaves in the list. The factory's prototypes are tried in order and
 * the first that accepts a line creates the item, so several rows check the order as well as the
 * pattern. The column layout of plan-as-run lines belongs to the class DisplayDataPhase, not to a
 * list, and outlives each test, so a test has to set or reset it before relying on it. Two tests
 * with random lines compare the faster ways of reading with the rule they must agree with.
 */
#include "PrintoutTestSupport.h"

#include <QRegularExpression>

#include <functional>
#include <random>

using namespace kvtest;

namespace {

using Type = IDisplayData::Type;
using LineCheck = std::function<void(const IDisplayData&, const DisplayDataList&)>;


QString repeatedText(const QString& part, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// A table header of n numbers with the given separator.
QString tableHeaderText(const QString& word, const QString& separator, int n)
{
    // Numbers below 10 get a leading zero and the separator stands before each number: three
    // numbers after Gruppe with one blank give Gruppe 01 02 03. A separator of two blanks is what
    // the list reports as spacing 2.
    QString text = word;
    for (int i = 1; i <= n; ++i)
        text += separator + (i < 10 ? QStringLiteral("0") : QString()) + QString::number(i);
    return text;
}

// Builds a check that runs later, once the line has been analysed; the lambda captures by value
// because the arguments are gone by then. The list keeps the count of a description line and that
// of a table header apart, so a row that sets one expects 0 in the other. The cast needs a row
// whose type is dtGroupCount.
LineCheck groupCountIs(int count, int description, int table, int spacing)
{
    return [=](const IDisplayData& item, const DisplayDataList& list) {
        EXPECT_EQ(static_cast<const DisplayDataGroupCount&>(item).m_groupCount, count);
        EXPECT_EQ(list.m_groupCountDescription, description);
        EXPECT_EQ(list.m_groupCountTable, table);
        EXPECT_EQ(list.m_groupDistanceTable, spacing);
    };
}

LineCheck locationIs(const QString& text)
{
    return [=](const IDisplayData&, const DisplayDataList& list) { EXPECT_EQ(list.m_Location, text); };
}

LineCheck customerIs(const QString& text)
{
    return [=](const IDisplayData&, const DisplayDataList& list) { EXPECT_EQ(list.m_Customer, text); };
}

// Serves the three flag classes, which keep their cells in vectors of different names. One flag
// stands for one cell of three characters: the nine characters x, five blanks, X and two blanks
// give true, false, true.
LineCheck flagsAre(std::vector<bool> expected)
{
    return [=](const IDisplayData& item, const DisplayDataList&) {
        std::vector<bool> got;
        if (item.getType() == IDisplayData::dtFlashing) {
            const auto& line = static_cast<const DisplayDataFlashing&>(item);
            got = line.m_FlashingGroupsVector;
            EXPECT_FALSE(line.isFlashing(int(expected.size())));
        } else if (item.getType() == IDisplayData::dtRotUeberw) {
            got = static_cast<const DisplayDataRotUeberw&>(item).m_RotUeberwVector;
        } else {
            got = static_cast<const DisplayDataBoAn&>(item).m_BoAnVector;
        }
        EXPECT_EQ(got, expected);
    };
}

LineCheck stateKeyIs(const QString& key)
{
    return [=](const IDisplayData& item, const DisplayDataList&) {
        EXPECT_EQ(static_cast<const DisplayDataState&>(item).m_key, key);
    };
}

// codes and melder must have the same length, since both are read with the same index. A code is
// the two characters of a cell without the one before them, and melder tells whether that one was
// a star.
LineCheck phaseLine(int prog, int time, std::vector<QString> codes, std::vector<bool> melder)
{
    return [=](const IDisplayData& item, const DisplayDataList&) {
        const auto& line = static_cast<const DisplayDataPhase&>(item);
        EXPECT_EQ(line.m_Prog, prog);
        EXPECT_EQ(line.m_Time, time);
        // ASSERT leaves only this lambda, which is enough to keep the loop from reading past a
        // shorter vector; the loop over the rows goes on.
        ASSERT_EQ(line.m_PhaseVector.size(), qsizetype(codes.size()));
        for (int i = 0; i < int(codes.size()); ++i) {
            EXPECT_EQ(line.Phase(i), codes[size_t(i)]) << i;
            EXPECT_EQ(line.Melder(i), melder[size_t(i)]) << i;
        }
        EXPECT_EQ(line.Phase(int(codes.size())), QString());
        EXPECT_FALSE(line.Melder(int(codes.size())));
    };
}

LineCheck groupNameLine(int id, const QString& name)
{
    return [=](const IDisplayData& item, const DisplayDataList&) {
        EXPECT_EQ(static_cast<const DisplayDataGroup&>(item).m_id, id);
        EXPECT_EQ(static_cast<const DisplayDataGroup&>(item).m_Name, name);
    };
}

LineCheck patternColumnsAre(int count, int spacing)
{
    return [=](const IDisplayData&, const DisplayDataList&) {
        EXPECT_EQ(DisplayDataPhase::regExpressionCount(), count);
        EXPECT_EQ(DisplayDataPhase::regExpressionSpaceCount(), spacing);
    };
}

// One line with what must come of it. The lines in before go through the same list first, as a
// location line and a table header act on later lines. An empty check means that type, colour and
// text are all there is to compare.
struct LineRow {
    const char* name;
    std::vector<QString> before; // lines analysed first, in the same list
    QString line;
    Type type;
    TColor color;
    LineCheck check;
};

const QString Dashes28 = repeatedText(QStringLiteral("-"), 28);
// Each column is a blank and the two characters of the code, here a blank and R, so 24 columns
// take 72 characters. That fits the layout a reset leaves, 24 columns at spacing 1.
const QString Cols24 = repeatedText(QStringLiteral("  R"), 24);
const QString Cols16Wide = repeatedText(QStringLiteral("  Gr"), 16);

// Many rows come in pairs on both sides of a limit, such as 28 dashes against 27 or 8 leading
// blanks against 7, so a pattern made looser or tighter fails one of the two. A line that fits no
// other class is not dropped but becomes dtUnknown in red.
std::vector<LineRow> lineRows()
{
    using I = IDisplayData;
    // Program and second share exactly four digits: P1 045 and P12 34 are taken, P1 45 with three
    // and P12 345 with five are not. A table header is counted up to the first number out of
    // sequence, so 01 02 04 gives 2, and a single number is no header. A header of 32 columns sets
    // the list's count but leaves the plan-as-run layout at 24, which is why 24 columns still
    // match after it.
    return {
        // layout lines
        {"empty line", {}, "", I::dtUnknown, clRed, {}},
        {"28 dashes", {}, Dashes28, I::dtHeaderLine, Grey, {}},
        {"28 dashes inside a line", {}, " x " + Dashes28 + " y", I::dtHeaderLine, Grey, {}},
        {"27 dashes", {}, repeatedText("-", 27), I::dtUnknown, clRed, {}},
        {"8 blanks", {}, "        Seite 1", I::dtHeader, Grey, {}},
        {"7 blanks", {}, "       Seite 1", I::dtUnknown, clRed, {}},
        {"group names heading", {}, " Gruppenbezeichnungen:", I::dtHeader, Grey, {}},
        {"english group names heading", {}, " group names:", I::dtHeader, Grey, {}},
        {"heading with trailing blank", {}, " group names: ", I::dtUnknown, clRed, {}},
        {"maker banner", {}, " Lorun Valmerik Trivansel Version: 4.2", I::dtHeader, Grey, {}},
        {"VTR label", {}, " Handg. Nr.    : 3", I::dtVTR8000_8800_Zeilen, Grey, {}},
        {"VTR terminal", {}, " Terminal Nr.  : 12", I::dtVTR8000_8800_Zeilen, Grey, {}},
        {"VTR legend", {}, " R  Rot", I::dtVTR8000_8800_Zeilen, Grey, {}},
        {"VTR legend with trailing blank", {}, " R  Rot ", I::dtUnknown, clRed, {}},
        {"VTR head", {}, " FaKopf 1 2 3", I::dtVTR8000_8800_Zeilen, Grey, {}},
        {"VTR group 1 heading", {}, " Gr.:   1 whatever", I::dtVTR8000_8800_Zeilen, Grey, {}},
        {"VTR group 2 heading", {}, " Gr.:   2 whatever", I::dtUnknown, clRed, {}},
        // identification lines
        {"location", {}, "Standort      : Kreuzung Nord  \t", I::dtLocation, clBlack, locationIs("Kreuzung Nord")},
        {"location continued",
         {"Standort      : Kreuzung Nord"},
         "              : Einmuendung B 12 ",
         I::dtLocation,
         clBlack,
         locationIs("Kreuzung Nord Einmuendung B 12")},
        {"third location line",
         {"Standort      : Kreuzung Nord", "              : Einmuendung B 12"},
         "              : Ost",
         I::dtHeader,
         Grey,
         locationIs("Kreuzung Nord Einmuendung B 12")},
        {"continuation after another line",
         {"Standort      : Kreuzung Nord", "Sonstiges"},
         "x" + repeatedText(" ", 14) + ": Ost",
         I::dtUnknown,
         clRed,
         locationIs("Kreuzung Nord")},
        {"group-count line keeps the continuation open",
         {"Standort      : Kreuzung Nord", "  Gruppenzahl    : 16"},
         "x" + repeatedText(" ", 14) + ": Ost",
         I::dtLocation,
         clBlack,
         locationIs("Kreuzung Nord Ost")},
        {"customer", {}, "Auftraggeber  : Stadtwerke", I::dtCustomer, clBlack, customerIs("Stadtwerke")},
        {"customer with trailing blanks", {}, "Auftraggeber  : Stadtwerke   ", I::dtCustomer, clBlack, customerIs("Stadtwerke")},
        {"customer label later in the line", {}, " 12 Auftraggeber  : Stadt Nord", I::dtCustomer, clBlack,
         customerIs("Stadt Nord")},
        {"program name", {}, "Programmname  : Nord-07 ", I::dtProgramName, clBlack,
         [](const IDisplayData&, const DisplayDataList& list) { EXPECT_EQ(list.m_ProgramName, "Nord-07"); }},
        // order of trial
        {"location before customer", {}, "Standort      : A Auftraggeber  : B", I::dtLocation, clBlack,
         locationIs("A Auftraggeber  : B")},
        {"title before separator", {}, "        IStoerprotokoll " + Dashes28, I::dtStoerprotokoll, clRed, {}},
        {"separator before heading", {}, "        " + Dashes28, I::dtHeaderLine, Grey, {}},
        {"group count before location", {}, "  Gruppenzahl    : 16 Standort      : x", I::dtGroupCount, Silver,
         groupCountIs(16, 16, 0, 1)},
        // titles
        {"fault report title", {}, "        I  12.03. Stoerprotokoll", I::dtStoerprotokoll, clRed, {}},
        {"title with 7 blanks", {}, "       I  Stoerprotokoll", I::dtUnknown, clRed, {}},
        {"plan-as-run title", {}, "        I Ist Phasenplan", I::dtIstPhasenplan, Grey, {}},
        {"english plan-as-run title", {}, "        I Act Signal Timetable", I::dtIstPhasenplan, Grey, {}},
        {"VTR title anywhere", {}, "xx VTR 88 M      Ist-Plan yy", I::dtIstPhasenplan, Grey, {}},
        {"VTR title with five blanks", {}, "xx VTR 88 M     Ist-Plan", I::dtUnknown, clRed, {}},
        {"nominal plan title", {}, "        I Soll Phasenplan", I::dtSolldruck, clRed, {}},
        {"last program changes title", {}, "        I Last Program Change", I::dtLetzteProgWechsel, clRed, {}},
        {"title in small letters", {}, "        I ist phasenplan", I::dtHeader, Grey, {}},
        // state lines
        {"state key", {}, " G.o.An 12:00", I::dtState, Blue, stateKeyIs("G.o.An")},
        {"state key ending in a blank", {}, " Verl. 3", I::dtState, Blue, stateKeyIs("Verl. ")},
        {"state key with a dot for the blank", {}, " Verl..3", I::dtUnknown, clRed, {}},
        {"state key of seven characters exactly", {}, " V.>Max", I::dtState, Blue, stateKeyIs("V.>Max")},
        {"line of six characters", {}, " G.o.A", I::dtUnknown, clRed, {}},
        {"state key in small letters", {}, " g.o.an 1", I::dtUnknown, clRed, {}},
        // group-flag lines
        {"flashing cells", {}, " St.Bli x     X  ", I::dtFlashing, rgbColor(48, 48, 48), flagsAre({true, false, true})},
        {"flashing label and 4 characters", {}, " St.Bli x   ", I::dtUnknown, clRed, {}},
        {"flashing label alone", {}, " Ft.Bli ", I::dtFlashing, rgbColor(48, 48, 48), flagsAre({})},
        {"cell x blank dash", {}, " St.Bli x -", I::dtFlashing, rgbColor(48, 48, 48), flagsAre({false})},
        {"flashing label in small letters", {}, " st.bli x  ", I::dtUnknown, clRed, {}},
        {"red monitoring", {}, " Rotueb    x  ", I::dtRotUeberw, DarkGrey, flagsAre({false, true})},
        {"B.o.An with any characters for the dots", {}, " B-o+An X  ", I::dtBoAn, rgbColor(80, 80, 80), flagsAre({true})},
        // group count
        {"description", {}, "  Gruppenzahl    : 16", I::dtGroupCount, Silver, groupCountIs(16, 16, 0, 1)},
        {"description without leading blanks", {}, "Gruppenzahl    : 16", I::dtUnknown, clRed, {}},
        {"description with one digit", {}, "  Gruppenzahl    : 6", I::dtUnknown, clRed, {}},
        {"english description", {}, " Group Qty : 12 and more", I::dtGroupCount, Silver, groupCountIs(12, 12, 0, 1)},
        {"one number", {}, "Gruppe 01", I::dtUnknown, clRed, {}},
        {"two numbers", {}, "Gruppe 01 02", I::dtGroupCount, Silver, groupCountIs(2, 0, 2, 1)},
        {"leading blanks before a header", {}, "   " + tableHeaderText("Gruppe", " ", 12), I::dtGroupCount, Silver,
         groupCountIs(12, 0, 12, 1)},
        {"header with a gap", {}, "Gruppe 01 02 04", I::dtGroupCount, Silver, groupCountIs(2, 0, 2, 1)},
        {"spacing 2", {}, tableHeaderText("Gruppe", "  ", 4), I::dtGroupCount, Silver, groupCountIs(4, 0, 4, 2)},
        {"english header", {}, "Group  01 02", I::dtGroupCount, Silver, groupCountIs(2, 0, 2, 1)},
        {"32 numbers", {}, tableHeaderText("Gruppe", " ", 32), I::dtGroupCount, Silver, groupCountIs(32, 0, 32, 1)},
        // plan as run
        {"24 columns at spacing 1", {}, " P1 045" + Cols24, I::dtPhase, clBlack,
         phaseLine(1, 45, std::vector<QString>(24, " R"), std::vector<bool>(24, false))},
        {"program and second of three digits", {}, " P1 45" + Cols24, I::dtUnknown, clRed, {}},
        {"two and two digits", {}, " P12 45" + Cols24 + " more", I::dtPhase, clBlack,
         phaseLine(12, 45, std::vector<QString>(24, " R"), std::vector<bool>(24, false))},
        {"five digits", {}, " P12 345" + Cols24, I::dtUnknown, clRed, {}},
        // A line cut before its end and joined to the next: two seconds on one line.
        {"two seconds joined", {"Gruppe 01 02 03"}, " P1 030 Gr Gr R  P1 031 Gr Gr R ", I::dtUnknown, clRed, {}},
        {"two seconds joined behind a blank", {"Gruppe 01 02 03"}, " P1 030 Gr Gr R   P1 031", I::dtUnknown, clRed,
         {}},
        // A second cut inside its cells ran into the next: its cells take the next opening.
        {"a cut second joined to the next", {"Gruppe 01 02 03"}, " P1 030 Gr Gr P1 031 Gr Gr R ", I::dtUnknown, clRed, {}},
        {"a cut second joined to the next, one cell left", {"Gruppe 01 02 03"}, " P1 030 Gr P1 031 Gr Gr R ",
         I::dtUnknown, clRed, {}},
        {"the next second behind a line cut inside its opening", {"Gruppe 01 02 03"}, " P1 03 P1 031 Gr Gr R ",
         I::dtUnknown, clRed, {}},
        {"3 columns", {"Gruppe 01 02 03"}, " P1 045*Gr R  R ", I::dtPhase, clBlack,
         phaseLine(1, 45, {"Gr", "R ", "R "}, {true, false, false})},
        {"16 columns at spacing 2", {tableHeaderText("Gruppe", "  ", 16)}, "  P12 34" + Cols16Wide, I::dtPhase, clBlack,
         [](const IDisplayData& item, const DisplayDataList& list) {
             phaseLine(12, 34, std::vector<QString>(16, "Gr"), std::vector<bool>(16, false))(item, list);
             patternColumnsAre(16, 2)(item, list);
         }},
        {"spacing 2 layout with one leading blank", {tableHeaderText("Gruppe", "  ", 16)}, " P12 34" + Cols16Wide,
         I::dtUnknown, clRed, {}},
        {"32-column header keeps 24 columns", {tableHeaderText("Gruppe", " ", 32)}, " P1 045" + Cols24, I::dtPhase,
         clBlack, phaseLine(1, 45, std::vector<QString>(24, " R"), std::vector<bool>(24, false))},
        {"small p", {}, " p1 045" + Cols24, I::dtUnknown, clRed, {}},
        // group names
        {"group name", {}, " 3: Fussgaenger Nord ", I::dtGroup, DarkGrey, groupNameLine(3, "Fussgaenger Nord ")},
        {"group name without the blank", {}, " 3:Fussgaenger Nord", I::dtUnknown, clRed, {}},
    };
}

class LineClasses : public PrintoutTest {};

TEST_F(LineClasses, EachLineBecomesItsClassWithItsColourAndData)
{
    for (const LineRow& row : lineRows()) {
        SCOPED_TRACE(row.name);
        // The layout is static, so a row with a three-column header would otherwise make the rows
        // after it look for three columns instead of 24.
        DisplayDataPhase::resetGroupCount();
        DisplayDataList list;
        for (const QString& line : row.before)
            list.analyseDataLine(line);
        EXPECT_EQ(list.analyseDataLine(row.line), row.type);
        // Unknown lines are kept too, so the list grows by one with each line. ASSERT, because
        // back needs at least one item.
        ASSERT_EQ(list.size(), row.before.size() + 1);
        const IDisplayData& item = *list.back();
        EXPECT_EQ(item.getType(), row.type);
        EXPECT_EQ(item.color(), row.color);
        EXPECT_EQ(item.originalLine(), row.line);
        // Calling an empty std::function throws std::bad_function_call, so rows without a check
        // are skipped here.
        if (row.check)
            row.check(item, list);
    }
}

TEST_F(LineClasses, PlanAsRunLayoutIsSharedByAllListsAndOutlivesClear)
{
    {
        DisplayDataList first;
        first.analyseDataLine("Gruppe 01 02 03");
        EXPECT_EQ(first.analyseDataLine(" P1 045*Gr R  R "), IDisplayData::dtPhase);
        first.clear();
        EXPECT_EQ(first.m_groupCountTable, 0);
    }
    DisplayDataList second;
    // This list has never seen a header; it uses the three columns the destroyed list left behind,
    // even though that list was cleared.
    EXPECT_EQ(second.analyseDataLine(" P1 046 Gr R  R "), IDisplayData::dtPhase);
    // The 24 columns behind the opening are more than the three of the layout; the first three are
    // read and the rest is ignored, hence the size of 3 below.
    EXPECT_EQ(second.analyseDataLine(" P1 045" + Cols24), IDisplayData::dtPhase) << "longer lines match too";
    EXPECT_EQ(static_cast<const DisplayDataPhase*>(second.back())->m_PhaseVector.size(), 3);
    EXPECT_EQ(DisplayDataPhase::regExpression(), " P(\\d+) (\\d+)" + repeatedText("([\\s\\*][\\w\\-\\s]{2})", 3));
}

TEST_F(LineClasses, TextAreaGetsEachLineInItsColourStarsAndUnknownLinesInRed)
{
    RecordingRichText area;
    DisplayDataList list(&area);
    list.analyseDataLine("Gruppe 01 02 03");
    // Each star is a run of its own in red and the text between the stars stays together, so the
    // last two columns, which have no star between them, share one run with the line end.
    list.analyseDataLine(" P1 045*Gr*R  R ");
    list.analyseDataLine("Stoerung");
    using Runs = std::vector<std::pair<QString, TColor>>;
    EXPECT_EQ(area.runs, (Runs{{"Gruppe 01 02 03\n", rgbColor(192, 192, 192)},
                               {" P1 045", clBlack},
                               {"*", clRed},
                               {"Gr", clBlack},
                               {"*", clRed},
                               {"R  R \n", clBlack},
                               {"Stoerung\n", clRed}}));

    // A line read back keeps the colour stored with it; an unknown line is red whatever it
    // carries.
    area.runs.clear();
    DisplayDataHeader header;
    header.m_color = rgbColor(1, 2, 3);
    header.m_orginalZeile = "h";
    header.setRichEditLine(&area);
    DisplayDataUnknown unknown;
    unknown.m_color = rgbColor(1, 2, 3);
    unknown.setRichEditLine(&area);
    unknown.setRichEditLine(nullptr);
    EXPECT_EQ(area.runs, (Runs{{"h\n", rgbColor(1, 2, 3)}, {"\n", clRed}}));
}

TEST_F(LineClasses, ExtractingFromAnEmptyLineTakesNothing)
{
    DisplayDataList list;
    list.m_Location = "Alt";
    list.m_Customer = "Kunde";
    // Every prototype has to create an item without being asked first whether the line is its own,
    // so each class must cope with a line that has no characters.
    for (IDisplayData* prototype : list.m_DisplayDataFactory) {
        SCOPED_TRACE(int(prototype->getType()));
        std::unique_ptr<IDisplayData> item = prototype->CreateNewInstance(&list, QString());
        EXPECT_EQ(item->getType(), prototype->getType());
        EXPECT_EQ(item->color(), prototype->color());
    }
    // These had a value before, so an extraction that stores an empty match would show here.
    EXPECT_EQ(list.m_Location, "Alt");
    EXPECT_EQ(list.m_Customer, "Kunde");
    EXPECT_EQ(list.m_groupCountTable, 0);
    EXPECT_EQ(list.m_groupCountDescription, 0);
}

// The plan-as-run lines are read by hand; the pattern the layout names stays the rule. Lines
// near the layout, with digits of every length, blanks the pattern knows and characters
// beyond ASCII that only look like them, must be taken exactly as the pattern takes them.
TEST_F(LineClasses, PlanAsRunScanAgreesWithItsPatternOnLinesNearTheLayout)
{
    // Some of the characters beyond ASCII are digits, letters or blanks to QChar, such as U+0660,
    // U+00E4 and U+3000, while the digit, word and blank classes of a QRegularExpression without
    // its Unicode option do not take them. A scan that used QChar::isDigit would therefore
    // disagree with the pattern.
    const QString alphabet = QStringLiteral(" *PRGrGe-_0123456789\t\v\r.+:ab") + QChar(0xE4) + QChar(0xB5)
        + QChar(0xB2) + QChar(0xA0) + QChar(0x85) + QChar(0x2026) + QChar(0x0660) + QChar(0xFF11) + QChar(0x3000);
    const QString codes[] = {" R", "Gr", "RG", "Ge", " -", "R ", "gB", "_x", "--", "  "};
    // A fixed seed gives the same numbers in every run, so a failing line can be produced again.
    std::mt19937 random(86);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto digits = [&](int n) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QChar(u'0' + pick(10));
        return text;
    };
    struct Layout {
        int count;
        int spacing;
    };
    int phaseLines = 0;
    for (const Layout layout : {Layout{24, 1}, Layout{3, 1}, Layout{16, 2}, Layout{2, 2}}) {
        DisplayDataPhase::setGroupCount(layout.count, layout.spacing);
        const QRegularExpression pattern(DisplayDataPhase::regExpression());
        ASSERT_TRUE(pattern.isValid());
        // Each column takes spacing + 2 characters; the opening takes spacing blanks, P, a blank
        // and four digits, that is spacing + 6. For 24 columns at spacing 1 this is 24 * 3 + 1 + 6
        // = 79, for 16 at spacing 2 it is 16 * 4 + 2 + 6 = 72. The pattern alone would take any
        // number of digits, so the length is what demands four.
        const qsizetype expected = qsizetype(layout.count) * (layout.spacing + 2) + layout.spacing + 6;
        for (int n = 0; n < 4000; ++n) {
            QString line = pick(4) == 0 ? QStringLiteral("x P1 ") : QString();
            line += QString(layout.spacing, u' ') + u'P' + digits(1 + pick(3)) + u' ' + digits(1 + pick(3));
            const int columns = layout.count + pick(3) - 1;
            for (int c = 0; c < columns; ++c)
                line += QString(layout.spacing - 1, u' ') + (pick(5) == 0 ? u'*' : u' ') + codes[pick(10)];
            // The added text can also fill a missing column: at spacing 1 its first three
            // characters, a blank, E and n, pass as a cell.
            if (pick(3) == 0)
                line += QStringLiteral(" Ende");
            for (int m = pick(4); m > 0; --m)
                line[pick(int(line.size()))] = alphabet[pick(int(alphabet.size()))];

            SCOPED_TRACE(line.toStdString());
            const QRegularExpressionMatch m = pattern.match(line);
            // Beyond the pattern: a second opening anywhere in the line is two lines run
            // together, not one second.
            static const QRegularExpression opening(QStringLiteral(" P[0-9]"));
            bool joined = false;
            for (auto it = opening.globalMatch(line); it.hasNext();) {
                const qsizetype at = it.next().capturedStart();
                // The match starts with spacing blanks, and an opening is found at the last of
                // them: at spacing 2 a match at 0 has its own opening at 1. Any other position is
                // a second opening. Without a match the value does not matter, as hasMatch already
                // decides.
                joined = joined || at != m.capturedStart(0) + layout.spacing - 1;
            }
            const bool matches = m.hasMatch() && m.capturedLength(0) == expected && !joined;
            DisplayDataPhase prototype;
            ASSERT_EQ(prototype.isDatafromThisType(nullptr, line), matches);
            const DisplayDataPhase item(nullptr, line);
            if (!matches) {
                EXPECT_TRUE(item.m_PhaseVector.empty());
                continue;
            }
            ++phaseLines;
            EXPECT_EQ(item.m_Prog, m.captured(1).toInt());
            EXPECT_EQ(item.m_Time, m.captured(2).toInt());
            ASSERT_EQ(item.m_PhaseVector.size(), layout.count);
            for (int c = 0; c < layout.count; ++c) {
                // Captures 1 and 2 are program and second, so the columns start at 3. A cell *Gr
                // is a star and the code Gr.
                const QString cell = m.captured(3 + c);
                EXPECT_EQ(item.Phase(c), cell.mid(1)) << c;
                EXPECT_EQ(item.Melder(c), cell.front() == u'*') << c;
            }
        }
    }
    // Enough of them are plan-as-run lines, and enough are not, for the comparison to mean
    // something both ways.
    EXPECT_GT(phaseLines, 1000);
    EXPECT_LT(phaseLines, 12000);
}

// A plain plan-as-run line goes to its class without the trials of the classes before it.
// Lines that are such lines, lines that only come near them and lines that carry the texts of
// the earlier classes in or around them must get exactly the class the trial in order gives,
// also where the location line's continuation depends on the line before.
TEST_F(LineClasses, EveryLineGetsTheClassTheTrialInOrderGives)
{
    const QString alphabet = QStringLiteral(" *PRGrGe-_0123456789:./BoAnVTRt");
    const QString codes[] = {" R", "Gr", "RG", "Ge", " -", "An", "Bo", "--"};
    // The array holds 14 texts, and pick(14) below has to follow when one is added or removed.
    // BxoyAn is here because the dots of B.o.An stand for any character.
    const QString texts[] = {
        "Standort      : Ort",    "              : weiter", "Gruppenzahl    : 04", " Rotueb ", " B.o.An ", " BxoyAn ",
        " St.Bli ",                "An ",                    "VTR 88 M      Ist-Plan", "----------------------------",
        "        I Ist Phasenplan", "G.o.An",                "        ",               " Gr.:   1 ",
    };
    std::mt19937 random(4711);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // The trial in order, on a list of its own.
    const auto trialInOrder = [](DisplayDataList& list, const QString& line) {
        // The first prototype that accepts the line wins, so the order of the factory decides. The
        // item goes into the list because a location continuation depends on the items before it.
        for (IDisplayData* prototype : list.m_DisplayDataFactory) {
            if (prototype->isDatafromThisType(&list, line)) {
                list.push_back(prototype->CreateNewInstance(&list, line));
                return list.back()->getType();
            }
        }
        return IDisplayData::dtNone;
    };
    struct Layout {
        int count;
        int spacing;
    };
    int planLines = 0;
    for (const Layout layout : {Layout{24, 1}, Layout{3, 1}, Layout{16, 2}, Layout{2, 2}}) {
        SCOPED_TRACE(layout.count);
        // Both lists share the static layout. It starts from the default, and the header at the
        // head of lines then sets it to this round's columns.
        DisplayDataPhase::resetGroupCount();
        DisplayDataList list;
        DisplayDataList reference;
        const QString blanks(layout.spacing - 1, u' ');
        // One digit for the program and three for the second make the four digits the layout
        // needs, so a line left unchanged is a plain plan-as-run line.
        const auto planLine = [&] {
            QString line = QString(layout.spacing, u' ') + u'P' + QString::number(1 + pick(9)) + u' '
                + QString::number(100 + pick(900));
            for (int c = 0; c < layout.count; ++c)
                line += blanks + (pick(5) == 0 ? u'*' : u' ') + codes[pick(8)];
            return line;
        };
        // The header comes first, as the plan lines need its layout. After it a continuation is
        // tried once with a plan line in between and once straight after the location line.
        QStringList lines = {layout.spacing == 1 ? tableHeaderText("Gruppe", " ", layout.count)
                                                 : tableHeaderText("Gruppe", "  ", layout.count),
                             "Standort      : Ort", planLine(), "              : weiter", "Standort      : Ort",
                             "              : weiter"};
        for (int n = 0; n < 3000; ++n) {
            QString line = pick(6) == 0 ? texts[pick(14)] : planLine();
            // On average one line in five gets a foreign text put in somewhere, at either end too,
            // one has one to three characters changed, and the other three stay as they are.
            switch (pick(5)) {
            case 0:
                line.insert(pick(int(line.size()) + 1), texts[pick(14)]);
                break;
            case 1:
                for (int m = 1 + pick(3); m > 0; --m)
                    line[pick(int(line.size()))] = alphabet[pick(int(alphabet.size()))];
                break;
            default:
                break;
            }
            lines << line;
        }
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            const Type expected = trialInOrder(reference, line);
            ASSERT_EQ(list.analyseDataLine(line), expected);
            planLines += expected == IDisplayData::dtPhase;
        }
        EXPECT_EQ(list.m_Location, reference.m_Location);
        EXPECT_EQ(list.m_groupCountTable, layout.count);
    }
    // There are 4 * 3006 = 12024 lines in all; about a third of them must be plan-as-run lines, or
    // the shortcut would hardly have been tried.
    EXPECT_GT(planLines, 4000);
}

// The detector flags keep the first 64 in the line object and the rest beside it; both
// parts read back as set, also in a copy, and any place beyond them reads as false.
TEST_F(LineClasses, DetectorFlagsBeyondTheFirst64ReadBackAsSet)
{
    DetectorFlags flags;
    // Places 63 and 64 are both set: the last one kept in the object and the first one beside it.
    // Place 63 is a multiple of 3 anyway, 64 is not.
    for (int i = 0; i < 70; ++i)
        flags.push_back(i % 3 == 0 || i == 63 || i == 64);
    // Adds places 70 and 71 as false; setting 71 afterwards changes a place in the part beside the
    // object.
    flags.appendFalse(2);
    flags.set(71);
    const DetectorFlags copy = flags;
    DetectorFlags assigned;
    // The target already holds a flag, so the assignment has to replace it: the size must be 72,
    // not 73.
    assigned.push_back(true);
    assigned = copy;
    const DetectorFlags* const all[] = {&flags, &copy, &assigned};
    for (const DetectorFlags* f : all) {
        ASSERT_EQ(f->size(), 72);
        for (int i = 0; i < 72; ++i)
            EXPECT_EQ((*f)[i], i % 3 == 0 || i == 63 || i == 64 || i == 71) << i;
        EXPECT_FALSE((*f)[72]);
        EXPECT_FALSE((*f)[-1]);
    }
}

} // namespace
