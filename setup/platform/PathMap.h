#pragma once
// Windows paths stay in their Windows form everywhere in the setup program; only the moment
// a file is touched maps them into a folder tree on this machine: "X:\a" lies in <root>/X/a,
// "\\server\share\a" in <root>/UNC/server/share/a. Components match existing entries without
// regard to letter case, as the Windows file system does. Nothing maps outside the root: a
// rooted path without a drive lies on the drive of the current folder, a relative one below
// that folder, a path whose folders lead out of the tree through a symbolic link, and a path
// that cannot be placed in the tree, map to nothing.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace setup {

class PathMap {
public:
    // The environment variable that names the root of the mapped tree.
    static constexpr const char* kRootVariable = "KV_SETUP_ROOT";

    // Root from the environment; without it a folder below the user's data folder.
    PathMap();
    explicit PathMap(const QString& root) : m_root(root) {}

    const QString& root() const { return m_root; }
    void setRoot(const QString& root) { m_root = root; }

    // The host path for a Windows path; empty when the path has no place below the root (a
    // relative path while there is no current folder, a device path, a stream name, a
    // network path without its share) or when a folder on its way is a link that leaves the
    // root or leads nowhere. The last component may be a link: a file is replaced, not
    // written through.
    QString toHost(const QString& windowsPath) const;
    // The full Windows form of the path: drive (or server and share) first, "/" read as "\",
    // "." and ".." folded, no trailing "\" except on a drive root; empty where toHost would
    // find no place for it by its name alone.
    QString fullPath(const QString& windowsPath) const;
    bool mappable(const QString& windowsPath) const { return !toHost(windowsPath).isEmpty(); }

    // The Windows folder that drive-less and relative paths start from ("C:\" when none is
    // set); it must itself be a path with a drive.
    void setCurrentFolder(const QString& windowsFolder);
    const QString& currentFolder() const { return m_current; }

    // A file outside the root that the program may still read by this Windows name: its own
    // executable when started from elsewhere.
    void addOutsideFile(const QString& windowsPath, const QString& hostPath);
    // The Windows form of a host path inside the root; empty for a path outside it.
    QString toWindows(const QString& hostPath) const;

    // Tests make single operations fail: the hook is asked before each write or delete.
    using FaultHook = std::function<bool(const QString& windowsPath)>;
    void setFaultHook(FaultHook hook) { m_fault = std::move(hook); }
    bool faulted(const QString& windowsPath) const { return m_fault && m_fault(windowsPath); }

private:
    // The path with its drive or share in front, still unfolded; empty for a device path or a
    // relative path without a current folder.
    QString absolute(const QString& windowsPath) const;

    QString m_root;
    QString m_current;
    QList<QPair<QString, QString>> m_outside;
    FaultHook m_fault;
};

// The long-path prefix "\\?\" (and "\\?\UNC\") removed; slashes made backslashes.
QString stripLongPathPrefix(const QString& windowsPath);

} // namespace setup
