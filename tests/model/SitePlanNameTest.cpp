#include "model/SitePlanServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

// The site plan lies beside the data file, named after it without its last extension; a data
// file that does not exist has none.
TEST(SitePlanName, FollowsTheDataFileBesideIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    struct Row {
        const char* dataFile;
        bool exists;
        const char* sitePlan; // empty: none
    };
    const Row rows[] = {
        {"Kreuzung 12.kvd", true, "Kreuzung 12.jpg"},
        {"a.b.kvd", true, "a.b.jpg"},
        {"GROSS.KVD", true, "GROSS.jpg"},
        {"ohne", true, "ohne.jpg"},
        {"fehlt.kvd", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dataFile);
        const QString file = d.filePath(QString::fromUtf8(row.dataFile));
        if (row.exists)
            touch(file);
        const QString expected = *row.sitePlan ? d.filePath(QString::fromUtf8(row.sitePlan)) : QString();
        EXPECT_EQ(getLageplanFileName(file), expected);
    }
    EXPECT_EQ(getLageplanFileName(QString()), QString());
    EXPECT_EQ(getLageplanFileName(dir.path()), QString()) << "a folder is no data file";

    // A relative name is resolved against the current folder; a link is followed to see that
    // the data file exists, the site plan stays beside the name given.
    const QString link = d.filePath(QStringLiteral("verweis.kvd"));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("a.b.kvd")), link));
    EXPECT_EQ(getLageplanFileName(link), d.filePath(QStringLiteral("verweis.jpg")));
    const QString broken = d.filePath(QStringLiteral("kaputt.kvd"));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("fehlt.kvd")), broken));
    EXPECT_EQ(getLageplanFileName(broken), QString());
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(getLageplanFileName(QStringLiteral("a.b.kvd")), QDir(dir.path()).filePath(QStringLiteral("a.b.jpg")));
    QDir::setCurrent(current);
}
