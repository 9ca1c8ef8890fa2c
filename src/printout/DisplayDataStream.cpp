// The transcript of a line list and the import of a printout stored as plain text.

#include "printout/DisplayData.h"

#include "common/MessageHook.h"
#include "platform/DayCount.h"
#include "printout/TranscriptStream.h"
#include "text/Pruefwert.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int TranscriptVersion = 8;
constexpr int LineRecordVersion = 1;

// The closing record behind the last entry: this tag, the line count again and the check
// value over every byte before the tag. Readers of earlier builds stop after the last entry
// and never see it.
const QByteArray ClosingTag = QByteArrayLiteral("KVM-ENDE");
constexpr qsizetype ClosingSize = 8 + 4 + 16;

// Notifications stay off while a reader runs. On the way out they are switched on again;
// only a reader that finished (with or without a message) notifies.
class QuietWhileReading {
public:
    explicit QuietWhileReading(DisplayDataList& list) : m_list(list) { m_list.m_bDeactivateOnModfied = true; }
    ~QuietWhileReading() { m_list.m_bDeactivateOnModfied = false; }
    void finished() { m_list.setDeactivateOnModfied(false); }

private:
    DisplayDataList& m_list;
};

void reportDamagedTranscript()
{
    MessageHook::show(1705, 1704, MbOk | MbIconError);
}

} // namespace

void DisplayData::writeIntoStream(TranscriptWriter& stream) const
{
    stream.writeInt32(LineRecordVersion);
    stream.writeText(m_orginalZeile);
    stream.writeInt32(m_color);
}

void DisplayData::readFromStream(DisplayDataList* list, TranscriptReader& stream)
{
    if (stream.readInt32() == LineRecordVersion) {
        m_orginalZeile = stream.readText();
        m_color = stream.readInt32();
    }
    extractDetailData(list, m_orginalZeile);
}

bool DisplayDataList::writeIntoStream(QIODevice* stream)
{
    return writeIntoStream(stream, cend());
}

bool DisplayDataList::writeIntoStream(QIODevice* stream, IDisplayDataList::const_iterator end)
{
    if (!stream)
        return false;
    TranscriptWriter out;
    out.writeInt32(TranscriptVersion);
    if (m_creationTime == 0)
        m_creationTime = DayCount::now();
    out.writeFloat64(m_creationTime);
    out.writeInt32(lastChangedRevisionNumber);
    out.writeInt32(int32_t(std::distance(cbegin(), end)));
    int32_t count = 0;
    for (auto it = cbegin(); it != end; ++it, ++count) {
        out.writeInt32((*it)->getType());
        (*it)->writeIntoStream(out);
    }
    QByteArray bytes = out.bytes();
    const QByteArray check = Pruefwert::ueberBytes(bytes).toLatin1();
    bytes += ClosingTag;
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    bytes += check;
    return stream->write(bytes) == bytes.size();
}

DisplayDataList::StreamRead DisplayDataList::readFromStream(QIODevice* stream)
{
    if (!stream)
        return StreamRead::Read;
    TranscriptReader in(stream->readAll());
    m_streamVersion = 0;
    m_streamProven = false;
    m_streamVersion = in.readInt32();
    setPrintCount(0);
    m_creationTime = 0;
    // No writer ever wrote a version below 1: such a file, like one too short to hold its
    // version, is a damaged one, not one of a newer program.
    if (in.ranOut() || m_streamVersion < 1) {
        reportDamagedTranscript();
        return StreamRead::Damaged;
    }
    const bool newer = m_streamVersion > TranscriptVersion;
    if (m_streamVersion > 3) {
        // NaN, infinity or a date no clock gives cannot come from a writer; the file is
        // damaged. A newer program's file is refused as that whatever it holds.
        const double created = in.left() >= 8 ? in.readFloat64() : std::nan("");
        if (DayCount::toDateTime(created).isValid())
            m_creationTime = created;
        else if (!newer) {
            reportDamagedTranscript();
            return StreamRead::Damaged;
        }
    }
    if (newer) {
        MessageHook::show(1702, 1704, MbOk | MbIconError);
        return StreamRead::NewerVersion;
    }
    if (m_streamVersion <= 4)
        return readStreamV1_V4(in);
    if (m_streamVersion == 5)
        return readStreamV5(in);
    return readStreamV6(in);
}

