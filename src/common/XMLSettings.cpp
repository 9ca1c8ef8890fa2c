/*
 * Turns the holiday table into nested lists of states and holidays and answers queries by
 * searching them in file order. The file constructors go through open, which reports a failure;
 * fromContent goes straight to parse and leaves the outcome to isLoaded. Since parse appends to
 * m_states while it reads, both callers empty the list when it fails. The numeric query filters
 * the textual one, so the two agree in order.
 */
#include "XMLSettings.h"

#include "FileNames.h"
#include "MessageHook.h"
#include "platform/WholeFile.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

const QString cTableFile = QStringLiteral("FeiertageNachBundesland.xml");
// Sixteen states with a few dozen holidays each take some kilobytes.
constexpr qint64 kMaxTableBytes = qint64(4) << 20;

} // namespace

TXMLSettings::TXMLSettings() { open(QCoreApplication::applicationDirPath()); }

TXMLSettings::TXMLSettings(const QString& folder) { open(folder); }

TXMLSettings TXMLSettings::fromContent(const QByteArray& content)
{
    TXMLSettings table(Empty{});
    // The size is tested first, so content above 4 MiB (4194304 bytes) is never parsed.
    table.m_loaded = content.size() <= kMaxTableBytes && table.parse(content);
    if (!table.m_loaded)
        table.m_states.clear();
    return table;
}

void TXMLSettings::open(const QString& folder)
{
    m_fileName = folder + u'/' + cTableFile;
    QByteArray content;
    if (WholeFile::read(m_fileName, kMaxTableBytes, content) && parse(content)) {
        m_loaded = true;
        return;
    }
    // The queries then work on an empty table.
    m_states.clear();
    MessageHook::show(DateiUngueltigText(m_fileName), LoadStr(1004), MbIconError);
}

bool TXMLSettings::parse(const QByteArray& content)
{
    QXmlStreamReader xml(content);
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes stateAttrs = xml.attributes();
        State state;
        // A state without a name is still read to its end, which keeps the reader in step, but is
        // then dropped.
        const bool named = stateAttrs.hasAttribute(QStringLiteral("name"));
        state.name = stateAttrs.value(QStringLiteral("name")).toString();
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            // A missing id or type reads as an empty text; an empty type matches neither query.
            if (a.hasAttribute(QStringLiteral("name")))
                state.holidays.push_back({a.value(QStringLiteral("id")).toString(),
                                          a.value(QStringLiteral("type")).toString()});
            // Moves past the holiday's end tag; otherwise the next call would meet that tag,
            // return false and end the state after one holiday.
            xml.skipCurrentElement();
        }
        if (named)
            m_states.push_back(std::move(state));
    }
    // Anything after the root element must still be well-formed.
    while (!xml.atEnd())
        xml.readNext();
    // A table without a single state is of no use to the chooser and is no table.
    return !xml.hasError() && !m_states.empty();
}

QStringList TXMLSettings::getAlleBundeslaender() const
{
    QStringList names;
    for (const State& s : m_states)
        names << s.name;
    return names;
}

QStringList TXMLSettings::getAlleFeiertagIDTexte(const QString& bundesland, bool festeFeiertage) const
{
    QStringList ids;
    const QString wanted = festeFeiertage ? QStringLiteral("fest") : QStringLiteral("beweglich");
    for (const State& s : m_states) {
        if (s.name != bundesland)
            continue;
        for (const Holiday& h : s.holidays) {
            if (h.type == wanted)
                ids << h.id;
        }
        // Only the first state of that name is searched, even if the file repeats it.
        break;
    }
    return ids;
}

IntVector TXMLSettings::getAlleFeiertagIDs(const QString& bundesland, bool festeFeiertage) const
{
    IntVector ids;
    for (const QString& text : getAlleFeiertagIDTexte(bundesland, festeFeiertage)) {
        bool ok = false;
        const int id = text.toInt(&ok, 10);
        // An id that is not a number names no holiday; it is left out.
        if (ok)
            ids.push_back(id);
    }
    return ids;
}
