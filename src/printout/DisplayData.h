#pragma once
// The line model of a controller printout: every received or loaded line becomes one typed
// line object, and the list that owns them recognises lines, validates a capture, numbers the
// seconds of the plan as run and stores itself as a transcript.

#include "printout/RichTextSink.h"

#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class DisplayDataList;
class DisplayDataLocation;
class DisplayDataPhase;
class QIODevice;
class TranscriptReader;
class TranscriptWriter;

// One line object.
class IDisplayData {
public:
    // Stored in transcripts; the values never change.
    enum Type : int {
        dtNone = 0,
        dtUnknown = 1,
        dtHeader = 2,
        dtHeaderLine = 3,
        dtState = 4,
        dtPhase = 5,
        dtGroup = 6,
        dtGroupCount = 7,
        dtFlashing = 8,
        dtLocation = 9,
        dtCustomer = 10,
        dtProgramName = 11,
        dtIstPhasenplan = 12,
        dtRotUeberw = 13,
        dtBoAn = 14,
        dtStoerprotokoll = 15,
        dtSolldruck = 16,
        dtLetzteProgWechsel = 17,
        dtVTR8000_8800_Zeilen = 18,
    };

    virtual ~IDisplayData() = default;
    virtual std::unique_ptr<IDisplayData> CreateNewInstance(DisplayDataList* list, const QString& line) = 0;
    virtual Type getType() const = 0;
    // Recognisers may remember what they saw (the location line's continuation), so this is
    // asked of the prototype, never of a line object kept in a list.
    virtual bool isDatafromThisType(DisplayDataList* list, const QString& line) = 0;
    virtual void setRichEditLine(IRichTextSink* richEdit) const = 0;
    virtual void writeIntoStream(TranscriptWriter& stream) const = 0;
    virtual void readFromStream(DisplayDataList* list, TranscriptReader& stream) = 0;

    virtual const QString& originalLine() const = 0;
    virtual TColor color() const = 0;
};

// The line text and its colour, which every line class keeps.
class DisplayData : public IDisplayData {
public:
    DisplayData() = default;
    DisplayData(DisplayDataList* list, const QString& line);

    void setRichEditLine(IRichTextSink* richEdit) const override;
    void writeIntoStream(TranscriptWriter& stream) const override;
    void readFromStream(DisplayDataList* list, TranscriptReader& stream) override;
    virtual void extractDetailData(DisplayDataList* list, const QString& line);

    const QString& originalLine() const override { return m_orginalZeile; }
    TColor color() const override { return m_color; }

    QString m_orginalZeile;
    TColor m_color = clBlack;
};

using IDisplayDataList = std::list<IDisplayData*>;
using IDisplayDataVector = std::vector<IDisplayData*>;

// The writer's revision: its number goes into every transcript, the whole text into the
// clipboard dump.
inline const QString lastChangedRevision = QStringLiteral("$Revision: 2372 $");
constexpr int lastChangedRevisionNumber = 2372;

// A recording of printout lines in reception order; owns every line object in it.
class DisplayDataList : public IDisplayDataList {
public:
    enum ValidateError : int {
        veNone = 0,
        vePrintInProgress = 1,
        veOnlyOneProtocol = 2,
        veNoIstData = 3,
    };
    using ModifiedEvent = std::function<void(DisplayDataList*)>;

    explicit DisplayDataList(IRichTextSink* richEdit = nullptr);
    virtual ~DisplayDataList();
    DisplayDataList(const DisplayDataList&) = delete;
    DisplayDataList& operator=(const DisplayDataList&) = delete;

