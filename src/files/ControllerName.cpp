/*
 * Filters a name character by character and builds the caption name and the proposed file name on
 * that one filter. The controller's bytes are decoded from code page 1252 first, so the filter
 * judges Unicode characters.
 */
#include "files/ControllerName.h"

#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "platform/CodePage1252.h"
#include "text/TextFields.h"
#include "text/Texts.h"

namespace {

// Controls, and the invisible characters that could break a caption into lines or turn
// its direction round.
bool istSteuerzeichen(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
           k == QChar::Separator_Paragraph;
}

// Also true for an empty name, which stays empty.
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
        // Compares with what was kept, so dots parted only by dropped characters shrink too:
        // "a/../b" becomes "a_._b".
        if (c == u'.' && out.endsWith(u'.'))
            continue;
        out.append(c);
    }
    return nurPunkteUndBlanks(out) ? QString() : out;
}

QString GelesenerSteuerungsname()
{
    const int n = Ist_KSL48A_Plan() ? int(sizeof E_Name) : 8;
    return CleanControllerName(CodePage1252::toUnicode(reinterpret_cast<const char*>(E_Name), n));
}

QString VorgeschlagenerDateiname(const QString& steuerungsname)
{
    QString name = BlancsWeg(CleanControllerName(steuerungsname));
    // A leading dot goes and the rest stays: ".plan" is proposed as "plan".
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.trimmed().isEmpty() ? LoadStr(11813) : name;
}
