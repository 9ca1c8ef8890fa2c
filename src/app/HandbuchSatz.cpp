#include "app/HandbuchSatz.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// The layout works in pixels of 96 to the inch, as the window pictures were taken; the page
// is scaled to the PDF's resolution when it is drawn.
constexpr double kLayoutDpi = 96.0;
constexpr double kMm = kLayoutDpi / 25.4;
const QSizeF kPage(210 * kMm, 297 * kMm);
const QMarginsF kMargins(25 * kMm, 24 * kMm, 20 * kMm, 22 * kMm);

QSizeF bodySize()
{
    return QSizeF(kPage.width() - kMargins.left() - kMargins.right(),
                  kPage.height() - kMargins.top() - kMargins.bottom());
}

QFont textFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    return font;
}

// Every picture fragment of the document, with its position and length.
struct Bildstelle {
    int position;
    int length;
    QTextImageFormat format;
};

std::vector<Bildstelle> bildstellen(const QTextDocument& document)
{
    std::vector<Bildstelle> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                found.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    return found;
}

// Headings in colour and with room above them; a chapter starts on a new page.
void styleHeadings(QTextDocument& document)
{
    QTextCursor cursor(&document);
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(level == 1 ? 0 : 14);
        format.setBottomMargin(6);
        if (level == 1 && !first)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        first = false;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setBlockFormat(format);
        QTextCharFormat chars;
        chars.setForeground(QColor(0, 70, 140));
        cursor.mergeCharFormat(chars);
    }
}

struct Eintrag {
    int level;
    QString text;
    int page;
};

// The layout page that shows a line: the one that holds its middle, since a line the layout
// moves to a new page may start a rounding error before that page's top.
int layoutPage(const QTextDocument& document, const QTextBlock& block, int lineNumber)
{
    double y = document.documentLayout()->blockBoundingRect(block).top();
    if (block.layout() && lineNumber < block.layout()->lineCount()) {
        const QTextLine line = block.layout()->lineAt(lineNumber);
        y += line.y() + line.height() / 2;
    }
    return int(std::floor(y / document.pageSize().height()));
}

// The sheet each layout page is printed as, counted from 0, or -1 for a page that shows
// nothing: a chapter that must start on a new page after a table may leave the layout a
// page with no line on it, which is not printed.
std::vector<int> sheets(const QTextDocument& document)
{
    std::vector<bool> used(size_t(std::max(document.pageCount(), 0)), false);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int lines = block.layout() ? block.layout()->lineCount() : 0;
        for (int n = 0; n < lines; ++n) {
            const int page = layoutPage(document, block, n);
            if (page >= 0 && size_t(page) < used.size())
                used[size_t(page)] = true;
        }
    }
    std::vector<int> sheet(used.size(), -1);
    int next = 0;
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i])
            sheet[i] = next++;
    return sheet;
}

int sheetCount(const QTextDocument& document)
{
    const std::vector<int> sheet = sheets(document);
    return int(std::count_if(sheet.begin(), sheet.end(), [](int s) { return s >= 0; }));
}

std::vector<Eintrag> headings(const QTextDocument& document, int firstPage)
{
    std::vector<Eintrag> entries;
    const std::vector<int> sheet = sheets(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 2)
            continue;
        const int page = layoutPage(document, block, 0);
        const int printed = page >= 0 && size_t(page) < sheet.size() ? sheet[size_t(page)] : -1;
        entries.push_back({level, block.text(), firstPage + std::max(printed, 0)});
    }
    return entries;
}

