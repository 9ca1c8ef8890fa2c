#pragma once
// The description of the symbols: every picture of the navigation tree with its meaning and
// the nodes that showed it, and every tool button with a picture, per window, under the name
// its tooltip gives.

#include "app/HandbuchBilder.h"

#include <QHash>
#include <QString>

class QTextDocument;

namespace SymbolDokument {

// The meanings of the tree's pictures by their number 1 .. 32, as "number<TAB>text" lines;
// pictures without a line are not listed, as no node uses them. Line 0 is the introduction.
QHash<int, QString> parseMeanings(const QString& tsv);

// Lays the description out in the document, ready for HandbuchSatz::writePdf.
void build(QTextDocument& document, const HandbuchBilder::Ergebnis& symbole, const QHash<int, QString>& meanings,
           const QString& introduction);

} // namespace SymbolDokument
