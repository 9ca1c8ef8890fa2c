/*
 * Shows the way down to one open folder and its subfolders as a flat list of items, where each
 * item carries its full path and its level. Control runs in a circle through setDirectory: it
 * settles on an existing folder, stores it, rebuilds the items and reports a change, and a double
 * click or Enter feeds an item's path back into it. The delegate turns the stored level into an
 * indent when it measures and paints.
 */
#include "DirectoryListBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int cPathRole = Qt::UserRole;
constexpr int cLevelRole = Qt::UserRole + 1;

// Draws each entry indented by its level.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        o.rect.setLeft(o.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The hint grows by the same indent that paint takes away, so a deep entry keeps the full
        // width for its text.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // Two thirds of a text line per level: with a font 18 pixels high, level 2 gives 2 * 18 *
        // 2 / 3 = 24 pixels.
        return index.data(cLevelRole).toInt() * option.fontMetrics.height() * 2 / 3;
    }
};

QString existingFolder(const QString& path)
{
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    // Climbs one step at a time: if only /a exists, /a/b/c is tried, then /a/b, then /a. The root
    // is its own parent, so an unchanged path ends the loop.
    while (!QFileInfo(p).isDir()) {
        const QString up = QFileInfo(p).path();
        if (up == p)
            return QDir::rootPath();
        p = up;
    }
    return p;
}

} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    // The stored folder is still empty here, so this call emits changed, but nobody can be
    // connected yet.
    setDirectory(QDir::currentPath());
    // A double click opens, a single click only marks: some desktops activate items on a
    // single click, which would leave no way to mark a folder.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { setDirectory(pathOf(item)); });
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter opens the marked folder and goes no further, so it does not also press the
    // window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QListWidgetItem* item = currentItem())
            setDirectory(pathOf(item));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

QString TDirectoryListBox::pathOf(const QListWidgetItem* item)
{
    // A null item gives an empty path, which setDirectory takes as the root.
    return item ? item->data(cPathRole).toString() : QString();
}

void TDirectoryListBox::setDirectory(const QString& path)
{
    const QString folder = existingFolder(path.isEmpty() ? QDir::rootPath() : path);
    const bool differs = folder != m_directory;
    m_directory = folder;
    // This deletes the items, also the one just opened, whose path pathOf has already copied out.
    // It comes before the signal so that listeners find the new list.
    rebuild();
    if (differs)
        emit changed();
}

void TDirectoryListBox::rebuild()
{
    clear();
    QStyle* style = QApplication::style();
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);

    auto add = [&](const QString& text, const QString& path, int level, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(cPathRole, path);
        item->setData(cLevelRole, level);
        return item;
    };

    // The steps from the root down to the open folder.
    QStringList parts = m_directory.split(u'/', Qt::SkipEmptyParts);
    QString path = QDir::rootPath();
    QListWidgetItem* current = add(path, path, 0, parts.isEmpty() ? open : closed);
    int level = 0;
    for (const QString& part : parts) {
        // The root already ends in a slash: "/" and "srv" give "/srv", while the next step needs a
        // slash put in, as in "/srv/data".
        path = path.endsWith(u'/') ? path + part : path + u'/' + part;
        ++level;
        current = add(part, path, level, path == m_directory ? open : closed);
    }
    const QDir dir(m_directory);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(sub, dir.filePath(sub), level + 1, closed);
    // The last step added is the open folder itself, so Enter right after a rebuild reads the same
    // folder afresh.
    setCurrentItem(current);
}
