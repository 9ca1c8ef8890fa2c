/*
 * Fills in the system facts once, at construction, and answers questions from them afterwards. The
 * constructor derives the bitness from the processor, and the profile folders and the temp folder
 * from the user name. The public fields and the folder table can be changed later, and the getters
 * read them at each call. Administrator rights are the exception: without an override they are
 * asked of the process every time.
 */
#include "platform/SystemFacts.h"

#include <QSysInfo>

#include <unistd.h>

namespace setup {

SystemFacts::SystemFacts()
{
    // The processor's architecture at run time, not the one the program was built for.
    const QString arch = QSysInfo::currentCpuArchitecture();
    win64Bit = arch == QLatin1String("x86_64") || arch == QLatin1String("arm64");
    // Copied into the paths below as text: changing userName later moves neither the folders nor
    // tempFolder, which then have to be set as well.
    userName = qEnvironmentVariable("USER", QStringLiteral("user"));
    const QString profile = QStringLiteral("C:\\Users\\") + userName;
    const QString pub = QStringLiteral("C:\\Users\\Public");
    const QString common = QStringLiteral("C:\\ProgramData\\Microsoft\\Windows");
    const QString roaming = profile + QStringLiteral("\\AppData\\Roaming");
    const QString menu = roaming + QStringLiteral("\\Microsoft\\Windows\\Start Menu");
    // Entries build on one another: for the user "anna", CSIDL_STARTUP becomes
    // C:\Users\anna\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Startup.
    m_folders = {
        {CSIDL_DESKTOP, profile + QStringLiteral("\\Desktop")},
        {CSIDL_DESKTOPDIRECTORY, profile + QStringLiteral("\\Desktop")},
        {CSIDL_PROGRAMS, menu + QStringLiteral("\\Programs")},
        {CSIDL_PERSONAL, profile + QStringLiteral("\\Documents")},
        {CSIDL_FAVORITES, profile + QStringLiteral("\\Favorites")},
        {CSIDL_STARTUP, menu + QStringLiteral("\\Programs\\Startup")},
        {CSIDL_SENDTO, roaming + QStringLiteral("\\Microsoft\\Windows\\SendTo")},
        {CSIDL_STARTMENU, menu},
        {CSIDL_MYMUSIC, profile + QStringLiteral("\\Music")},
        {CSIDL_FONTS, QStringLiteral("C:\\Windows\\Fonts")},
        {CSIDL_COMMON_STARTMENU, common + QStringLiteral("\\Start Menu")},
        {CSIDL_COMMON_PROGRAMS, common + QStringLiteral("\\Start Menu\\Programs")},
        {CSIDL_COMMON_STARTUP, common + QStringLiteral("\\Start Menu\\Programs\\Startup")},
        {CSIDL_COMMON_DESKTOPDIRECTORY, pub + QStringLiteral("\\Desktop")},
        {CSIDL_APPDATA, roaming},
        {CSIDL_LOCAL_APPDATA, profile + QStringLiteral("\\AppData\\Local")},
        {CSIDL_COMMON_FAVORITES, profile + QStringLiteral("\\Favorites")},
        {CSIDL_COMMON_APPDATA, QStringLiteral("C:\\ProgramData")},
        {CSIDL_WINDOWS, QStringLiteral("C:\\Windows")},
        {CSIDL_SYSTEM, QStringLiteral("C:\\Windows\\System32")},
        {CSIDL_PROGRAM_FILES, QStringLiteral("C:\\Program Files")},
        {CSIDL_MYPICTURES, profile + QStringLiteral("\\Pictures")},
        {CSIDL_PROFILE, profile},
        {CSIDL_PROGRAM_FILESX86, QStringLiteral("C:\\Program Files (x86)")},
        {CSIDL_PROGRAM_FILES_COMMON, QStringLiteral("C:\\Program Files\\Common Files")},
        {CSIDL_COMMON_TEMPLATES, common + QStringLiteral("\\Templates")},
        {CSIDL_COMMON_DOCUMENTS, pub + QStringLiteral("\\Documents")},
        {CSIDL_COMMON_MUSIC, pub + QStringLiteral("\\Music")},
        {CSIDL_COMMON_PICTURES, pub + QStringLiteral("\\Pictures")},
    };
    tempFolder = profile + QStringLiteral("\\AppData\\Local\\Temp");
}

bool SystemFacts::isAdmin() const
{
    // Tests whether an override is present, not its value, so an override of false holds even for
    // root.
    return m_admin ? *m_admin : geteuid() == 0;
}

QString SystemFacts::description() const
{
    // With the default values this gives "Windows (10.0, Build 19045)".
    return productName() + QStringLiteral(" (") + QString::number(majorVersion) + u'.' + QString::number(minorVersion)
        + QStringLiteral(", Build ") + QString::number(buildNumber) + u')';
}

QString SystemFacts::specialFolder(int csidl) const
{
    // value() yields an empty string for an unknown identifier and, unlike operator[], adds no
    // entry.
    return m_folders.value(csidl);
}

} // namespace setup
