#include "printout/DisplayDataLines.h"

#include "printout/TranscriptStream.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The same text, not merely an equal one: a line is asked about by one class after another,
// and the answers that take a walk over it are kept for the next question.
bool sameText(const QString& a, const QString& b)
{
    return !b.isNull() && a.constData() == b.constData() && a.size() == b.size();
}

// The ASCII characters a line holds. A text is only in a line that holds all its characters;
// most lines lack one of each label's, and the search is never made.
struct LineCharacters {
    QString line;
    uint64_t low = 0;  // characters 0 to 63
    uint64_t high = 0; // characters 64 to 127

    void take(const QString& text)
    {
        line = text;
        uint64_t l = 0;
        uint64_t h = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const uint64_t bit = uint64_t(1) << (u & 63);
            l |= u < 64 ? bit : 0;
            h |= char16_t(u - 64) < 64 ? bit : 0;
        }
        low = l;
        high = h;
    }
    bool mayHold(QLatin1StringView text) const
    {
        return std::all_of(text.begin(), text.end(), [this](char c) {
            const auto u = uint8_t(c);
            const uint64_t bit = uint64_t(1) << (u & 63);
            return u >= 128 || ((u < 64 ? low : high) & bit) != 0;
        });
    }
};

} // namespace

bool lineContains(const QString& line, QLatin1StringView text)
{
    static LineCharacters characters;
    if (!sameText(line, characters.line))
        characters.take(line);
    if (!characters.mayHold(text) || text.size() > line.size())
        return false;
    if (text.isEmpty())
        return true;
    // Each place that starts and ends as the text does is compared in full: a run of dashes
    // meets many single dashes in a line.
    const QStringView haystack(line);
    const QChar first = QLatin1Char(text.front());
    const char16_t final = text.back().unicode();
    const qsizetype last = line.size() - text.size();
    for (qsizetype at = haystack.indexOf(first); at >= 0 && at <= last; at = haystack.indexOf(first, at + 1)) {
        if (haystack[at + text.size() - 1].unicode() == final && haystack.sliced(at, text.size()) == text)
            return true;
    }
    return false;
}

namespace {

// Blanks and control characters, as the printout pads its fields with them.
bool isPrintoutPadding(QChar c)
{
    return c.unicode() <= ' ';
}

QString trimPrintoutRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isPrintoutPadding(text[end - 1]))
        --end;
    return text.left(end);
}

QStringView trimPrintoutLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isPrintoutPadding(text[start]))
        ++start;
    return QStringView(text).mid(start);
}

// The pattern covers the line when its first match is as long as the line.
bool coversWholeLine(const QRegularExpressionMatch& m, const QString& line)
{
    return m.hasMatch() && m.capturedLength(0) == line.size();
}

const QLatin1StringView LocationLabel("Standort      : ");
const QLatin1StringView ContinuationLabel("              : ");

// --- title lines --------------------------------------------------------------------------

const QLatin1StringView TitleOpening("        I");

bool isTitle(const QString& line, std::initializer_list<QLatin1StringView> titles)
{
    // The I after the blanks turns most lines away at once.
    if (line.size() < TitleOpening.size() || line[TitleOpening.size() - 1] != u'I' || !line.startsWith(TitleOpening))
        return false;
    return std::any_of(titles.begin(), titles.end(), [&](QLatin1StringView title) { return lineContains(line, title); });
}

bool lineStartsWithAny(QStringView line, std::initializer_list<QLatin1StringView> openings)
{
    return std::any_of(openings.begin(), openings.end(),
                       [&](QLatin1StringView opening) { return line.startsWith(opening); });
}

bool lineEqualsAny(QStringView line, std::initializer_list<QLatin1StringView> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](QLatin1StringView text) { return line == text; });
}

// --- group count --------------------------------------------------------------------------

const QRegularExpression& groupCountDescription()
{
    static const QRegularExpression re(
        QStringLiteral("\\s+Gruppenzahl\\s+\\: (\\d{2}).*|\\s+Group Qty\\s+\\: (\\d{2}).*"));
    return re;
}

