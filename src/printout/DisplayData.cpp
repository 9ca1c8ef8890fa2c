/*
 * Turns the lines of a controller printout into typed line objects and keeps them in one owning
 * list. A text line is offered to a set of prototypes, and the one that recognises it makes the
 * object, which is shown in the text sink and then appended. Appending also updates the state
 * behind the validity checks, extends an index of the plan-as-run lines and tells the registered
 * handler. The index numbers the seconds of the plan, and position lookups and state durations are
 * worked out from it.
 */
#include "printout/DisplayData.h"

#include "platform/DayCount.h"
#include "printout/DisplayDataLines.h"
#include "printout/TranscriptStream.h"

#include <QLocale>

#include <algorithm>

DisplayData::DisplayData(DisplayDataList*, const QString& line) : m_orginalZeile(line) {}

void DisplayData::setRichEditLine(IRichTextSink* richEdit) const
{
    if (richEdit)
        richEdit->appendText(m_orginalZeile + QLatin1Char('\n'), m_color);
}

void DisplayData::extractDetailData(DisplayDataList*, const QString&) {}

DisplayDataList::DisplayDataList(IRichTextSink* richEdit) : m_pRichEdit(richEdit)
{
    m_locationPrototype = new DisplayDataLocation;
    m_phasePrototype = new DisplayDataPhase;
    // The order matters: analyseDataLine takes the first prototype that accepts a line, so an
    // earlier class wins over a later one. The location and phase prototypes are also reachable
    // through their own pointers but are owned, and deleted, through this vector alone.
    m_DisplayDataFactory = {
        new DisplayDataGroupCount,     m_locationPrototype,            new DisplayDataCustomer,
        new DisplayDataProgramName,    new DisplayDataIstPhasenplan,   new DisplayDataRotUeberw,
        new DisplayDataBoAn,           new DisplayDataStoerprotokoll,  new DisplayDataSolldruck,
        new DisplayDataLetzteProgwechsel, new DisplayDataHeaderLine,   new DisplayDataHeader,
        new DisplayDataState,          m_phasePrototype,               new DisplayDataGroup,
        new DisplayDataFlashing,       new DisplayVTR8000_8800_88_Zeilen, new DisplayDataUnknown,
    };
}

DisplayDataList::~DisplayDataList()
{
    for (IDisplayData* prototype : m_DisplayDataFactory)
        delete prototype;
    m_bDeactivateOnModfied = true;
    deleteLines();
}

void DisplayDataList::deleteLines()
{
    // The base list holds plain pointers, so clearing it frees no line object; they have to be
    // deleted first.
    for (IDisplayData* item : static_cast<IDisplayDataList&>(*this))
        delete item;
    // The call is qualified because this class's own clear() calls deleteLines and would recurse.
    IDisplayDataList::clear();
    m_planLines.clear();
    m_indexedCount = 0;
    m_planIndexStale = false;
}

IDisplayData::Type DisplayDataList::analyseDataLine(const QString& line)
{
    // Nearly every line of a printout is a plan-as-run line and nothing else. No class tried
    // before that one takes such a line, and of their trials only the location line's leaves
    // a trace: its note that the next line may continue it, which the line clears.
    if (DisplayDataPhase::isWholePlanLine(this, line)) {
        m_locationPrototype->m_bScanNextLine = false;
        return appendAnalysed(m_phasePrototype->CreateNewInstance(this, line));
    }
    for (IDisplayData* prototype : m_DisplayDataFactory) {
        if (prototype->isDatafromThisType(this, line))
            return appendAnalysed(prototype->CreateNewInstance(this, line));
    }
    // No prototype claimed the line, so nothing was shown or appended.
    return IDisplayData::dtNone;
}

IDisplayData::Type DisplayDataList::appendAnalysed(std::unique_ptr<IDisplayData> item)
{
    // Read before the move below, which leaves item empty.
    const IDisplayData::Type type = item->getType();
    // The sink gets the line before push_back, so a modified handler already finds it displayed.
    item->setRichEditLine(m_pRichEdit);
    push_back(std::move(item));
    return type;
}

