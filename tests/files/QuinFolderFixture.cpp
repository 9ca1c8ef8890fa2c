/*
 * Prepares a global data set that can be exported, exports it through Store_Quin::Export, and
 * reads or rewrites single files as raw bytes. The data lives in globals, not in the fixture, so
 * randomExportableDataSet() has to run before exportTo() for the files to hold its values.
 */
#include "QuinFolderFixture.h"

#include "../model/ImageRecords.h"

#include "common/AppGlobals.h"
#include "files/Store_Quin.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"

#include <QDir>
#include <QFile>

namespace kvtest {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void randomExportableDataSet(std::mt19937& random)
{
    // Comes first because it overwrites the records; the assignments below then replace single
    // values.
    fillRandom(dataSetRecords(), random);
    AGD.ATyp = ATypKSL24;
    AGD.KSLVersion = 3;
    AGD.VTRVersion = 1;
    ASSERT_FALSE(M7P());
    AD.LeuchtDauer = 9;
    // The unsigned cast keeps the remainder within 0 to 12: -1 becomes 8, where a signed remainder
    // would stay -1.
    for (int32_t& ziel : Zu12)
        ziel = int32_t(uint32_t(ziel) % 13);
    DVB[0].DAB[0] &= 7;
    DVB[0].Haltepunkt[1] = 500;
    PWVTR_DAT.PZEIT[0] = 120;
}

void QuinFolderTest::SetUp()
{
    DataSetTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    InitWar = false;
    UstNum = 2;
}

void QuinFolderTest::TearDown()
{
    InitWar = false;
    DataSetTest::TearDown();
}

QString QuinFolderTest::file(const QString& name) const { return QDir(folder()).filePath(name); }

QString QuinFolderTest::newFolder(const QString& name) const
{
    QDir(folder()).mkpath(name);
    return QDir(folder()).filePath(name);
}

QuinExportErgebnis QuinFolderTest::exportTo(const QString& target, const QStringList& comment)
{
    return Store_Quin::Export(target, comment);
}

} // namespace kvtest