// The count a description line gives, or -1 for any other line. Every match holds one of
// the two words; most lines hold neither and skip the pattern.
int describedGroupCount(const QString& line)
{
    if (!lineContains(line, "Gruppenzahl"_L1) && !lineContains(line, "Group Qty"_L1))
        return -1;
    const QRegularExpressionMatch m = groupCountDescription().match(line);
    if (!coversWholeLine(m, line))
        return -1;
    // The German form has one capture, the English two: the count is the last.
    return m.captured(m.lastCapturedIndex()).toInt();
}

bool startsTableHeader(QStringView t)
{
    if (t.isEmpty() || t.front() != u'G')
        return false;
    return t.startsWith(QLatin1String("Gruppe 01 ")) || t.startsWith(QLatin1String("Gruppe  01  "))
        || t.startsWith(QLatin1String("Group  01 "));
}

struct GroupTableHeader {
    int count;
    int spacing;
};

// How many consecutive group numbers 01, 02, ... the header begins with.
GroupTableHeader scanTableHeader(QStringView t)
{
    QString prefix = QStringLiteral("Gruppe 01");
    QString separator = QStringLiteral(" ");
    int spacing = 1;
    if (t.startsWith(QLatin1String("Gruppe  01  "))) {
        prefix = QStringLiteral("Gruppe  01");
        separator = QStringLiteral("  ");
        spacing = 2;
    } else if (t.startsWith(QLatin1String("Group  01"))) {
        prefix = QStringLiteral("Group  01");
    }
    int n = 1;
    QString expected = prefix;
    while (t.startsWith(expected)) {
        ++n;
        expected += separator + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
    }
    return {n - 1, spacing};
}

// --- group names --------------------------------------------------------------------------

const QRegularExpression& groupName()
{
    static const QRegularExpression re(QStringLiteral(" (\\d+)\\:\\s(.*)"));
    return re;
}

// --- plan as run --------------------------------------------------------------------------

constexpr int MaxPatternColumns = 24;

QString phasePattern(int count, int spacing)
{
    QString pattern = spacing == 2 ? QStringLiteral("  P(\\d+) (\\d+)") : QStringLiteral(" P(\\d+) (\\d+)");
    const QString column = spacing == 2 ? QStringLiteral("\\s([\\s\\*][\\w\\-\\s]{2})")
                                        : QStringLiteral("([\\s\\*][\\w\\-\\s]{2})");
    for (int i = 0; i < count; ++i)
        pattern += column;
    return pattern;
}

// Where the pattern's first match puts a line's numbers and cells.
struct PhaseScan {
    bool matched = false;
    // The match begins the line and ends it: nothing else is in the line.
    bool wholeLine = false;
    int prog = 0;
    int time = 0;
    qsizetype firstCell = 0;
};

// The columns the plan-as-run lines have now, the pattern they follow (a text: the scan
// below reads the lines by hand, as a pattern engine would cost more than the rest of a
// line's handling) and the last scan.
struct PhaseLayout {
    int count = MaxPatternColumns;
    int spacing = 1;
    QString pattern = phasePattern(MaxPatternColumns, 1);
    // A line is recognised and then extracted by the object made for it: the second search
    // of the same text takes the first one's result.
    QString lastLine;
    PhaseScan lastScan;
};

PhaseLayout& phaseLayout()
{
    static PhaseLayout layout;
    return layout;
}

void adoptTableLayout(const DisplayDataList* list)
{
    if (list && list->m_groupCountTable > 0)
        DisplayDataPhase::setGroupCount(list->m_groupCountTable, list->m_groupDistanceTable);
}

// Whether adoptTableLayout would leave the layout as it is.
bool tableLayoutInPlace(const DisplayDataList* list)
{
    if (!list || list->m_groupCountTable <= 0 || list->m_groupCountTable > MaxPatternColumns)
        return true;
    const PhaseLayout& layout = phaseLayout();
    return list->m_groupCountTable == layout.count && list->m_groupDistanceTable == layout.spacing;
}

