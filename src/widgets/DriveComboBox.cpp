/*
 * Fills a combo box with root paths from one replaceable source that all boxes share, by default
 * the mounted volumes that are valid and ready. refresh() rebuilds the entries, and drive(),
 * setDrive() and driveOf() work on the entry texts alone, so they know only what the last
 * refresh() read.
 */
#include "DriveComboBox.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <utility>

namespace {

QStringList systemMountPoints()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    }
    roots.sort();
    return roots;
}

TDriveComboBox::Source& source()
{
    static TDriveComboBox::Source s = systemMountPoints;
    return s;
}

bool contains(const QString& root, const QString& folder)
{
    if (folder == root)
        return true;
    // The added slash keeps siblings apart: "/media/a" holds "/media/a/x" but not "/media/ab". The
    // root "/" has its slash already.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return folder.startsWith(prefix);
}

} // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    refresh();
    // activated comes only from the user's choice, so setDrive() and refresh() never emit
    // driveChosen().
    connect(this, &QComboBox::activated, this, [this] { emit driveChosen(); });
}

TDriveComboBox::Source TDriveComboBox::setMountPointSource(Source s)
{
    return std::exchange(source(), s ? std::move(s) : Source(systemMountPoints));
}

void TDriveComboBox::refresh()
{
    const QString chosen = drive();
    const QSignalBlocker block(this);
    clear();
    addItems(source()());
    // Mount points can be long paths: the list opens as wide as the longest, while the
    // closed box keeps its design width for the chosen one.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(widest + 2 * view()->frameWidth() + 8);
    // addItems() makes the first entry current in an emptied box, so the old choice is set again
    // here, still with signals blocked.
    setDrive(chosen);
}

void TDriveComboBox::setDrive(const QString& root)
{
    setCurrentIndex(findText(root));
}

QString TDriveComboBox::driveOf(const QString& folder) const
{
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        if (contains(root, folder) && root.size() > best.size())
            best = root;
    }
    return best;
}

bool TDriveComboBox::isReady(const QString& root)
{
    const QFileInfo info(root);
    return info.isDir() && info.isReadable();
}
