/*
 * Runs the command-line PDF tools as child processes and reads results from their output. The
 * readers go through run, which gives an empty text for every kind of failure; the counting
 * functions turn that into -1. An empty result therefore does not say whether a tool is missing or
 * the PDF is unreadable, which is what pdfToolsAvailable helps to tell apart.
 */
#include "PdfTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kvtest {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start also ends here, as waitForFinished then returns false. One that
    // runs longer than 60 seconds is given up.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool pdfToolsAvailable()
{
    for (const char* tool : {"pdftotext", "pdftoppm", "pdffonts", "pdfinfo", "pdfimages"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

QString pdfText(const QString& pdf, bool layout)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    // The "-" sends the text to standard output, where run picks it up, instead of into a file.
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QList<PdfWord> pdfWords(const QString& pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Groups 1 and 2 belong to a page, 3 to 7 to a word, so a filled group 1 tells the two apart.
    // A page's tag precedes its words, which take over its number and size.
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([-\\d.]+)\" height=\"([-\\d.]+)\">|"
                       "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    QSizeF size;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        QString text = m.captured(7);
        // "&amp;" must come last: the text "&amp;lt;" stands for "&lt;" and would otherwise end up
        // as "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({page, text,
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      size});
    }
    return words;
}

QString pdfFonts(const QString& pdf) { return run(QStringLiteral("pdffonts"), {pdf}); }

int pdfPageCount(const QString& pdf)
{
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto match = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int pdfImageCount(const QString& pdf)
{
    // Two heading lines, then one line per image.
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList lines = list.split(u'\n', Qt::SkipEmptyParts);
    // A PDF without images still gives the two heading lines and so 0; fewer lines mean that the
    // run failed. Five lines are three images.
    return lines.size() < 2 ? -1 : int(lines.size()) - 2;
}

QString pdfPageToScreenshot(const QString& pdf, int page, const QString& name, int dpi)
{
    const QString dir = QStringLiteral(KV_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString base = dir + u'/' + name;
    const QString number = QString::number(page);
    const QString file = base + QStringLiteral(".png");
    // An old picture has to go first, since the file's existence is the only sign that this run
    // succeeded.
    QFile::remove(file);
    // With -singlefile the tool writes base.png without adding a page number, which is the name
    // checked below.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                     QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                     pdf, base});
    return QFileInfo::exists(file) ? file : QString();
}

} // namespace kvtest