// The character classes of the pattern, which know ASCII only.
enum PatternClass : uint8_t { Blank = 1, Digit = 2, CodeChar = 4, Mark = 8 };

constexpr std::array<uint8_t, 128> patternClasses()
{
    std::array<uint8_t, 128> classes{};
    for (char16_t c = 0; c < 128; ++c) {
        const bool blank = c == u' ' || (c >= u'\t' && c <= u'\r');
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        classes[c] = uint8_t((blank ? Blank : 0) | (digit ? Digit : 0)
                             | (blank || digit || letter || c == u'_' || c == u'-' ? CodeChar : 0)
                             | (blank || c == u'*' ? Mark : 0));
    }
    return classes;
}

bool inPatternClass(QChar c, PatternClass wanted)
{
    static constexpr std::array<uint8_t, 128> classes = patternClasses();
    return c.unicode() < 128 && (classes[c.unicode()] & wanted) != 0;
}

bool isPatternDigit(QChar c)
{
    return inPatternClass(c, Digit);
}

int digitsValue(QStringView digits)
{
    int value = 0;
    for (QChar c : digits)
        value = 10 * value + (c.unicode() - u'0');
    return value;
}

// The pattern tried at one place of the line. Its runs of digits end where a blank must
// follow, and its cells have a fixed width, so at any place it fits in at most one way:
// the length of that match, or -1.
qsizetype phaseMatchAt(QStringView line, qsizetype at, const PhaseLayout& layout, PhaseScan& scan)
{
    const QChar* const c = line.data();
    const qsizetype n = line.size();
    qsizetype i = at + layout.spacing + 1; // past the blanks and the P
    const qsizetype progStart = i;
    while (i < n && isPatternDigit(c[i]))
        ++i;
    if (i == progStart || i == n || c[i] != u' ')
        return -1;
    const qsizetype progEnd = i++;
    const qsizetype timeStart = i;
    while (i < n && isPatternDigit(c[i]))
        ++i;
    if (i == timeStart)
        return -1;
    const qsizetype timeEnd = i;
    const qsizetype blanksBefore = layout.spacing - 1;
    if (n - i < layout.count * (blanksBefore + 3))
        return -1;
    for (int column = 0; column < layout.count; ++column) {
        for (qsizetype b = 0; b < blanksBefore; ++b, ++i) {
            if (!inPatternClass(c[i], Blank))
                return -1;
        }
        // A blank or a detector mark, then the two characters of the state.
        if (!inPatternClass(c[i], Mark) || !inPatternClass(c[i + 1], CodeChar) || !inPatternClass(c[i + 2], CodeChar))
            return -1;
        i += 3;
    }
    // Only a match with four digits in all is taken; longer runs are never read as numbers.
    if (progEnd - progStart + timeEnd - timeStart == 4) {
        scan.prog = digitsValue(line.sliced(progStart, progEnd - progStart));
        scan.time = digitsValue(line.sliced(timeStart, timeEnd - timeStart));
    }
    scan.firstCell = timeEnd + blanksBefore;
    return i - at;
}