// The title page: the title, then the contents with their page numbers.
void buildContents(QTextDocument& contents, const QString& title, const std::vector<Eintrag>& entries)
{
    contents.setDefaultFont(textFont());
    contents.setPageSize(bodySize());
    contents.setDocumentMargin(0);
    QTextCursor cursor(&contents);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(60);
    centred.setBottomMargin(40);
    cursor.setBlockFormat(centred);
    QTextCharFormat big;
    big.setFontPointSize(24);
    big.setFontWeight(QFont::Bold);
    big.setForeground(QColor(0, 70, 140));
    cursor.insertText(title, big);

    QTextBlockFormat plain;
    plain.setBottomMargin(8);
    cursor.insertBlock(plain);
    QTextCharFormat heading;
    heading.setFontPointSize(14);
    heading.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Inhalt"), heading);

    QTextTableFormat table;
    table.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    table.setCellPadding(1);
    table.setCellSpacing(0);
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable* rows = cursor.insertTable(int(entries.size()), 2, table);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    for (int i = 0; i < int(entries.size()); ++i) {
        const Eintrag& e = entries[size_t(i)];
        QTextCharFormat chars;
        chars.setFontWeight(e.level == 1 ? QFont::Bold : QFont::Normal);
        QTextCursor name = rows->cellAt(i, 0).firstCursorPosition();
        QTextBlockFormat indent;
        indent.setIndent(e.level - 1);
        indent.setTopMargin(e.level == 1 ? 5 : 0);
        name.setBlockFormat(indent);
        name.insertText(e.text, chars);
        QTextCursor page = rows->cellAt(i, 1).firstCursorPosition();
        QTextBlockFormat pageFormat = right;
        pageFormat.setTopMargin(e.level == 1 ? 5 : 0);
        page.setBlockFormat(pageFormat);
        page.insertText(QString::number(e.page), chars);
    }
}

void drawPages(QPainter& painter, QPdfWriter& writer, QTextDocument& document, const QString& title, int& page,
               int total, bool& firstSheet)
{
    const QSizeF body = bodySize();
    const double scale = writer.resolution() / kLayoutDpi;
    // The painter works in layout pixels here, so the size is given in them too.
    QFont small = textFont();
    small.setPixelSize(int(8 * kLayoutDpi / 72));
    const std::vector<int> sheet = sheets(document);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (sheet[size_t(i)] < 0)
            continue;
        if (!firstSheet)
            writer.newPage();
        firstSheet = false;
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(small);
        painter.setPen(QColor(90, 90, 90));
        if (page > 1) {
            const QRectF head(kMargins.left(), kMargins.top() - 12 * kMm, body.width(), 6 * kMm);
            painter.drawText(head, Qt::AlignLeft | Qt::AlignBottom, title);
            painter.drawLine(QPointF(head.left(), head.bottom() + 2), QPointF(head.right(), head.bottom() + 2));
        }
        const QRectF foot(kMargins.left(), kPage.height() - kMargins.bottom() + 6 * kMm, body.width(), 6 * kMm);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Seite %1 von %2").arg(page).arg(total));
        painter.translate(kMargins.left(), kMargins.top() - i * body.height());
        const QRectF clip(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        // The lines are chosen by a clip a little inside the page, so a line that starts a
        // rounding error before the page's top is drawn on its own page only and its text is
        // not laid into the page before it as well.
        context.clip = clip.adjusted(0, 4, 0, -4);
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        ++page;
    }
}

// The time a build names (SOURCE_DATE_EPOCH, the built commit's); none without it.
std::optional<qint64> buildTime()
{
    bool given = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&given);
    return given ? std::optional<qint64>(epoch) : std::nullopt;
}

