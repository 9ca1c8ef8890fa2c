/*
 * Keeps one process-wide map from editor name to opener, which the functions here search by name.
 */
#include "EditorOpeners.h"

#include <QHash>

namespace {

QHash<QString, EditorOpeners::Opener>& registry()
{
    // Built on the first call, so it exists whatever the order of static initialisation.
    static QHash<QString, EditorOpeners::Opener> openers;
    return openers;
}

} // namespace

namespace EditorOpeners {

void add(const QString& editor, Opener opener)
{
    if (!opener.open) {
        remove(editor);
        return;
    }
    registry().insert(editor, std::move(opener));
}

void remove(const QString& editor)
{
    registry().remove(editor);
}

bool has(const QString& editor)
{
    return registry().contains(editor);
}

bool open(const QString& editor)
{
    const auto it = registry().constFind(editor);
    if (it == registry().constEnd())
        return false;
    // A copy: the opener may register other editors while it runs.
    const std::function<void()> action = it->open;
    action();
    return true;
}

bool isOpen(const QString& editor)
{
    const auto it = registry().constFind(editor);
    // An opener may come without isOpen; calling an empty std::function would throw, so it counts
    // as not open.
    if (it == registry().constEnd() || !it->isOpen)
        return false;
    return it->isOpen();
}

} // namespace EditorOpeners
