#include "widgets/FensterPlatz.h"

#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kPlatz[] = "kvFensterPlatz";

} // namespace

namespace FensterPlatz {

// The window's own area, not its frame: a frame position read before the frame is known would
// put the window elsewhere.
void merken(QWidget* window)
{
    if (window)
        window->setProperty(kPlatz, window->geometry().topLeft());
}

bool wiederherstellen(QWidget* window)
{
    if (!window)
        return false;
    const QVariant platz = window->property(kPlatz);
    if (!platz.isValid())
        return false;
    window->setGeometry(QRect(platz.toPoint(), window->size()));
    return true;
}

} // namespace FensterPlatz
