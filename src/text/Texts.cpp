/*
 * Looks up texts by number in a table that can be swapped while the program runs. get reads the
 * table set through replace as long as one is set, else the built-in one, which is parsed from the
 * program's resources at its first use. State holds both the switch and the set table for the
 * whole process and takes no lock, so replace must not run beside a get on another thread.
 */
#include "Texts.h"

#include <QFile>

namespace {

struct State {
    bool overridden = false;
    Texts::Table table;
};

State& state()
{
    static State s;
    return s;
}

QString unescape(QStringView raw)
{
    // Most texts hold no escape: one copy instead of a character at a time.
    if (!raw.contains(u'\\'))
        return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 >= raw.size()) {
            out.append(c);
            continue;
        }
        const QChar n = raw[i + 1];
        if (n == u'r') {
            out.append(u'\r');
            ++i;
        } else if (n == u'n') {
            out.append(u'\n');
            ++i;
        } else if (n == u'\\') {
            // Both backslashes are used up here, so a doubled backslash before an n gives one
            // backslash and the letter, no line break.
            out.append(u'\\');
            ++i;
        } else {
            // An unknown escape keeps its backslash.
            out.append(c);
        }
    }
    return out;
}

} // namespace

namespace Texts {

Table parse(const QByteArray& utf8)
{
    Table table;
    // Reserved for about a line in forty bytes, so the table is not grown step by step.
    table.reserve(utf8.size() / 40);
    const QString all = QString::fromUtf8(utf8);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        // Drops lines without a tab or with nothing before it.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (!ok)
            continue;
        table.insert(id, unescape(line.mid(tab + 1)));
    }
    return table;
}

const Table& builtIn()
{
    static const Table table = [] {
        QFile f(QStringLiteral(":/texts/de.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("the built-in string table is missing");
        return parse(f.readAll());
    }();
    return table;
}

QString get(int id)
{
    const State& s = state();
    const Table& t = s.overridden ? s.table : builtIn();
    return t.value(id);
}

Table replace(Table table)
{
    State& s = state();
    Table previous = s.overridden ? std::move(s.table) : builtIn();
    s.overridden = !table.isEmpty();
    s.table = std::move(table);
    return previous;
}

} // namespace Texts