// The PDF writer dates the file by the clock in the local zone, with the zone's offset
// ("+13'00'") or "Z" in UTC: a build that names its time writes the file with the process in
// UTC, so that the date always has the one form, of one length, whatever zone the builder is in.
class UtcWhileWriting {
public:
    explicit UtcWhileWriting(bool wanted)
        : m_active(wanted)
        , m_had(qEnvironmentVariableIsSet("TZ"))
        , m_zone(qgetenv("TZ"))
    {
        if (!m_active)
            return;
        qputenv("TZ", "UTC0");
        ::tzset();
    }
    UtcWhileWriting(const UtcWhileWriting&) = delete;
    UtcWhileWriting& operator=(const UtcWhileWriting&) = delete;
    ~UtcWhileWriting()
    {
        if (!m_active)
            return;
        if (m_had)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    bool m_active;
    bool m_had;
    QByteArray m_zone;
};

// A build that names its time gets that time as the PDF's creation date instead of the
// clock's, so that two builds of one commit write the same bytes. The date is written over in
// place with one of the same length, which keeps every offset of the file's cross-reference
// table right; a file whose date is not in the UTC form is an error, never left with the clock.
bool setCreationDateFromBuild(const QString& pdfFile, QString& error)
{
    const std::optional<qint64> epoch = buildTime();
    if (!epoch)
        return true;
    QFile file(pdfFile);
    if (!file.open(QIODevice::ReadWrite)) {
        error = QStringLiteral("PDF-Datei kann nicht geschrieben werden: ") + pdfFile;
        return false;
    }
    QByteArray bytes = file.readAll();
    const QByteArray key("/CreationDate (");
    const qsizetype start = bytes.indexOf(key);
    const qsizetype end = start < 0 ? -1 : bytes.indexOf(')', start + key.size());
    const qsizetype from = start + key.size();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(*epoch, Qt::UTC);
    const QByteArray date = "D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    if (end < 0 || end - from != date.size() || !bytes.mid(from, end - from).endsWith('Z')) {
        error = QStringLiteral("PDF-Datei ohne Erstellungsdatum in UTC: ") + pdfFile;
        return false;
    }
    bytes.replace(from, date.size(), date);
    if (!file.seek(0) || file.write(bytes) != bytes.size()) {
        error = QStringLiteral("PDF-Datei kann nicht geschrieben werden: ") + pdfFile;
        return false;
    }
    return true;
}

} // namespace

namespace HandbuchSatz {

void prepare(QTextDocument& document)
{
    document.setDefaultFont(textFont());
    document.setDocumentMargin(0);
}

void finish(QTextDocument& document)
{
    document.setPageSize(bodySize());
    styleHeadings(document);
}

bool build(QTextDocument& document, const QString& markdown, const QString& pictureFolder, QString& error)
{
    prepare(document);
    document.setMarkdown(markdown);
    finish(document);

    const double widest = bodySize().width();
    for (const Bildstelle& stelle : bildstellen(document)) {
        const QString name = stelle.format.name();
        const QImage picture(QFileInfo(pictureFolder + u'/' + name).absoluteFilePath());
        if (picture.isNull()) {
            error = QStringLiteral("Bild fehlt: ") + name;
            return false;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        // Pictures keep their size on the page up to the text width, so their lettering reads
        // as on the screen.
        const double width = std::min(widest, double(picture.width()));
        QTextImageFormat format = stelle.format;
        format.setWidth(width);
        format.setHeight(width * picture.height() / picture.width());
        QTextCursor cursor(&document);
        cursor.setPosition(stelle.position);
        cursor.setPosition(stelle.position + stelle.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return true;
}

bool writePdf(QTextDocument& document, const QString& title, const QString& pdfFile, QString& error)
{
    // The contents' own length moves the pages of the text; two rounds settle it.
    int contentsPages = 1;
    QTextDocument contents;
    for (int round = 0; round < 3; ++round) {
        contents.clear();
        buildContents(contents, title, headings(document, contentsPages + 1));
        if (sheetCount(contents) == contentsPages)
            break;
        contentsPages = sheetCount(contents);
    }

    const UtcWhileWriting utc(buildTime().has_value());
    QPdfWriter writer(pdfFile);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Korvalinde"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("PDF-Datei kann nicht geschrieben werden: ") + pdfFile;
        return false;
    }
    const int total = sheetCount(contents) + sheetCount(document);
    int page = 1;
    bool firstSheet = true;
    drawPages(painter, writer, contents, title, page, total, firstSheet);
    drawPages(painter, writer, document, title, page, total, firstSheet);
    if (!painter.end()) {
        error = QStringLiteral("PDF-Datei kann nicht geschrieben werden: ") + pdfFile;
        return false;
    }
    return setCreationDateFromBuild(pdfFile, error);
}

} // namespace HandbuchSatz
