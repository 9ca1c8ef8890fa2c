#pragma once
// The list of places to browse from: the mount points of the system (the root folder,
// removable media, network shares) in place of drive letters.

#include <QComboBox>

#include <functional>

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    using Source = std::function<QStringList()>;

    explicit TDriveComboBox(QWidget* parent = nullptr);

    // Where the mount points come from; tests put their own folders in. An empty source
    // goes back to the system's mounted volumes. Returns the source it replaces.
    static Source setMountPointSource(Source source);

    // Reads the mount points afresh; the chosen one stays chosen while it is listed.
    void refresh();

    QString drive() const { return currentText(); }
    // Chooses the mount point; one that is not listed leaves nothing chosen.
    void setDrive(const QString& root);
    // The listed mount point that holds the folder: the longest that contains it.
    QString driveOf(const QString& folder) const;

    // A mount point is ready when its folder can be read.
    static bool isReady(const QString& root);

signals:
    // The user chose a mount point.
    void driveChosen();
};