// The first match of the current pattern, when it has the length of a line whose program
// number and cycle second have four digits together.
PhaseScan phaseMatch(const QString& line)
{
    PhaseLayout& layout = phaseLayout();
    if (sameText(line, layout.lastLine))
        return layout.lastScan;
    const qsizetype expected = qsizetype(layout.count) * (layout.spacing + 2) + layout.spacing + 6;
    // The match opens with the blanks and the P.
    const qsizetype openingLength = layout.spacing + 1;
    const QChar* const c = line.constData();
    PhaseScan scan;
    for (qsizetype at = 0; at + openingLength <= line.size(); ++at) {
        if (c[at + openingLength - 1] != u'P' || c[at] != u' ' || (openingLength == 3 && c[at + 1] != u' '))
            continue;
        const qsizetype length = phaseMatchAt(line, at, layout, scan);
        if (length < 0)
            continue;
        // A line that lost its line end and ran into the next carries a second opening
        // (" P1 031"): behind its cells, inside them when it was cut before its end (no state
        // code begins with a P), or before the match when the line that ran into it was cut.
        // Taken as one second it would give the run of that cycle a wrong length, so it is
        // refused as damaged as any other broken line is. Other text behind the cells is left
        // as the controller may print it.
        const qsizetype ownOpening = at + openingLength - 1;
        bool joined = false;
        for (qsizetype i = 0; i + 2 < line.size() && !joined; ++i)
            joined = i + 1 != ownOpening && c[i] == u' ' && c[i + 1] == u'P' && isPatternDigit(c[i + 2]);
        scan.matched = length == expected && !joined;
        scan.wholeLine = scan.matched && at == 0 && length == line.size();
        break;
    }
    if (!scan.matched)
        scan = {};
    layout.lastLine = line;
    layout.lastScan = scan;
    return scan;
}

// --- state lines --------------------------------------------------------------------------

bool isStateKey(QStringView key)
{
    return lineEqualsAny(key, {"G.o.An"_L1, "W.Sig."_L1, "Dauer."_L1, "Verl. "_L1, "V.>Max"_L1});
}

} // namespace

// --- group count ----------------------------------------------------------------------------

DisplayDataGroupCount::DisplayDataGroupCount(DisplayDataList* list, const QString& line) : DisplayDataOf(list, line)
{
    extractDetailData(list, line);
}

bool DisplayDataGroupCount::isDatafromThisType(DisplayDataList*, const QString& line)
{
    if (describedGroupCount(line) >= 0)
        return true;
    const QStringView t = trimPrintoutLeft(line);
    return startsTableHeader(t) && scanTableHeader(t).count >= 2;
}

void DisplayDataGroupCount::extractDetailData(DisplayDataList* list, const QString& line)
{
    const int described = describedGroupCount(line);
    if (described >= 0) {
        m_groupCount = described;
        if (list)
            list->m_groupCountDescription = m_groupCount;
        return;
    }
    const QStringView t = trimPrintoutLeft(line);
    if (!startsTableHeader(t))
        return;
    const GroupTableHeader header = scanTableHeader(t);
    m_groupCount = header.count;
    if (header.count < 2) {
        m_groupCount = 0;
        return;
    }
    if (list) {
        list->m_groupCountTable = header.count;
        list->m_groupDistanceTable = header.spacing;
    }
}

QString textAfterLabel(const QString& line, QLatin1StringView label)
{
    return trimPrintoutRight(line.mid(line.indexOf(label) + label.size()));
}

// --- identification lines --------------------------------------------------------------------

DisplayDataLocation::DisplayDataLocation(DisplayDataList* list, const QString& line) : DisplayDataOf(list, line)
{
    extractDetailData(list, line);
}

bool DisplayDataLocation::isDatafromThisType(DisplayDataList*, const QString& line)
{
    if (lineContains(line, LocationLabel)) {
        m_bScanNextLine = true;
        return true;
    }
    if (!m_bScanNextLine)
        return false;
    m_bScanNextLine = false;
    return lineContains(line, ContinuationLabel);
}

void DisplayDataLocation::extractDetailData(DisplayDataList* list, const QString& line)
{
    if (!list)
        return;
    if (lineContains(line, LocationLabel)) {
        list->m_Location = textAfterLabel(line, LocationLabel);
        return;
    }
    if (lineContains(line, ContinuationLabel)) {
        const QString rest = line.mid(line.indexOf(ContinuationLabel) + ContinuationLabel.size());
        list->m_Location = trimPrintoutRight(list->m_Location + QLatin1Char(' ') + rest);
    }
}

// --- title lines ------------------------------------------------------------------------------

