#pragma once
// A stand-in for the main window as the data set sees it: a real extension database and a
// real progress bar whose pauses do not wait, fixed version texts, a console that keeps its
// lines, and a site plan that records what it was asked to do.

#include "common/LoadSaveProgress.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/SitePlanServices.h"

#include <QStringList>

#include <functional>

struct EAP_TYP;

namespace kvtest {

class RecordingSitePlan : public ISitePlanServices {
public:
    void LoadLageplan(const QString& dataFile) override { calls << QStringLiteral("load ") + dataFile; }
    void SaveLageplan(const QString& dataFile) override { calls << QStringLiteral("save ") + dataFile; }
    void Clear() override { calls << QStringLiteral("clear"); }
    bool changed() const override { return edited; }
    QStringList calls;
    bool edited = false;
};

class TestDataSetHost : public IDataSetHost {
public:
    // Registers itself and a recording site plan; both are unregistered on destruction.
    TestDataSetHost();
    ~TestDataSetHost() override;
    TestDataSetHost(const TestDataSetHost&) = delete;
    TestDataSetHost& operator=(const TestDataSetHost&) = delete;

    Database* database() override { return &db; }
    void ShowLoadSaveProgress(int steps, bool saving) override { progress.ShowLoadSaveProgress(steps, saving); }
    void HideLoadSaveProgress() override { progress.HideLoadSaveProgress(); }
    void ShowLoadSaveProgressStep() override;

    // Transition program 1, T, assigned to the change from program 1 to 2 at GSP 1.
    void uebergang12(const EAP_TYP& T);

    QString VersionsEintrag() const override { return QStringLiteral("Version 3.31"); }
    QString VersionsDatum() const override { return QStringLiteral("Mar 22 2026"); }
    QString VersionsBuild() const override { return QStringLiteral("1873"); }

    void ConsoleNewParagraph() override { console << QString(); }
    void ConsoleWriteLine(const QString& line) override { console << line; }

    Database db{this};
    TLoadSaveProgress progress;
    RecordingSitePlan sitePlan;
    QStringList console;
    int stepsReceived = 0;
    // Runs on every step with its number from 1, to act in the middle of a load or save.
    std::function<void(int)> onStep;
};

} // namespace kvtest
