#pragma once
// The pictures of the drawing tools of the plan editors, painted by the program at whatever
// size and display scale they are shown, so a tool is found at a glance. A tool is named by
// its button's object name; the signal pictures follow the colours the plans draw in.

#include <QIcon>
#include <QProxyStyle>
#include <QString>

#include <map>
#include <mutex>
#include <tuple>

class QToolButton;

namespace ToolIcons {

// The picture of the tool; a null icon for a name that has none.
QIcon icon(const QString& toolName);

// Gives the button the picture of its object name and shows the picture alone; its text
// goes into the tooltip beside the hint it had, so the short name stays findable.
// A button without a picture keeps its text.
void apply(QToolButton* button);

} // namespace ToolIcons

// The application's style with each standard picture read once. The toolkit reads a standard
// picture's image files anew whenever one is asked for, and every file dialog asks for a
// dozen as it is made; the windows that keep file dialogs ready would read them at each start.
// The pictures are the base style's own, kept per layout direction; a picture asked for with
// a style option is not kept, as the option may shape it. The file dialogs' folder readers ask
// for pictures from threads of their own, so the store is guarded.
class TStandardIconCache : public QProxyStyle {
public:
    explicit TStandardIconCache(const QString& baseStyle);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable std::mutex m_guard;
    mutable std::map<std::tuple<int, bool, bool>, QIcon> m_icons;
};
