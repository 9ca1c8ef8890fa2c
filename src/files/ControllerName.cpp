#include "files/ControllerName.h"

namespace {

// Controls, and the invisible characters that could break a caption into lines or turn
// its direction round.
bool istSteuerzeichen(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
           k == QChar::Separator_Paragraph;
}

bool nurPunkteUndBlanks(const QString& name)
{
    for (QChar c : name) {
        if (c != u'.' && c != u' ')
            return false;
    }
    return true;
}

} // namespace

QString CleanControllerName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (istSteuerzeichen(c))
            continue;
        if (c == u'/' || c == u'\\')
            c = u'_';
        if (c == u'.' && out.endsWith(u'.'))
            continue;
        out.append(c);
    }
    return nurPunkteUndBlanks(out) ? QString() : out;
}
