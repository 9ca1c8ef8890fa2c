#pragma once
// What both monitoring editors build and rule alike: the lamp and status boxes with the red
// report choice, the group buttons, the program tabs, the caption, the red report rules and
// the run of the copy and clear chooser.

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QRect;
class QTabBar;
class QToolButton;
class QWidget;

namespace UeberwachungsWidgets {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A one-line memo that only shows.
QPlainTextEdit* anzeige(QWidget* parent, const char* name, const QRect& geometry);

// "Überwachte Lampenausgänge", "Rotlampen Fehlermeldung bei" and "Statusüberwachung"; the
// editors hold them as a base, so the controls go by their own names.
struct Lampenfelder {
    QCheckBox* CBDefektRotA = nullptr;
    QCheckBox* CBDefektRotB = nullptr;
    QCheckBox* CBDefektGelb = nullptr;
    QCheckBox* CBDefektGruen = nullptr;
    QRadioButton* RadioButtonOder = nullptr;
    QRadioButton* RadioButtonUnd = nullptr;
    QCheckBox* CBStatusRotA = nullptr;
    QCheckBox* CBStatusRotB = nullptr;
    QCheckBox* CBStatusGelb = nullptr;
    QCheckBox* CBStatusGruen = nullptr;
};
Lampenfelder lampenfelder(QWidget* parent, QPoint origin);

// Group buttons "1" .. count in a row at y, spaced by the tab row's width / 27.4; the first
// is "SpeedButton", the others "SpeedButton2" and on.
void gruppenKnoepfe(QWidget* parent, QToolButton** buttons, int count, int tabBreite, int y,
                    std::function<void(int g)> click);
void setBold(QWidget* w, bool bold);
// The previous group's button loses its bold, the selected one gets it and is the only one
// down among the first count.
void markiereGruppe(QToolButton* const* buttons, int count, int vorher, int gewaehlt);
// One tab "Signalsicherungen" while all programs are edited as one, else "Prog. 1" to
// "Prog. 12", each `breite` design pixels wide.
void programmTabs(QWidget* form, QTabBar* tabs, bool alleGleich, int breite);
// "Signalsicherung", the program part unless all programs are one, ", Gruppe" and the group.
QString titel(bool alleGleich, int p, int g);
// " (name)" of a named group, else empty.
QString gruppenName(int g);

// Both radio buttons to the given states, both clear included.
void setzeRadios(QRadioButton* a, bool an, QRadioButton* b, bool bn);
// The red report: "und" only with red A and red B monitored, else "oder"; neither chosen
// without red monitoring; the "oder" caption names the one output monitored.
void rotRegeln(QRadioButton* oder, QRadioButton* und, bool A, bool B);
// Card boxes both checked and shown.
int gewaehlteKarten(QCheckBox* const* boxen, int n);

// The choice made in the copy and clear chooser: 0 nothing, 1 cards, 2 groups, 3 programs,
// with the selected list entries in list order.
struct CopyWahl {
    int art = 0;
    std::vector<int> eintraege;
};
CopyWahl copyDialog(QWidget* form, bool kopie, int g, int k, int p, int karten, bool alleGleich);
// In copy mode the list leaves out the source: entry i stands for target i below it, i + 1
// from it on.
inline int ziel(int eintrag, int quelle) { return eintrag < quelle ? eintrag : eintrag + 1; }

} // namespace UeberwachungsWidgets
