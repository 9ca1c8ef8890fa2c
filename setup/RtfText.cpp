/*
 * Turns RTF bytes into a list of plain-text paragraphs in one forward pass. The loop in run()
 * hands plain characters to text() and backslash sequences to controlSymbol(), which passes
 * control words on to word_(). Text gathers first as raw code page 1252 bytes, then as the current
 * paragraph, then as an entry of the result. A stack of groups follows the braces and decides
 * whether text is kept.
 */
#include "RtfText.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace setup {

namespace {

// Groups whose text is not part of the document.
bool skippedDestination(const QByteArray& word)
{
    static const char* const names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                        "headerl", "headerr", "footerl", "footerr", "object", "listtable",
                                        "listoverridetable", "rsidtbl", "generator", "themedata", "datastore",
                                        "latentstyles", "xmlnstbl", "filetbl", "revtbl"};
    for (const char* name : names)
        if (word == name)
            return true;
    return false;
}

// State that nests with the braces: an opening brace copies it, so a group inside a skipped one is
// skipped too, and the closing brace brings back the outer values.
struct Group {
    bool skip = false;
    int unicodeSkip = 1;
};

class Reader {
public:
    explicit Reader(const QByteArray& rtf) : m_in(rtf) { m_groups.push_back({}); }

    QStringList run()
    {
        while (m_at < m_in.size()) {
            const char c = m_in[m_at++];
            switch (c) {
            case '{': m_groups.push_back(m_groups.back()); break;
            case '}':
                // A surplus closing brace is ignored: the bottom group stays, so back() on the
                // stack is valid throughout.
                if (m_groups.size() > 1)
                    m_groups.pop_back();
                break;
            case '\\': controlSymbol(); break;
            case '\r':
            case '\n': break;
            default: text(QChar::fromLatin1(c), QByteArray(1, c)); break;
            }
        }
        flushBytes();
        if (!m_paragraph.isEmpty())
            m_out << m_paragraph;
        return m_out;
    }

private:
    bool skipping() const { return m_groups.back().skip; }

    void text(QChar, const QByteArray& bytes)
    {
        if (skipping())
            return;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        m_bytes += bytes;
    }

    // Has to run before anything is added to m_paragraph directly, or the bytes gathered earlier
    // would land after it.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        m_paragraph += fromCp1252(m_bytes);
        m_bytes.clear();
    }

    void append(const QString& s)
    {
        if (skipping())
            return;
        flushBytes();
        m_paragraph += s;
    }

    // Two paragraph marks in a row give an empty entry, so blank lines survive.
    void endParagraph()
    {
        if (skipping())
            return;
        flushBytes();
        m_out << m_paragraph;
        m_paragraph.clear();
    }

    void controlSymbol()
    {
        if (m_at >= m_in.size())
            return;
        const char c = m_in[m_at];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_at;
            switch (c) {
            case '\\':
            case '{':
            case '}': text(QChar::fromLatin1(c), QByteArray(1, c)); return;
            case '*': m_groups.back().skip = true; return;
            case '~': append(QString(QChar(0xA0))); return;
            case '-': return;
            case '_': append(QString(QChar(0x2011))); return;
            case '\'': hexByte(); return;
            case '\r':
            case '\n': endParagraph(); return;
            default: return;
            }
        }
        QByteArray word;
        while (m_at < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_at])))
            word += m_in[m_at++];
        bool hasNumber = false;
        int number = 0;
        bool negative = false;
        if (m_at < m_in.size() && m_in[m_at] == '-') {
            negative = true;
            ++m_at;
        }
        while (m_at < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_at]))) {
            hasNumber = true;
            number = number * 10 + (m_in[m_at++] - '0');
            // The cap keeps a long run of digits from overflowing the int.
            if (number > 1000000)
                number = 1000000;
        }
        if (negative)
            number = -number;
        // One space after a control word is its delimiter and not text; a second one is kept.
        if (m_at < m_in.size() && m_in[m_at] == ' ')
            ++m_at;
        word_(word, hasNumber, number);
    }

    void hexByte()
    {
        if (m_at + 2 > m_in.size())
            return;
        bool ok = false;
        // The digits e9 give 233, which code page 1252 decodes to é. A pair that is not a hex
        // number is consumed and dropped.
        const int value = m_in.mid(m_at, 2).toInt(&ok, 16);
        m_at += 2;
        if (ok)
            text(QChar(), QByteArray(1, char(value)));
    }

    void word_(const QByteArray& word, bool hasNumber, int number)
    {
        if (skippedDestination(word)) {
            m_groups.back().skip = true;
            return;
        }
        if (word == "par" || word == "sect" || word == "page") {
            endParagraph();
        } else if (word == "line") {
            append(QStringLiteral("\n"));
        } else if (word == "tab") {
            append(QStringLiteral("\t"));
        } else if (word == "uc" && hasNumber) {
            m_groups.back().unicodeSkip = std::max(0, number);
        } else if (word == "u" && hasNumber) {
            // RTF writes the UTF-16 unit as a signed 16-bit number: -3913 becomes 65536 - 3913 =
            // 61623, or U+F0B7.
            const char16_t unit = char16_t(number < 0 ? number + 65536 : number);
            append(QString(QChar(unit)));
            // Set after append() and followed by a return, because the reset at the end of this
            // method would clear the count again.
            m_pendingSkip = skipping() ? 0 : m_groups.back().unicodeSkip;
            return;
        } else if (word == "emdash") {
            append(QString(QChar(0x2014)));
        } else if (word == "endash") {
            append(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            append(QString(QChar(0x2022)));
        } else if (word == "lquote" || word == "rquote") {
            append(QString(QChar(word == "lquote" ? 0x2018 : 0x2019)));
        } else if (word == "ldblquote" || word == "rdblquote") {
            append(QString(QChar(word == "ldblquote" ? 0x201C : 0x201D)));
        }
        m_pendingSkip = 0;
    }

    const QByteArray& m_in;
    qsizetype m_at = 0;
    std::vector<Group> m_groups;
    QByteArray m_bytes;
    QString m_paragraph;
    QStringList m_out;
    int m_pendingSkip = 0;
};

} // namespace

bool LooksLikeRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

QStringList RtfParagraphs(const QByteArray& rtf)
{
    return Reader(rtf).run();
}

} // namespace setup
