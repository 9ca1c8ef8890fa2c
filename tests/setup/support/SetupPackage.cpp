/*
 * Builds a complete setup package in memory or on disk. The padded setup program comes first, then
 * the payload archive, the archive with the setup data, and a trailer of "ZYX", the elevation flag
 * and the data archive's size. afterEngine makes all that follows the program; bytes joins the two
 * parts, while writeTo writes them one after the other and makes the result executable.
 */
#include "SetupPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace setuptest {

QString SetupProgramPath()
{
    return QStringLiteral(KV_SETUP_EXE);
}

namespace {

// The setup program padded as the builder pads it. It is the same for every package of a
// test run, so it is read once: a package test builds a dozen packages, and reading and copying
// the sanitizer build's program each time was most of those tests' run time.
const QByteArray& engine()
{
    static const QByteArray bytes = [] {
        QFile program(SetupProgramPath());
        EXPECT_TRUE(program.open(QIODevice::ReadOnly)) << "setup program missing";
        QByteArray engine = program.readAll();
        // Zero bytes fill the program up to 1000000: one of 600000 bytes gets 400000 more, and a
        // larger one stays as it is. EngineSize counts the padding.
        if (engine.size() < 1000000)
            engine.append(QByteArray(1000000 - engine.size(), '\0'));
        return engine;
    }();
    return bytes;
}

} // namespace

QByteArray SetupPackage::afterEngine() const
{
    const auto archive = [&](const std::vector<ZipInput>& entries) { return archiver ? archiver(entries) : WriteZip(entries); };
    // Archived first, since its size goes into the INI text that the data archive holds.
    const QByteArray payloadZip = archive(payload);
    // The two sizes open the [Setup] section and the header in setupIni is removed, so that its
    // keys continue the same section. Those keys must therefore come before any other section in
    // setupIni, and the header is matched only in this exact spelling with "\r\n".
    const QString ini = QStringLiteral("[Setup]\r\nEngineSize=") + QString::number(engine().size()) + QStringLiteral("\r\nQXDataFileSize=")
        + QString::number(payloadZip.size()) + QStringLiteral("\r\n") + QString(setupIni).remove(QStringLiteral("[Setup]\r\n"), Qt::CaseSensitive);
    std::vector<ZipInput> data{{setupIniName, ini.toUtf8()}};
    // A null text leaves the language file out; an empty but non-null one still adds a file with
    // just the UTF-8 byte order mark.
    if (!englishLanguage.isNull())
        data.push_back({QStringLiteral("Englishqx.lng"), QByteArray("\xEF\xBB\xBF") + englishLanguage.toUtf8()});
    data.insert(data.end(), setupFiles.begin(), setupFiles.end());
    const QByteArray dataZip = archive(data);
    QByteArray out = payloadZip + dataZip;
    out += "ZYX";
    out += elevationFlag;
    // Padded to ten digits, so 1234 becomes "0000001234" and the field keeps its width at the end
    // of the package.
    out += QByteArray::number(dataZip.size()).rightJustified(10, '0');
    return out;
}

QByteArray SetupPackage::bytes() const
{
    return engine() + afterEngine();
}

void SetupPackage::writeTo(const QString& hostPath) const
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile out(hostPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray rest = afterEngine();
    ASSERT_EQ(out.write(engine()), engine().size());
    ASSERT_EQ(out.write(rest), rest.size());
    // Writes are buffered, so a full disk may show only here.
    ASSERT_TRUE(out.flush());
    // Closed before anyone starts it, as Linux refuses to run a file that is open for writing.
    out.close();
    QFile::setPermissions(hostPath, QFile::permissions(hostPath) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
}

QString StandardEnglishLanguage()
{
    // The literals join into one text, so each line needs its own "\r\n" or it runs into the next
    // section. Markers such as <AppName> and %s are left unreplaced here.
    return QStringLiteral(
        "[Info]\r\nid=1033\r\nlng=en\r\n"
        "[Title]\r\n0=<AppNameVersion> Setup\r\n"
        "[Buttons]\r\n3=&Install\r\n8=&Finish\r\n12=Print\r\n"
        "[Welcome]\r\n0=Welcome to <AppName> Setup\r\n1=This will install <AppNameVersion> on your computer.<#><#>Click Next to continue.\r\n3=Options\r\n4=<AppName> Setup\r\n"
        "[LicenseAgreement]\r\n0=License Agreement\r\n5=By installing this product, you agree to our\r\n6=License Agreement\r\n7=Please read License Agreement\r\n"
        "[UserInformation]\r\n0=Additional Information\r\n2=Please provide the following information. Required fields are marked with an asterisk (*).\r\n7=Please fill in all the required fields.\r\n"
        "[DestinationFolder]\r\n1=Please choose the directory for the installation.\r\n4=Installation Folder\r\n5=Required free space: %s\r\n6=Available free space: %s\r\n7=Drive %s doesn't contain enough free space.<#><#>Do you want to continue anyway?\r\n"
        "[AdditionalTasks]\r\n0=Additional Tasks\r\n3=Create shortcut in Start Menu\r\n4=Create shortcut on Desktop\r\n6=Associate <AppName> with file type(s): %s\r\n9=Launch <AppName> on Windows startup\r\n10=Install for\r\n11=All users on this computer\r\n12=Current user only\r\n"
        "[Install]\r\n1=Please wait while Setup installs <AppName> on your computer.\r\n12=Preparing...\r\n13=Extracting files...\r\n"
        "[SetupComplete]\r\n0=Installation Completed\r\n1=<AppNameVersion> has been installed on your computer.\r\n2=WARNING! The installation completed with errors. The application may not function properly.\r\n4=Launch <AppName>\r\n"
        "[Messages]\r\n0=Exit Setup\r\n1=Are you sure you want to cancel the installation?\r\n27=You don't have enough rights to perform this operation.<#><#>Log in as an administrator or contact your system administrator.\r\n38=Please wait\r\n41=<AppNameVersion> cannot run on %s.<#><#>Installation cannot continue.\r\n");
}

} // namespace setuptest