void DisplayDataList::push_back(std::unique_ptr<IDisplayData> item)
{
    const IDisplayData::Type type = item->getType();
    // Must be asked before appending: with 10 lines indexed, the list would then hold 11 and the
    // index would look outdated every time.
    const bool indexCurrent = planIndexCurrent();
    IDisplayData* added = item.release();
    IDisplayDataList::push_back(added);
    // An outdated index is marked stale rather than extended, because the counts could match again
    // by chance: 10 lines indexed, one erased directly, one appended gives 10 again with wrong
    // contents.
    if (indexCurrent)
        indexLine(added);
    else
        m_planIndexStale = true;
    switch (type) {
    case IDisplayData::dtUnknown:
        m_bPrintFoundIstPhasenplan = false;
        break;
    case IDisplayData::dtHeader:
        // Consecutive heading lines belong to one printout.
        if (!m_bPrintCountFoundHeader) {
            // The flag holds until a plan-as-run line arrives: heading, heading, plan line,
            // heading counts two printouts, not three.
            m_bPrintCountFoundHeader = true;
            setPrintCount(m_printCount + 1);
        }
        break;
    case IDisplayData::dtHeaderLine:
        ++m_headerlineCount;
        break;
    case IDisplayData::dtPhase:
        m_bPrintCountFoundHeader = false;
        break;
    case IDisplayData::dtIstPhasenplan:
        m_bPrintFoundIstPhasenplan = true;
        break;
    default:
        break;
    }
    // Zero means not set, so the first line stamps the recording, while a time taken over by
    // CopyParameter stays.
    if (m_creationTime == 0)
        m_creationTime = DayCount::now();
    Modified();
}

// Judges a line of the given type against the state push_back has gathered so far; the list itself
// is not changed.
DisplayDataList::ValidateError DisplayDataList::checkValidDataLine(IDisplayData::Type type) const
{
    if (type == IDisplayData::dtPhase) {
        if (m_groupCountTable == 0)
            return vePrintInProgress;
        if (!m_bPrintFoundIstPhasenplan)
            return veNoIstData;
        return m_printCount > 1 ? veOnlyOneProtocol : veNone;
    }
    if (m_headerlineCount > 2 && !m_bPrintFoundIstPhasenplan)
        return veNoIstData;
    if (type == IDisplayData::dtHeader && m_printCount > 1)
        return veOnlyOneProtocol;
    return veNone;
}

void DisplayDataList::clear()
{
    deleteLines();
    m_groupCountTable = 0;
    m_groupCountDescription = 0;
    setPrintCount(0);
    m_bPrintFoundIstPhasenplan = false;
    m_creationTime = 0;
    Modified();
}

// A count of zero also resets the heading state; any other count leaves it, so push_back can set
// its heading flag before raising the count.
void DisplayDataList::setPrintCount(int count)
{
    m_printCount = count;
    if (count != 0)
        return;
    m_bPrintCountFoundHeader = false;
    m_headerlineCount = 0;
}

// Lets a caller group many changes: switching notification back on reports once, even if nothing
// changed meanwhile.
void DisplayDataList::setDeactivateOnModfied(bool deactivate)
{
    m_bDeactivateOnModfied = deactivate;
    if (!deactivate)
        Modified();
}

void DisplayDataList::Modified()
{
    if (!m_ModifiedEvent || m_bDeactivateOnModfied)
        return;
    // Seconds are renumbered from 0 just before the handler runs; without a handler, or while
    // deactivated, m_AbsTime keeps its old values.
    for (DisplayDataPhase* phase : planLines())
        phase->m_AbsTime = phase->m_PlanPosition;
    m_ModifiedEvent(this);
}

// Takes over the recording's parameters but neither lines, sink nor handler, and does not report a
// modification.
void DisplayDataList::CopyParameter(const DisplayDataList* other)
{
    if (!other)
        return;
    m_groupCountDescription = other->m_groupCountDescription;
    m_groupCountTable = other->m_groupCountTable;
    m_groupDistanceTable = other->m_groupDistanceTable;
    m_streamVersion = other->m_streamVersion;
    m_creationTime = other->m_creationTime;
    setPrintCount(other->m_printCount);
    m_Location = other->m_Location;
    m_Customer = other->m_Customer;
    m_ProgramName = other->m_ProgramName;
}

namespace {

// Null for any other type, so it also serves as the search predicate in getDurationTime.
const DisplayDataPhase* asPhase(const IDisplayData* item)
{
    return item->getType() == IDisplayData::dtPhase ? static_cast<const DisplayDataPhase*>(item) : nullptr;
}

} // namespace

void DisplayDataList::indexLine(IDisplayData* item) const
{
    // Counts lines of every type, since planIndexCurrent compares this with the size of the whole
    // list.
    ++m_indexedCount;
    if (item->getType() != IDisplayData::dtPhase)
        return;
    auto* phase = static_cast<DisplayDataPhase*>(item);
    phase->m_PlanPosition = int(m_planLines.size());
    m_planLines.push_back(phase);
}

const std::vector<DisplayDataPhase*>& DisplayDataList::planLines() const
{
    if (!planIndexCurrent()) {
        m_planLines.clear();
        m_indexedCount = 0;
        m_planIndexStale = false;
        for (IDisplayData* item : *this)
            indexLine(item);
    }
    return m_planLines;
}

