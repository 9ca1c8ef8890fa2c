#pragma once
// The tests' package builder: what the installer builder writes, done from the outside. A
// copy of the setup program padded to at least 1,000,000 bytes, the payload ZIP, the
// setup-data ZIP (qxsetup.ini with EngineSize and QXDataFileSize filled in, the language file
// and any further files), then "ZYX", the elevation flag and D as ten digits.

#include "ZipWriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace setuptest {

struct SetupPackage {
    // The [Setup] section and any further sections, without the two sizes.
    QString setupIni;
    // The name of its entry in the setup-data archive.
    QString setupIniName = QStringLiteral("qxsetup.ini");
    // "Englishqx.lng" unless languages names others.
    QString englishLanguage;
    std::vector<ZipInput> payload;
    std::vector<ZipInput> setupFiles; // further entries of the setup-data archive
    char elevationFlag = '0';
    // Makes both archives instead of the tests' own writer, as a packager's archiver would.
    std::function<QByteArray(const std::vector<ZipInput>&)> archiver{};

    QByteArray bytes() const;
    // Writes the package and makes it executable.
    void writeTo(const QString& hostPath) const;

private:
    // Everything behind the padded program: the two archives and the trailer.
    QByteArray afterEngine() const;
};

// A small standard English language file with the texts the wizard shows.
QString StandardEnglishLanguage();

// The setup program itself as the build made it.
QString SetupProgramPath();

} // namespace setuptest
