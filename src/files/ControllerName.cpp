#include "files/ControllerName.h"

namespace {

bool istSteuerzeichen(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.category() == QChar::Other_Control;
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