bool DisplayDataIstPhasenplan::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return isTitle(line, {"Ist Phasenplan"_L1, "Ist Signalzeitenplan"_L1, "Act Signal Timetable"_L1})
        || lineContains(line, "VTR 8000/8800 Ist-Plan"_L1) || lineContains(line, "VTR 88 M      Ist-Plan"_L1);
}

bool DisplayDataStoerprotokoll::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return isTitle(line, {"Stoerprotokoll"_L1, "Error Report"_L1});
}

bool DisplayDataSolldruck::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return isTitle(line, {"Soll Signalzeitenplan"_L1, "Nom Signal Timetable"_L1, "Soll Phasenplan"_L1});
}

bool DisplayDataLetzteProgwechsel::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return isTitle(line, {"Letzte Programmwechsel"_L1, "Last Program Change"_L1});
}

// --- group-flag lines -------------------------------------------------------------------------

qsizetype groupFlagLabelLength(const GroupFlagLabel& label, const QString& line)
{
    if (!lineContains(line, label.required))
        return -1;
    const QRegularExpressionMatch m = label.pattern.match(line);
    if (!m.hasMatch() || (line.size() - m.capturedLength(0)) % 3 != 0)
        return -1;
    return m.capturedLength(0);
}

// The cells are taken behind the first L characters, which is where the label ends when it
// opens the line.
void readGroupFlags(const GroupFlagLabel& label, const QString& line, BoolVector& flags)
{
    const qsizetype labelLength = groupFlagLabelLength(label, line);
    if (labelLength < 0)
        return;
    flags.clear();
    for (qsizetype at = labelLength; at < line.size(); at += 3)
        flags.push_back(QStringView(line).mid(at, 3).compare("x  "_L1, Qt::CaseInsensitive) == 0);
}

DisplayDataRotUeberw::DisplayDataRotUeberw(DisplayDataList* list, const QString& line)
    : DisplayDataGroupFlagsOf(list, line)
{
    extractDetailData(list, line);
}

GroupFlagLabel DisplayDataRotUeberw::label()
{
    static const QRegularExpression re(QStringLiteral(" Rotueb | Rotueb "));
    return {re, "Rotueb "_L1};
}

DisplayDataBoAn::DisplayDataBoAn(DisplayDataList* list, const QString& line) : DisplayDataGroupFlagsOf(list, line)
{
    extractDetailData(list, line);
}

GroupFlagLabel DisplayDataBoAn::label()
{
    static const QRegularExpression re(QStringLiteral(" B.o.An | B.o.An "));
    return {re, "An "_L1};
}

DisplayDataFlashing::DisplayDataFlashing(DisplayDataList* list, const QString& line)
    : DisplayDataGroupFlagsOf(list, line)
{
    extractDetailData(list, line);
}

GroupFlagLabel DisplayDataFlashing::label()
{
    static const QRegularExpression re(QStringLiteral(" St\\.Bli | Ft\\.Bli "));
    return {re, "t.Bli "_L1};
}

// --- layout lines -----------------------------------------------------------------------------

bool DisplayDataHeaderLine::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return lineContains(line, "----------------------------"_L1);
}

bool DisplayDataHeader::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return line.startsWith(QLatin1String("        ")) || lineEqualsAny(line, {" Gruppenbezeichnungen:"_L1, " group names:"_L1})
        || line.startsWith(QLatin1String(" Lorun Valmerik Trivansel Version: "));
}

bool DisplayVTR8000_8800_88_Zeilen::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return lineStartsWithAny(line, {" Handg. Nr.    : "_L1, " GSP           : "_L1, " EZP           : "_L1, " AZP           : "_L1,
                                " Zwangsumlauf  : "_L1, " alle          : "_L1})
        || lineEqualsAny(line, {" -  Dunkel"_L1, " R  Rot"_L1, " Gr Gruen"_L1, " RG Rot/Gelb"_L1, " Ge Gelb"_L1, " B  Gelb Blinken"_L1,
                            " RD Rot & Gelb Dauer"_L1, " RB Rot & Gelb Blinken"_L1, " GD Gruen & Gelb Dauer"_L1,
                            " GB Gruen & Gelb Blinken"_L1, "* Melder gesetzt"_L1})
        || lineStartsWithAny(line, {" FaKopf "_L1, " FuKopf "_L1, " Gr.:   1 "_L1, " Terminal Nr.  : "_L1});
}