int DisplayDataList::planPosition(const IDisplayData* line) const
{
    if (!line || line->getType() != IDisplayData::dtPhase)
        return -1;
    // Fetched before m_PlanPosition is read, because a rebuild rewrites the positions.
    const std::vector<DisplayDataPhase*>& lines = planLines();
    const int position = static_cast<const DisplayDataPhase*>(line)->m_PlanPosition;
    // The pointer comparison rejects a line of another list, whose position refers to that list's
    // index.
    return position >= 0 && size_t(position) < lines.size() && lines[size_t(position)] == line ? position : -1;
}

// Counts the unbroken run of seconds around start in which the group keeps its state. For states A
// B B B C and start at index 2, the forward walk ends at 3 and the backward walk at 1, giving 3 -
// 1 + 1 = 3.
int DisplayDataList::getDurationTime(const IDisplayData* start, int group) const
{
    const std::vector<DisplayDataPhase*>& lines = planLines();
    // The walk goes forward from the first plan-as-run line at or after the start line and
    // backward from the last one at or before it.
    qsizetype forwardFrom = planPosition(start);
    qsizetype backwardFrom = forwardFrom;
    // A start line that is no plan line lies between two of them: between positions 4 and 5 the
    // walks begin at 5 and 4. With no plan line after it the forward walk finds nothing and the
    // result is 0.
    if (forwardFrom < 0) {
        const auto s = std::find(begin(), end(), start);
        if (s == end())
            return 0;
        const auto next = std::find_if(s, end(), asPhase);
        forwardFrom = next == end() ? qsizetype(lines.size()) : planPosition(*next);
        backwardFrom = forwardFrom - 1;
    }
    // Shared by both directions: the first plan-as-run line met gives the reference state.
    QStringView state;
    const auto differs = [&](const DisplayDataPhase* phase) {
        const QStringView code = phase->PhaseView(group);
        if (state.isEmpty())
            state = code;
        return code != state;
    };
    qsizetype last = -1;
    for (qsizetype i = forwardFrom; i < qsizetype(lines.size()); ++i) {
        if (differs(lines[size_t(i)]))
            break;
        last = i;
    }
    qsizetype first = -1;
    for (qsizetype i = backwardFrom; i >= 0; --i) {
        if (differs(lines[size_t(i)]))
            break;
        first = i;
    }
    // Every second of the run counts, also of a run the recording ends in: the capture did
    // record its last second, and a label one short would put a wrong figure on the paper.
    if (last < 0)
        return 0;
    // Happens when start lies between plan lines and the one before is missing or has another
    // state; the run then begins at the forward line.
    if (first < 0)
        first = forwardFrom;
    return int(last - first) + 1;
}

QString DisplayDataList::clipboardText() const
{
    // Indexed by the type value, 0 to 17; a type beyond the table is written as "no type: ".
    static const char* const labels[] = {
        "none   : ", "unknown: ", "header : ", "hline  : ", "state  : ", "phase  : ",
        "group  : ", "grpcnt : ", "flash  : ", "locat  : ", "custmr : ", "program: ",
        "istplan: ", "rotueb : ", "BoAn   : ", "Stoerpr: ", "Solldru: ", "Letzter: ",
    };
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("stream version: ") + QString::number(m_streamVersion) + crlf;
    text += QStringLiteral("creation time : ")
        + (m_creationTime == 0 ? QStringLiteral("<not set>")
                               : QLocale().toString(DayCount::toDateTime(m_creationTime), QLocale::ShortFormat))
        + crlf;
    text += QStringLiteral("subversion    : ") + lastChangedRevision + crlf;
    for (const IDisplayData* item : *this) {
        const int type = item->getType();
        text += QLatin1String(type >= 0 && type < int(std::size(labels)) ? labels[type] : "no type: ");
        text += item->originalLine() + crlf;
    }
    return text;
}

// Shifts stored values 3 to 16 up by one, so a stored 4 becomes dtPhase (5); values outside that
// range pass unchanged.
IDisplayData::Type DisplayDataList::mapDataTypeBug804(int type)
{
    if (type >= 3 && type <= 16)
        return IDisplayData::Type(type + 1);
    return IDisplayData::Type(type);
}

// The prototype returned stays owned by the list and must not be deleted by the caller.
IDisplayData* DisplayDataList::prototypeOf(int type) const
{
    for (IDisplayData* prototype : m_DisplayDataFactory) {
        if (prototype->getType() == type)
            return prototype;
    }
    return nullptr;
}
