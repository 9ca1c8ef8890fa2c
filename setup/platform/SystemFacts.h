#pragma once
// What the setup program asks the operating system about itself: the product name and
// version of the system it installs on, the processor's bitness, administrator rights and
// the shell's special folders. Every fact can be set by a test; unset, the facts of the
// machine stand in.

#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QString>

#include <optional>

namespace setup {

// The shell's folder identifiers the setup program asks for.
enum Csidl : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PROGRAMS = 0x0002,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_FAVORITES = 0x0006,
    CSIDL_STARTUP = 0x0007,
    CSIDL_SENDTO = 0x0009,
    CSIDL_STARTMENU = 0x000b,
    CSIDL_MYMUSIC = 0x000d,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_COMMON_STARTMENU = 0x0016,
    CSIDL_COMMON_PROGRAMS = 0x0017,
    CSIDL_COMMON_STARTUP = 0x0018,
    CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019,
    CSIDL_APPDATA = 0x001a,
    CSIDL_LOCAL_APPDATA = 0x001c,
    CSIDL_COMMON_FAVORITES = 0x001f,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_WINDOWS = 0x0024,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_PROGRAM_FILES = 0x0026,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_PROGRAM_FILESX86 = 0x002a,
    CSIDL_PROGRAM_FILES_COMMON = 0x002b,
    CSIDL_COMMON_TEMPLATES = 0x002d,
    CSIDL_COMMON_DOCUMENTS = 0x002e,
    CSIDL_COMMON_MUSIC = 0x0035,
    CSIDL_COMMON_PICTURES = 0x0036,
};

class SystemFacts {
public:
    SystemFacts();

    // Administrator means an effective user id of 0 unless a test says otherwise.
    bool isAdmin() const;
    void setAdmin(std::optional<bool> admin) { m_admin = admin; }

    // "Windows" while nobody configured a product name.
    QString productName() const { return m_productName.isEmpty() ? QStringLiteral("Windows") : m_productName; }
    void setProductName(const QString& name) { m_productName = name; }
    int majorVersion = 10;
    int minorVersion = 0;
    int buildNumber = 19045;
    bool win64Bit = false;
    // The one-line description: name, version and build.
    QString description() const;

    // Windows language identifiers: the user's user-interface language, the system's default
    // language, the system's user-interface language, the user's default language.
    int userUiLanguage = 1033;
    int systemLanguage = 1033;
    int systemUiLanguage = 1033;
    int userLanguage = 1033;

    QString userName;
    // A special folder in Windows form; empty for an identifier the shell would not know.
    QString specialFolder(int csidl) const;
    void setSpecialFolder(int csidl, const QString& windowsPath) { m_folders[csidl] = windowsPath; }
    QString tempFolder;

    // The two well-known sites the internet check opens; tests point them at their own server.
    QString internetCheckFirst = QStringLiteral("https://www.debian.org/");
    QString internetCheckSecond = QStringLiteral("https://www.kernel.org/");
    // Test mode of the web access: certificates trusted besides the system's, and no system
    // proxy, so a server on 127.0.0.1 is reached directly.
    QList<QSslCertificate> extraCaCertificates;
    bool useSystemProxy = true;
    // A transfer that moves no byte for this long (connecting included) is given up.
    int transferTimeoutMs = 30000;

private:
    std::optional<bool> m_admin;
    QString m_productName;
    QMap<int, QString> m_folders;
};

} // namespace setup
