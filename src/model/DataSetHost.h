#pragma once
// What the whole-set defaults and the data file need of the main window: its one extension
// database, its load/save progress panel, the version texts the file header carries and the
// diagnostic console. The main window registers itself when it is created; until then there
// is none, and every caller says plainly what it does without one.

#include "common/IShowLoadSaveProgressForm.h"

#include <QString>

class Database;

class IDataSetHost : public IShowLoadSaveProgressForm {
public:
    // The one extension database; null while there is none.
    virtual Database* database() = 0;

    // The load/save progress panel: shown for a number of steps, advanced by
    // ShowLoadSaveProgressStep, hidden at the end.
    virtual void ShowLoadSaveProgress(int steps, bool saving) = 0;
    virtual void HideLoadSaveProgress() = 0;

    // The version entry ("Version 1.00"), the build date ("Mar 22 2026") and the build
    // number of the program, as the data file header spells them.
    virtual QString VersionsEintrag() const = 0;
    virtual QString VersionsDatum() const = 0;
    virtual QString VersionsBuild() const = 0;

    // The diagnostic console, which may not exist.
    virtual void ConsoleNewParagraph() = 0;
    virtual void ConsoleWriteLine(const QString& line) = 0;
};

IDataSetHost* dataSetHost();
// The host's extension database; null while there is no host or it has none.
Database* hostDatabase();
void setDataSetHost(IDataSetHost* host);
