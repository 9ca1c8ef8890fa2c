#pragma once
// The pictures of the drawing tools of the plan editors, painted by the program at whatever
// size and display scale they are shown, so a tool is found at a glance. A tool is named by
// its button's object name; the signal pictures follow the colours the plans draw in.

#include <QIcon>
#include <QProxyStyle>
#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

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
// for pictures from threads of their own, so the store is guarded; a picture being read is
// waited for, not read a second time.
class TStandardIconCache : public QProxyStyle {
public:
    explicit TStandardIconCache(const QString& baseStyle);
    ~TStandardIconCache() override;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Reads these pictures on a thread of their own, so a window that shows them at once finds
    // them read while it builds the rest of itself. Asked for earlier, a picture is waited for.
    void readAhead(std::vector<StandardPixmap> which);

private:
    using Key = std::tuple<int, bool, bool>;

    mutable std::mutex m_guard;
    mutable std::condition_variable m_read;
    mutable std::map<Key, QIcon> m_icons;
    // The pictures being read, and by which thread: one asked for again while its own
    // thread reads it (from inside the base style) is read there and then.
    mutable std::map<Key, std::thread::id> m_reading;
    std::thread m_readAhead;
};
