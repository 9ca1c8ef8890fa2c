#include "widgets/Mnemonics.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>

namespace {

// The positions of the caption's characters in the order they are tried: the first
// character of each word, then the others.
QList<qsizetype> candidates(const QString& caption)
{
    QList<qsizetype> first;
    QList<qsizetype> rest;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c.isSpace())
            continue;
        const bool wordStart = i == 0 || caption.at(i - 1).isSpace();
        (wordStart ? first : rest).append(i);
    }
    return first + rest;
}

void mark(const QList<QAction*>& actions)
{
    QSet<QChar> taken;
    for (QAction* a : actions) {
        const QString text = a->text();
        if (const qsizetype amp = text.indexOf(u'&'); amp >= 0 && amp + 1 < text.size())
            taken.insert(text.at(amp + 1).toLower());
    }
    for (QAction* a : actions) {
        const QString text = a->text();
        if (a->isSeparator() || text.isEmpty() || text.contains(u'&'))
            continue;
        const QList<qsizetype> order = candidates(text);
        // Letters and digits first; a caption of signs only takes its first sign.
        qsizetype chosen = -1;
        for (qsizetype i : order) {
            if (text.at(i).isLetterOrNumber() && !taken.contains(text.at(i).toLower())) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0 && !order.isEmpty() && !text.at(order.first()).isLetterOrNumber()
            && !taken.contains(text.at(order.first())))
            chosen = order.first();
        if (chosen < 0)
            continue;
        taken.insert(text.at(chosen).toLower());
        QString marked = text;
        marked.insert(chosen, u'&');
        a->setText(marked);
    }
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu())
            mark(sub->actions());
    }
}

} // namespace

void giveMnemonics(QMenuBar* bar) { mark(bar->actions()); }