    IDisplayData::Type analyseDataLine(const QString& line);
    void push_back(std::unique_ptr<IDisplayData> item);
    ValidateError checkValidDataLine(IDisplayData::Type type) const;
    void clear();
    void setPrintCount(int count);
    const ModifiedEvent& getOnModifiedEvent() const { return m_ModifiedEvent; }
    void setOnModifiedEvent(ModifiedEvent event) { m_ModifiedEvent = std::move(event); }
    void setDeactivateOnModfied(bool deactivate);
    void Modified();
    void CopyParameter(const DisplayDataList* other);
    int getDurationTime(const IDisplayData* start, int group) const;
    // The plan-as-run lines in list order; a line's m_PlanPosition is its index here. Kept by
    // push_back and clear; lines added or taken out through the std::list members directly
    // are noticed by the count and the index is built anew.
    const std::vector<DisplayDataPhase*>& planLines() const;
    // The line's index among the plan-as-run lines of this list, -1 for any other line.
    int planPosition(const IDisplayData* line) const;
    // The text the capture puts on the clipboard (lines end with CR LF).
    QString clipboardText() const;
    static IDisplayData::Type mapDataTypeBug804(int type);

    // How reading a transcript ended. A refused transcript has been reported to the user
    // already; the lines read before the fault stay in the list.
    enum class StreamRead { Read, NewerVersion, Damaged };

    // Transcript (".kvm"); the writer answers whether every byte reached the device. The
    // lines before `end` are written; the default is all of them.
    bool writeIntoStream(QIODevice* stream);
    bool writeIntoStream(QIODevice* stream, IDisplayDataList::const_iterator end);
    StreamRead readFromStream(QIODevice* stream);
    // A printout stored as plain text.
    ValidateError readFromTextStream(QIODevice* stream);

    // The line class of a stored type value; null when none has it.
    IDisplayData* prototypeOf(int type) const;

    IRichTextSink* m_pRichEdit = nullptr;
    bool m_bDeactivateOnModfied = false;
    int m_groupCountDescription = 0;
    int m_groupCountTable = 0;
    int m_groupDistanceTable = 1;
    int m_printCount = 0;
    int m_headerlineCount = 0;
    bool m_bPrintCountFoundHeader = false;
    bool m_bPrintFoundIstPhasenplan = false;
    QString m_Location;
    QString m_Customer;
    QString m_ProgramName;
    IDisplayDataVector m_DisplayDataFactory;
    ModifiedEvent m_ModifiedEvent;
    int m_streamVersion = -1;
    // The transcript read ended with its closing record, which proves it whole; transcripts
    // of earlier builds have none.
    bool m_streamProven = false;
    double m_creationTime = 0;

private:
    // Shows and appends a line object made for a line; answers its type.
    IDisplayData::Type appendAnalysed(std::unique_ptr<IDisplayData> item);
    void deleteLines();
    void indexLine(IDisplayData* item) const;
    bool planIndexCurrent() const { return !m_planIndexStale && m_indexedCount == size(); }
    StreamRead readStreamV1_V4(TranscriptReader& stream);
    StreamRead readStreamV5(TranscriptReader& stream);
    StreamRead readStreamV6(TranscriptReader& stream);
    // Reads the entries behind the line count as the second pass of version 5 and version 6
    // on do.
    StreamRead readCurrentEntries(TranscriptReader& stream, bool earlierNumbering);
    std::unique_ptr<IDisplayData> readEntry(TranscriptReader& stream, IDisplayData* prototype);
    // Whether the entries read to the stream's end in the numbering, each with its class,
    // nothing cut and nothing left over. The stream is read from a copy.
    bool readsToItsEnd(TranscriptReader stream, bool earlierNumbering);
    // After the last entry: nothing (a transcript of an earlier build) or the closing record
    // for `count` entries; anything else is damage.
    bool readClosing(const TranscriptReader& stream, int32_t count);

    // The two prototypes a plain plan-as-run line needs (see analyseDataLine).
    DisplayDataLocation* m_locationPrototype = nullptr;
    DisplayDataPhase* m_phasePrototype = nullptr;
    mutable std::vector<DisplayDataPhase*> m_planLines;
    // How many lines of the list the index has seen; a count that differs from the list's
    // size, or a line appended to an index that was no longer current, makes it stale.
    mutable size_t m_indexedCount = 0;
    mutable bool m_planIndexStale = false;
};

// Reads one line of a plain text printout: CR and LF end a line, empty lines are skipped, and
// a last line without a line end is not returned. `pos` moves past what was read.
bool readTextLineFromStream(const QByteArray& bytes, qsizetype& pos, QString& line);
