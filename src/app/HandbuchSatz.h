#pragma once
// Sets a document written as Markdown on A4 pages and writes it as PDF: a title page with
// the contents and their page numbers, then the text with its pictures, a running head and
// the page number on every page.

#include <QString>
#include <QStringList>

class QTextDocument;

namespace HandbuchSatz {

// The font and margins of a document before its text goes in, and its page size and heading
// style after.
void prepare(QTextDocument& document);
void finish(QTextDocument& document);

// Lays the Markdown text out; pictures named ![caption](name.png) come from the folder,
// scaled to at most the text width. False, with the reason, when a picture is missing.
bool build(QTextDocument& document, const QString& markdown, const QString& pictureFolder, QString& error);

// Writes the laid-out document to the PDF file with a contents page of its headings of
// levels 1 and 2. False, with the reason, when the file could not be written.
bool writePdf(QTextDocument& document, const QString& title, const QString& pdfFile, QString& error);

} // namespace HandbuchSatz