std::unique_ptr<IDisplayData> DisplayDataList::readEntry(TranscriptReader& stream, IDisplayData* prototype)
{
    std::unique_ptr<IDisplayData> item = prototype->CreateNewInstance(this, QString());
    item->readFromStream(this, stream);
    return item;
}

namespace {

// The next entry's type; a transcript that ends where an entry should begin was cut.
bool readEntryType(TranscriptReader& stream, int32_t& type)
{
    type = stream.readInt32();
    return !stream.ranOut();
}

} // namespace

DisplayDataList::StreamRead DisplayDataList::readStreamV1_V4(TranscriptReader& stream)
{
    QuietWhileReading quiet(*this);
    StreamRead result = StreamRead::Read;
    try {
        const int32_t count = stream.readInt32();
        if (stream.ranOut())
            throw EDamagedTranscript();
        for (int32_t i = 0; i < count; ++i) {
            int32_t stored = 0;
            if (!readEntryType(stream, stored))
                throw EDamagedTranscript();
            IDisplayData* prototype = prototypeOf(mapDataTypeBug804(stored));
            if (!prototype) {
                MessageHook::show(1700, 1701, MbOk | MbIconError);
                result = StreamRead::NewerVersion;
                break;
            }
            // Lines of these versions are recognised anew, as if they had just been received.
            const QString line = readEntry(stream, prototype)->originalLine();
            if (stream.ranOut())
                throw EDamagedTranscript();
            analyseDataLine(line);
        }
        if (result == StreamRead::Read && !readClosing(stream, count))
            throw EDamagedTranscript();
    } catch (const EDamagedTranscript&) {
        reportDamagedTranscript();
        result = StreamRead::Damaged;
    }
    quiet.finished();
    return result;
}

bool DisplayDataList::readsToItsEnd(TranscriptReader stream, bool earlierNumbering)
{
    try {
        const int32_t count = stream.readInt32();
        for (int32_t i = 0; i < count && !stream.ranOut(); ++i) {
            const int32_t stored = stream.readInt32();
            IDisplayData* prototype = prototypeOf(earlierNumbering ? mapDataTypeBug804(stored) : stored);
            if (stream.ranOut() || !prototype)
                return false;
            readEntry(stream, prototype);
        }
    } catch (const EDamagedTranscript&) {
        return false;
    }
    return !stream.ranOut() && stream.left() == 0;
}

bool DisplayDataList::readClosing(const TranscriptReader& stream, int32_t count)
{
    if (stream.left() == 0)
        return true;
    if (stream.left() != ClosingSize)
        return false;
    const QByteArray& bytes = stream.bytes();
    const qsizetype at = stream.pos();
    int32_t stored = 0;
    std::memcpy(&stored, bytes.constData() + at + ClosingTag.size(), 4);
    m_streamProven = bytes.mid(at, ClosingTag.size()) == ClosingTag && stored == count &&
                     bytes.mid(at + ClosingTag.size() + 4) == Pruefwert::ueberBytes(bytes.left(at)).toLatin1();
    return m_streamProven;
}

DisplayDataList::StreamRead DisplayDataList::readStreamV5(TranscriptReader& stream)
{
    QuietWhileReading quiet(*this);
    // Version 5 was written in either numbering. The earlier one is taken when the stream
    // reads through to its end only in that one; a stream that reads through in neither is
    // damaged or of a newer program, and reading it in the current numbering says which.
    const bool earlierNumbering = !readsToItsEnd(stream, false) && readsToItsEnd(stream, true);
    const StreamRead result = readCurrentEntries(stream, earlierNumbering);
    quiet.finished();
    return result;
}

