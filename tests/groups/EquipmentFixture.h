#pragma once
// Shared by the equipment tests: a data set with a known number of groups, symbol folders in
// a temporary folder (pictures made by the test), and the editor window built on them.

#include "inputs/EditorFixture.h"

#include "common/AppGlobals.h"
#include "groups/ESignalgeberausstattung.h"
#include "groups/SignalgeberausstattungData.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace kvtest {

class EquipmentTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        m_appDir = Application_Dir;
        m_userDir = DirUserMasken;
        Application_Dir = dir.path();
        DirUserMasken = dir.filePath(QStringLiteral("Eigene Masken"));
        AD.phasenzahl = 5;
        SignalgeberausstattungDataGruppeSignalgeber::LetzterGeaenderterSignalgeber = 0;
    }
    void TearDown() override
    {
        form.reset();
        Application_Dir = m_appDir;
        DirUserMasken = m_userDir;
        EditorTest::TearDown();
    }

    QString standardDir() const { return dir.filePath(QStringLiteral("Masken")); }
    // The program's own folder, with the standard symbols the build put beside it.
    static void useProgramFolder() { Application_Dir = QStringLiteral(KV_PROGRAM_DIR); }
    // A 50 x 50 picture of one colour in the folder.
    static void symbol(const QString& folder, const QString& file, QColor colour = Qt::red)
    {
        QDir().mkpath(folder);
        QImage image(50, 50, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(folder).filePath(file), "JPG"));
    }
    static void damaged(const QString& folder, const QString& file)
    {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    void make() { form = std::make_unique<TFormESignalgeberausstattung>(); }
    Database& db() { return *hostDatabase(); }
    SignalgeberausstattungData& data() { return *form->controller(); }

    QTemporaryDir dir;
    std::unique_ptr<TFormESignalgeberausstattung> form;

private:
    QString m_appDir;
    QString m_userDir;
};

} // namespace kvtest
