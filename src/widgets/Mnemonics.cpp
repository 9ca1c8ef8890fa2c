#include "widgets/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QString>

#include <functional>

namespace {

// The caption as the program set it, and the one marked from it: a caption set anew by the
// program is taken as it comes.
const char* const kPlain = "kvMnemonicPlain";
const char* const kMarked = "kvMnemonicMarked";
const char* const kWatched = "kvMnemonicWatched";

// The names the windows give their Ok, Abbrechen and Löschen buttons. Other buttons keep
// their captions as they are: some windows read a caption back to learn their state.
const QSet<QString> kKnoepfe = {
    QStringLiteral("ButtonOk"),       QStringLiteral("ButtonOK"),        QStringLiteral("BtnOk"),
    QStringLiteral("BtnOK"),          QStringLiteral("btnOK"),           QStringLiteral("ButtonAbbruch"),
    QStringLiteral("ButtonAbbrechen"), QStringLiteral("ButtonCancel"),   QStringLiteral("BtnAbbruch"),
    QStringLiteral("BtnCancel"),      QStringLiteral("btnCancel"),       QStringLiteral("ButtonPanelAbbruch"),
    QStringLiteral("ButtonClear"),    QStringLiteral("ButtonLoeschen"),  QStringLiteral("BtnLoeschen"),
    QStringLiteral("BtnClear"),       QStringLiteral("btnDelete")};

// A caption that can be marked: a menu entry or a button.
struct Ziel {
    QObject* object;
    QString text() const
    {
        if (auto* a = qobject_cast<QAction*>(object))
            return a->text();
        return static_cast<QAbstractButton*>(object)->text();
    }
    void setText(const QString& text) const
    {
        if (auto* a = qobject_cast<QAction*>(object))
            a->setText(text);
        else
            static_cast<QAbstractButton*>(object)->setText(text);
    }
    QString plain() const
    {
        const QString current = text();
        if (!current.isEmpty() && object->property(kMarked).toString() == current)
            return object->property(kPlain).toString();
        return current;
    }
};

// The letter a caption has of its own.
QChar eigenerBuchstabe(const QString& text)
{
    const qsizetype amp = text.indexOf(u'&');
    if (amp < 0 || amp + 1 >= text.size())
        return {};
    return text.at(amp + 1).toLower();
}

// The positions of the caption's characters in the order they are tried: the first letter
// or digit of each word, the other letters and digits, then the signs, which only a menu
// whose captions have fewer letters than entries needs.
QList<qsizetype> kandidaten(const QString& caption)
{
    QList<qsizetype> first;
    QList<qsizetype> rest;
    QList<qsizetype> signs;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c.isSpace() || c == u'&')
            continue;
        if (!c.isLetterOrNumber()) {
            signs.append(i);
            continue;
        }
        const bool wordStart = i == 0 || caption.at(i - 1).isSpace();
        (wordStart ? first : rest).append(i);
    }
    return first + rest + signs;
}

// Distinct letters for the captions beside those taken: first choices where they are free,
// then, for each caption still without, a chain of captions that give up theirs for another
// of their own characters, a sign the last. The result is the marked position in each caption, -1 for none.
QList<qsizetype> zuordnen(const QStringList& captions, const QSet<QChar>& taken)
{
    const qsizetype n = captions.size();
    QList<QList<qsizetype>> wahl(n);
    for (qsizetype g = 0; g < n; ++g)
        wahl[g] = kandidaten(captions[g]);
    QList<qsizetype> gewaehlt(n, -1);
    QHash<QChar, qsizetype> besitzer;
    const auto zeichen = [&captions](qsizetype g, qsizetype pos) { return captions[g].at(pos).toLower(); };
    for (qsizetype g = 0; g < n; ++g) {
        for (qsizetype pos : wahl[g]) {
            const QChar c = zeichen(g, pos);
            if (c.isLetterOrNumber() && !taken.contains(c) && !besitzer.contains(c)) {
                besitzer.insert(c, g);
                gewaehlt[g] = pos;
                break;
            }
        }
    }
    QSet<QChar> besucht;
    std::function<bool(qsizetype)> umlegen = [&](qsizetype g) {
        for (qsizetype pos : wahl[g]) {
            const QChar c = zeichen(g, pos);
            if (taken.contains(c) || besucht.contains(c))
                continue;
            besucht.insert(c);
            const auto it = besitzer.constFind(c);
            if (it == besitzer.constEnd() || umlegen(*it)) {
                besitzer.insert(c, g);
                gewaehlt[g] = pos;
                return true;
            }
        }
        return false;
    };
    for (qsizetype g = 0; g < n; ++g) {
        if (gewaehlt[g] >= 0)
            continue;
        besucht.clear();
        umlegen(g);
    }
    return gewaehlt;
}

