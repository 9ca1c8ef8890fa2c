#pragma once
// The data set's host for a tool without a main window (a benchmark, a fuzzer): its own
// extension database, no progress panel, no console, fixed version texts. It registers itself
// while it lives.

#include "model/DataSetHost.h"
#include "model/Database.h"

class QuietDataSetHost : public IDataSetHost {
public:
    QuietDataSetHost() { setDataSetHost(this); }
    ~QuietDataSetHost() override { setDataSetHost(nullptr); }
    QuietDataSetHost(const QuietDataSetHost&) = delete;
    QuietDataSetHost& operator=(const QuietDataSetHost&) = delete;

    Database* database() override { return &db; }
    void ShowLoadSaveProgress(int, bool) override {}
    void HideLoadSaveProgress() override {}
    void ShowLoadSaveProgressStep() override {}
    QString VersionsEintrag() const override { return QStringLiteral("Version 1.00"); }
    QString VersionsDatum() const override { return QStringLiteral("Mar 22 2026"); }
    QString VersionsBuild() const override { return QStringLiteral("1"); }
    void ConsoleNewParagraph() override {}
    void ConsoleWriteLine(const QString&) override {}

    Database db{this};
};
