#pragma once
// A minimal shell link (".lnk") file: the header with its flags, the string data of target,
// description, working folder, arguments and icon, and the empty extra-data end. Enough for
// the desktop to follow it and for the uninstaller to delete it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace setup {

struct ShellLink {
    QString target;
    QString description;
    QString workingFolder;
    QString arguments;
    QString iconFile;
    qint32 iconIndex = 0;
    qint32 showCommand = 1;
    bool runAsAdmin = false;
};

// The flag word lies at offset 20; its second byte carries "run as administrator" as 0x20.
inline constexpr int kShellLinkFlagsOffset = 20;
inline constexpr quint32 kShellLinkRunAsUser = 0x2000;

QByteArray WriteShellLink(const ShellLink& link);
std::optional<ShellLink> ReadShellLink(const QByteArray& bytes);

} // namespace setup