void DisplayDataUnknown::setRichEditLine(IRichTextSink* richEdit) const
{
    if (richEdit)
        richEdit->appendText(m_orginalZeile + QLatin1Char('\n'), clRed);
}

// --- state lines ------------------------------------------------------------------------------

DisplayDataState::DisplayDataState(DisplayDataList* list, const QString& line)
    : DisplayDataOf(list, line), m_key(line.mid(1, 6))
{
}

bool DisplayDataState::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return isStateKey(QStringView(line).mid(1, 6));
}

void DisplayDataState::writeIntoStream(TranscriptWriter& stream) const
{
    DisplayData::writeIntoStream(stream);
    stream.writeInt32(1);
    stream.writeText(m_key);
}

void DisplayDataState::readFromStream(DisplayDataList* list, TranscriptReader& stream)
{
    DisplayData::readFromStream(list, stream);
    if (stream.readInt32() != 1)
        return;
    m_key = stream.readText();
}

// --- group names ------------------------------------------------------------------------------

DisplayDataGroup::DisplayDataGroup(DisplayDataList* list, const QString& line) : DisplayDataOf(list, line)
{
    extractDetailData(list, line);
}

bool DisplayDataGroup::isDatafromThisType(DisplayDataList*, const QString& line)
{
    return coversWholeLine(groupName().match(line), line);
}

void DisplayDataGroup::extractDetailData(DisplayDataList*, const QString& line)
{
    const QRegularExpressionMatch m = groupName().match(line);
    if (!coversWholeLine(m, line))
        return;
    // A number beyond 32 bits (only a damaged printout holds one) reads as 0.
    m_id = m.captured(1).toInt();
    m_Name = m.captured(2);
}

// --- plan as run ------------------------------------------------------------------------------

DisplayDataPhase::DisplayDataPhase(DisplayDataList* list, const QString& line) : DisplayDataOf(list, line)
{
    extractDetailData(list, line);
}

void DisplayDataPhase::setGroupCount(int count, int spacing)
{
    PhaseLayout& layout = phaseLayout();
    if ((count == layout.count && spacing == layout.spacing) || count > MaxPatternColumns)
        return;
    layout.count = count;
    layout.spacing = spacing;
    layout.pattern = phasePattern(count, spacing);
    layout.lastLine = QString();
    layout.lastScan = {};
}

int DisplayDataPhase::regExpressionCount()
{
    return phaseLayout().count;
}

int DisplayDataPhase::regExpressionSpaceCount()
{
    return phaseLayout().spacing;
}

QString DisplayDataPhase::regExpression()
{
    return phaseLayout().pattern;
}

void DisplayDataPhase::resetGroupCount()
{
    setGroupCount(MaxPatternColumns, 1);
}

bool DisplayDataPhase::isWholePlanLine(const DisplayDataList* list, const QString& line)
{
    // Taking on the list's layout is left to the trial of this class, in its place.
    return tableLayoutInPlace(list) && phaseMatch(line).wholeLine;
}

bool DisplayDataPhase::isDatafromThisType(DisplayDataList* list, const QString& line)
{
    adoptTableLayout(list);
    return phaseMatch(line).matched;
}

