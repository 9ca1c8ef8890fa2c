#pragma once
// The 32 pictures of the navigation tree, painted by the program itself: each stands in for
// one of the icon files "Icon1.ico" .. "Icon32.ico", under that file's name.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

class QTreeWidgetItem;

namespace TreeIcons {

// The item data roles under which a tree node keeps its image index and its selected image
// index (-1: none).
constexpr int ImageIndexRole = Qt::UserRole + 1;
constexpr int SelectedIndexRole = Qt::UserRole + 2;

// The picture named "Icon<n>.ico" (n = 1 .. 32); a null pixmap for any other name.
QPixmap picture(const QString& fileName);

// The same picture in every mode, so a selected or disabled node keeps its own picture.
QIcon iconOf(const QPixmap& picture);

// The picture of that name as such an icon, painted when it is first shown; a null icon for
// any other name.
QIcon iconNamed(const QString& fileName);

// Gives the node the image of that index in the image list and keeps the index; without an
// image list, or for an index outside it, the node shows no picture.
void setImage(QTreeWidgetItem* node, int imageIndex, const QList<QIcon>* images);
// The node's image index; -1 when it has none.
int imageIndex(const QTreeWidgetItem* node);
int selectedIndex(const QTreeWidgetItem* node);

} // namespace TreeIcons