// Marks the targets beside the letters taken; targets of one caption share a letter.
void markieren(const QList<Ziel>& ziele, QSet<QChar> taken)
{
    QStringList captions;
    QList<qsizetype> gruppe;
    for (const Ziel& z : ziele) {
        const QString plain = z.plain();
        if (plain.contains(u'&')) {
            taken.insert(eigenerBuchstabe(plain));
            gruppe.append(-1);
            continue;
        }
        qsizetype g = captions.indexOf(plain);
        if (g < 0) {
            g = captions.size();
            captions.append(plain);
        }
        gruppe.append(g);
    }
    const QList<qsizetype> gewaehlt = zuordnen(captions, taken);
    for (qsizetype i = 0; i < ziele.size(); ++i) {
        const qsizetype g = gruppe[i];
        if (g < 0)
            continue;
        const QString& plain = captions[g];
        QString marked = plain;
        if (gewaehlt[g] >= 0)
            marked.insert(gewaehlt[g], u'&');
        QObject* o = ziele[i].object;
        o->setProperty(kPlain, plain);
        o->setProperty(kMarked, marked);
        if (ziele[i].text() != marked)
            ziele[i].setText(marked);
    }
}

// The entries a menu shows now.
QList<Ziel> eintraege(const QList<QAction*>& actions)
{
    QList<Ziel> ziele;
    for (QAction* a : actions) {
        if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty())
            ziele.append({a});
    }
    return ziele;
}

void menuMarkieren(QMenu* menu);

// Re-marks a menu when it shows, after whatever set its entries' visibility on opening.
class MenuWaechter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                menuMarkieren(menu);
        }
        return QObject::eventFilter(watched, event);
    }
};

void beobachten(QMenu* menu)
{
    if (menu->property(kWatched).toBool())
        return;
    menu->setProperty(kWatched, true);
    menu->installEventFilter(new MenuWaechter(menu));
}

void menuMarkieren(QMenu* menu)
{
    beobachten(menu);
    markieren(eintraege(menu->actions()), {});
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu())
            menuMarkieren(sub);
    }
}

} // namespace

void giveMnemonics(QMenuBar* bar)
{
    markieren(eintraege(bar->actions()), {});
    for (QAction* a : bar->actions()) {
        if (QMenu* menu = a->menu())
            menuMarkieren(menu);
    }
}

void giveMnemonics(QMenu* menu) { menuMarkieren(menu); }

void giveWindowMnemonics(QWidget* window)
{
    QSet<QChar> taken;
    // The letters the window's labels, check boxes and frames have already.
    for (QLabel* l : window->findChildren<QLabel*>())
        taken.insert(eigenerBuchstabe(l->text()));
    for (QGroupBox* b : window->findChildren<QGroupBox*>())
        taken.insert(eigenerBuchstabe(b->title()));
    QList<Ziel> ziele;
    QList<QMenuBar*> bars = window->findChildren<QMenuBar*>();
    for (QMenuBar* bar : bars) {
        if (bar->window() == window)
            ziele += eintraege(bar->actions());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window)
            continue;
        if (qobject_cast<QPushButton*>(b) && !b->text().isEmpty() && kKnoepfe.contains(b->objectName()))
            ziele.append({b});
        else
            taken.insert(eigenerBuchstabe(b->text()));
    }
    taken.remove(QChar());
    markieren(ziele, taken);
    for (QMenuBar* bar : bars) {
        if (bar->window() != window)
            continue;
        for (QAction* a : bar->actions()) {
            if (QMenu* menu = a->menu())
                menuMarkieren(menu);
        }
    }
}