void DisplayDataPhase::extractDetailData(DisplayDataList* list, const QString& line)
{
    adoptTableLayout(list);
    if (line.isEmpty())
        return; // an object made for reading a transcript
    const PhaseScan scan = phaseMatch(line);
    if (!scan.matched)
        return;
    m_Prog = scan.prog;
    m_Time = scan.time;
    const PhaseLayout& layout = phaseLayout();
    const qsizetype stride = layout.spacing + 2;
    m_PhaseVector.appendCells(line, scan.firstCell + 1, stride, layout.count);
    // Detector marks are rare: the flags are added as false, the marks then set.
    const qsizetype base = m_MelderVector.size();
    m_MelderVector.appendFalse(layout.count);
    const QChar* const cells = line.constData() + scan.firstCell;
    for (int i = 0; i < layout.count; ++i) {
        if (cells[i * stride] == u'*')
            m_MelderVector.set(base + i);
    }
}

DetectorFlags::DetectorFlags(const DetectorFlags& other)
    : m_first(other.m_first),
      m_rest(other.m_rest ? std::make_unique<std::vector<bool>>(*other.m_rest) : nullptr),
      m_size(other.m_size)
{
}

DetectorFlags& DetectorFlags::operator=(const DetectorFlags& other)
{
    if (this != &other)
        *this = DetectorFlags(other);
    return *this;
}

void DetectorFlags::push_back(bool flag)
{
    appendFalse(1);
    if (flag)
        set(m_size - 1);
}

void DetectorFlags::appendFalse(qsizetype count)
{
    if (count <= 0)
        return;
    const qsizetype size = m_size + count;
    if (size > InlineFlags) {
        if (!m_rest)
            m_rest = std::make_unique<std::vector<bool>>();
        m_rest->resize(size_t(size - InlineFlags), false);
    }
    m_size = int32_t(size);
}

void DetectorFlags::set(qsizetype i)
{
    if (i < 0 || i >= m_size)
        return;
    if (i < InlineFlags)
        m_first |= uint64_t(1) << i;
    else
        (*m_rest)[size_t(i - InlineFlags)] = true;
}

void PhaseCodeVector::ownCodes()
{
    if (m_cells < 0)
        return;
    QString codes;
    codes.reserve(2 * m_cells);
    for (qsizetype i = 0; i < m_cells; ++i)
        codes += view(i);
    m_text = codes;
    m_first = 0;
    m_stride = 2;
    m_cells = -1;
}

void PhaseCodeVector::push_back(QStringView code)
{
    ownCodes();
    m_text.append(code.left(2));
}

void PhaseCodeVector::appendCells(const QString& line, qsizetype first, qsizetype stride, qsizetype count)
{
    if (empty()) {
        m_text = line;
        m_first = first;
        m_stride = int32_t(stride);
        m_cells = int32_t(count);
        return;
    }
    reserve(size() + count);
    for (qsizetype i = 0; i < count; ++i)
        push_back(QStringView(line).mid(first + i * stride, 2));
}

void PhaseCodeVector::reserve(qsizetype n)
{
    ownCodes();
    m_text.reserve(2 * n);
}

QStringList PhaseCodeVector::toList() const
{
    QStringList codes;
    for (qsizetype i = 0; i < size(); ++i)
        codes << (*this)[i];
    return codes;
}

bool DisplayDataPhase::Melder(int group) const
{
    return m_MelderVector[group];
}

QString DisplayDataPhase::Phase(int group) const
{
    return PhaseView(group).toString();
}

QStringView DisplayDataPhase::PhaseView(int group) const
{
    if (group < 0 || group >= m_PhaseVector.size())
        return {};
    return m_PhaseVector.view(group);
}

void DisplayDataPhase::setRichEditLine(IRichTextSink* richEdit) const
{
    if (!richEdit)
        return;
    QStringView rest(m_orginalZeile);
    for (qsizetype star = rest.indexOf(QLatin1Char('*')); star >= 0; star = rest.indexOf(QLatin1Char('*'))) {
        if (star > 0)
            richEdit->appendText(rest.left(star).toString(), m_color);
        richEdit->appendText(QStringLiteral("*"), clRed);
        rest = rest.mid(star + 1);
    }
    richEdit->appendText(rest.toString() + QLatin1Char('\n'), m_color);
}
