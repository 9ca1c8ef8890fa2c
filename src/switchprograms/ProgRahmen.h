#pragma once
// What the interval and the step editor share in their frame: the menus, the program
// choice over the released programs, the raster ticks, and the questions of clear and copy.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QScrollArea;
class QToolButton;

// The picture control: shows the exposed part of the editor's persistent image.
class TProgImage : public QWidget {
    Q_OBJECT
public:
    TProgImage(QWidget* parent, const QImage& picture);

    // The mouse of the picture, in its own coordinates; the picture tracks moves without a
    // button held.
    std::function<void(int x, int y)> onMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A fast second press arrives as a double click: it is a press like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QImage& m_picture;
};

// A set of tool buttons of which at most one is down; all may be up.
class TWerkzeugGruppe {
public:
    void add(QToolButton* button);
    void allUp();
    QToolButton* down() const;

private:
    std::vector<QToolButton*> m_buttons;
};

namespace ProgRahmen {

template <typename W>
W* benannt(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The picture control sized to the scroll range, but never smaller than the view and never
// larger than the picture: a short program leaves the rest of the picture visible.
void passeBildAn(QScrollArea& box, QWidget& image, QSize bereich, QSize grenze);

// A bevel between two groups of tool buttons.
QFrame* trenner(QWidget* parent, const char* name, int x);

struct Menue {
    QMenuBar* MainMenu = nullptr;
    QAction* MBeenden = nullptr;
    QMenu* MProgWahl = nullptr;
    QAction* MP[12] = {};
    QMenu* MAnsicht = nullptr;
    QAction* MKlein = nullptr;
    QAction* MMittel = nullptr;
    QAction* MGross = nullptr;
};

// "Datei" with "Editor schließen", "Programmwahl" with the twelve programs, "Ansicht"; the
// raster items go into the submenu "Sekundenrasterdarstellung" when asked, else into
// "Ansicht" itself. ok, programm (index 0 .. 11) and raster (3, 6, 12) run on the items.
void baueMenue(QWidget* form, Menue& m, bool sekundenUntermenue, std::function<void()> ok,
               std::function<void(int)> programm, std::function<void(int)> raster);
void rasterHaken(const Menue& m, int r);

// The first released program (12 when none), the number released and whether only program 1
// is; the items show the released programs, programs 5 to 12 only enabled off the VTR family.
struct Wahl {
    int PWahl = 12;
    int PZahl = 0;
    bool NurP1 = false;
};
Wahl programmWahl(const Menue& m, bool IstVTR);
// The item of the chosen program ticked; programs 5 to 12 only when alleWaehlbar.
void checkProg(const Menue& m, int PWahl, bool alleWaehlbar);

// The clear question: with one program a yes/no box, else the shared clear dialog with
// both scopes. 10 clears the chosen program, 11 all, anything else nothing.
int frageLoeschen(int PZahl, const QString& frageEins, const QString& caption, const QString& eins,
                  const QString& alle);

// The copy-target picker over the programs j the filter lets through, titled caption, its copy
// button reading bestaetigen, placed at the window's left + 415 and top + 385; the chosen
// targets, or none when cancelled.
std::optional<std::vector<int>> frageKopieren(QWidget* form, const QString& caption, const QString& bestaetigen,
                                              const std::function<bool(int j)>& ziel,
                                              const std::function<QString(int j)>& eintrag);

} // namespace ProgRahmen
