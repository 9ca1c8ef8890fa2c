// Feeds bytes to the settings store as its settings file: the INI reader and the typed sections
// the store reads from it, then one write back, as a run that changes a value does.
//
// Run: settings_fuzz -max_total_time=600 -timeout=5 corpus/settings

#include "FuzzSetup.h"

#include "common/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    // A fresh name for every run: the INI reader keeps what it read of a file by its name and
    // may miss a change of the same size within its clock's step.
    static unsigned run = 0;
    const QString file = setup.path("V1.00.ini") + QString::number(run++ % 64);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
            || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    TSettings::setIniFileName(file, false);
    TSettings* settings = TSettings::getInstance();
    settings->ReadString(QStringLiteral("COM_STEU"), QString());
    settings->ReadDouble(QStringLiteral("Zoom"), 1.0);
    settings->ReadInteger(QStringLiteral("FormHaupt.Left"), 0);
    settings->ReadBool(QStringLiteral("Direkt"), false);
    settings->WriteInteger(QStringLiteral("FormHaupt.Left"), 1);
    TSettings::saveAndDeleteInstance();
    return 0;
}