DisplayDataList::StreamRead DisplayDataList::readStreamV6(TranscriptReader& stream)
{
    QuietWhileReading quiet(*this);
    stream.readInt32(); // the writer's revision
    const StreamRead result = readCurrentEntries(stream, false);
    quiet.finished();
    return result;
}

DisplayDataList::StreamRead DisplayDataList::readCurrentEntries(TranscriptReader& stream, bool earlierNumbering)
{
    try {
        // The writer's revision and the line count are read alike: a cut in either is a cut.
        const int32_t count = stream.readInt32();
        if (stream.ranOut())
            throw EDamagedTranscript();
        for (int32_t i = 0; i < count; ++i) {
            int32_t stored = 0;
            if (!readEntryType(stream, stored))
                throw EDamagedTranscript();
            IDisplayData* prototype = prototypeOf(earlierNumbering ? mapDataTypeBug804(stored) : stored);
            if (!prototype) {
                MessageHook::show(1703, 1704, MbOk | MbIconError);
                return StreamRead::NewerVersion;
            }
            std::unique_ptr<IDisplayData> item = readEntry(stream, prototype);
            if (stream.ranOut())
                throw EDamagedTranscript();
            // A line this program now recognises may have been unknown to the writer.
            if (item->getType() == IDisplayData::dtUnknown)
                analyseDataLine(item->originalLine());
            else
                push_back(std::move(item));
        }
        if (!readClosing(stream, count))
            throw EDamagedTranscript();
    } catch (const EDamagedTranscript&) {
        reportDamagedTranscript();
        return StreamRead::Damaged;
    }
    return StreamRead::Read;
}

bool readTextLineFromStream(const QByteArray& bytes, qsizetype& pos, QString& line)
{
    const qsizetype size = bytes.size();
    const char* data = bytes.constData();
    // Line ends at the start of a line (and so empty lines) are skipped.
    while (pos < size && (data[pos] == '\r' || data[pos] == '\n'))
        ++pos;
    const qsizetype start = pos;
    // The line ends at its first CR or LF: the LF is looked for first, then a CR before it.
    const void* lf = std::memchr(data + start, '\n', size_t(size - start));
    const qsizetype lfAt = lf ? static_cast<const char*>(lf) - data : size;
    const void* cr = std::memchr(data + start, '\r', size_t(lfAt - start));
    pos = cr ? static_cast<const char*>(cr) - data : lfAt;
    if (pos == size)
        return false; // a last line without a line end is dropped
    line = QString::fromLatin1(data + start, pos - start);
    ++pos;
    return true;
}

DisplayDataList::ValidateError DisplayDataList::readFromTextStream(QIODevice* stream)
{
    if (!stream)
        return veNone;
    QuietWhileReading quiet(*this);
    m_streamVersion = -1;
    m_streamProven = false;
    m_creationTime = 0;
    // The bytes come in blocks through one buffer: a whole printout read at once would be a
    // second copy of it in fresh memory beside the lines made from it.
    constexpr qsizetype BlockSize = 64 * 1024;
    QByteArray bytes;
    qsizetype pos = 0;
    QString line;
    ValidateError result = veNone;
    while (result == veNone) {
        const qsizetype start = pos;
        if (readTextLineFromStream(bytes, pos, line)) {
            result = checkValidDataLine(analyseDataLine(line));
            continue;
        }
        // What is left has no line end yet: it stays in front of the next block.
        bytes.remove(0, start);
        const qsizetype kept = bytes.size();
        // A file tells what is left of it: a small one takes a block of its own size, and
        // its end no block at all.
        const qsizetype block = stream->isSequential()
                                    ? BlockSize
                                    : qsizetype(std::clamp<qint64>(stream->size() - stream->pos(), 0, BlockSize));
        bytes.resize(kept + block);
        const qint64 got = block > 0 ? stream->read(bytes.data() + kept, block) : 0;
        bytes.resize(kept + qsizetype(std::max<qint64>(got, 0)));
        pos = 0;
        if (got <= 0)
            break;
    }
    quiet.finished();
    return result;
}
