#pragma once
// The pictures of the manual and of the symbol description: the program's own windows,
// opened offscreen on a small example data set and grabbed as the user sees them, and the
// symbols of the navigation tree and of the windows' tool buttons as the program paints them,
// so neither document can show something the program does not.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace HandbuchBilder {

// One symbol: its picture and its name as the program gives it.
struct Symbol {
    QImage bild;
    QString name;
};

// The symbols of one window or of the tree, under its caption.
struct SymbolGruppe {
    QString titel;
    QList<Symbol> symbole;
};

struct Ergebnis {
    QStringList bilder;   // the pictures written, by name without ".png"
    QStringList fehlend;  // windows that did not open, or that asked something on the way
    QList<SymbolGruppe> werkzeuge; // the tool buttons with a picture, per window
    QList<QImage> baumBilder;      // the tree's 32 pictures, Icon1 .. Icon32
    QList<QStringList> baumKnoten; // per picture, the nodes that showed it
};

// Opens the windows, writes one PNG per picture into the folder and collects the symbols.
Ergebnis grabAll(const QString& folder);

} // namespace HandbuchBilder
