#pragma once
// A data set exported into a temporary folder, with helpers to look at and change the files.

#include "../model/DataSetFixture.h"

#include "files/QuinResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <random>

namespace kvtest {

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// A random data set whose image survives the reader's repairs of the KSL 48 block: a type
// of 6 programs, an early firmware, and in range the few values the reader checks.
void randomExportableDataSet(std::mt19937& random);

class QuinFolderTest : public DataSetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const;
    // A new empty folder inside the temporary one.
    QString newFolder(const QString& name) const;

    QuinExportErgebnis exportTo(const QString& folder, const QStringList& comment = {});

private:
    QTemporaryDir m_dir;
};

} // namespace kvtest
