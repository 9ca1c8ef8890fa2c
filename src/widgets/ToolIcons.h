#pragma once
// The pictures of the drawing tools of the plan editors, painted by the program at whatever
// size and display scale they are shown, so a tool is found at a glance. A tool is named by
// its button's object name; the signal pictures follow the colours the plans draw in.

#include <QIcon>
#include <QString>

class QToolButton;

namespace ToolIcons {

// The picture of the tool; a null icon for a name that has none.
QIcon icon(const QString& toolName);

// Gives the button the picture of its object name and shows the picture alone; its text
// goes into the tooltip beside the hint it had, so the short name stays findable.
// A button without a picture keeps its text.
void apply(QToolButton* button);

} // namespace ToolIcons
