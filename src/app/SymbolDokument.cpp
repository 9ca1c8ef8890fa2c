/*
 * Builds an illustrated HTML description of symbols inside a text document. parseMeanings turns
 * tab-separated lines into the map from number to meaning that build takes. While build strings
 * the HTML together, each picture cell also puts its image into a list under a generated name.
 * Once the HTML is set, that list becomes the document's resources, which is how an image tag
 * finds its picture, so the names must stay unique within one build.
 */
#include "app/SymbolDokument.h"

#include "app/HandbuchSatz.h"

#include <QTextDocument>
#include <QUrl>

namespace {

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

using Bilder = QList<QPair<QString, QImage>>;

// A picture at a size that shows its pixels plainly.
QString bildZelle(Bilder& bilder, const QString& name, const QImage& bild)
{
    bilder.append({name, bild});
    // Fits the picture into 32 by 32 with its proportions kept, enlarging or shrinking it: 16 by
    // 16 becomes 32 by 32, and 64 by 32 becomes 32 by 16.
    const QSize size = bild.size().scaled(32, 32, Qt::KeepAspectRatio);
    return QStringLiteral("<td width=\"48\" valign=\"middle\"><img src=\"%1\" width=\"%2\" height=\"%3\"></td>")
        .arg(name)
        .arg(size.width())
        .arg(size.height());
}

const QString kTabelle = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");

} // namespace

namespace SymbolDokument {

QHash<int, QString> parseMeanings(const QString& tsv)
{
    QHash<int, QString> meanings;
    for (const QString& line : tsv.split(u'\n')) {
        const int tab = line.indexOf(u'\t');
        bool ok = false;
        const int n = line.left(tab).toInt(&ok);
        // Without a tab the index is -1 and left(-1) gives the whole line, so the test for tab > 0
        // is what turns away a bare number. When a number comes twice, the later line wins.
        if (tab > 0 && ok && n >= 0 && n <= 32)
            meanings.insert(n, line.mid(tab + 1).trimmed());
    }
    return meanings;
}

void build(QTextDocument& document, const HandbuchBilder::Ergebnis& symbole, const QHash<int, QString>& meanings,
           const QString& introduction)
{
    Bilder bilder;
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1>Symbole des Navigationsbaums</h1><p>") + escaped(introduction) + QStringLiteral("</p>");
    html += kTabelle;
    for (int n = 1; n <= 32 && n <= symbole.baumBilder.size(); ++n) {
        if (!meanings.contains(n))
            continue;
        // The numbers start at 1 and the lists at 0: number 5 takes baumBilder[4] and the nodes at
        // 4.
        html += QStringLiteral("<tr>") + bildZelle(bilder, QStringLiteral("baum-%1.png").arg(n), symbole.baumBilder[n - 1]);
        html += QStringLiteral("<td valign=\"middle\"><b>") + escaped(meanings.value(n)) + QStringLiteral("</b>");
        const QStringList& nodes = symbole.baumKnoten.value(n - 1);
        if (!nodes.isEmpty())
            html += QStringLiteral("<br>Zum Beispiel bei: ") + escaped(nodes.mid(0, 8).join(QStringLiteral(", ")));
        html += QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h1>Symbole der Schaltflächen</h1><p>Die Schaltflächen mit Bild in den Fenstern des "
                           "Programms, mit dem Hinweis, den das Programm zeigt, wenn der Mauszeiger auf der "
                           "Schaltfläche ruht.</p>");
    // Counts on through all groups; starting again in each would give two pictures the same name,
    // and the later resource would replace the earlier.
    int k = 0;
    for (const HandbuchBilder::SymbolGruppe& gruppe : symbole.werkzeuge) {
        html += QStringLiteral("<h2>") + escaped(gruppe.titel) + QStringLiteral("</h2>") + kTabelle;
        for (const HandbuchBilder::Symbol& s : gruppe.symbole) {
            html += QStringLiteral("<tr>") + bildZelle(bilder, QStringLiteral("werkzeug-%1.png").arg(++k), s.bild);
            html += QStringLiteral("<td valign=\"middle\">") + escaped(s.name) + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    HandbuchSatz::prepare(document);
    document.setHtml(html);
    for (const auto& [name, bild] : bilder)
        document.addResource(QTextDocument::ImageResource, QUrl(name), bild);
    HandbuchSatz::finish(document);
}

} // namespace SymbolDokument
