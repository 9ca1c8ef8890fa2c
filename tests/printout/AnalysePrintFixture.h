#pragma once
// What the tests of the analysis window and its printout share: printouts of one as-run
// plan written as the three kinds of file the window loads, a main window that prints into
// a PDF file, and a fixture that gives each test its own data folder, settings and print
// settings.

#include "common/PrintoutFacts.h"
#include "dialogs/MainWindowServices.h"
#include "printing/PrintService.h"
#include "printout/DisplayDataLines.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

// The lines of one as-run printout: a heading, the title, the location, group names (for the
// groups listed), the table header of `groups` groups and `seconds` plan-as-run lines whose
// seconds count 0 .. cycle - 1 and wrap.
QStringList asRunPrintout(int seconds, int cycle = 60, const std::vector<int>& namedGroups = {1, 2, 3, 4},
                          int groups = 4);
// One plan-as-run line of program 1 at second t.
QString planLine(int t, int cycle = 60, int groups = 4);

// The lines as a text printout, a transcript and a print-data file.
void writeTextPrintout(const QString& fileName, const QStringList& lines);
void writeTranscript(const QString& fileName, const QStringList& lines);
void writePrintData(const QString& fileName, const QStringList& lines);
// The files as earlier builds wrote them, without their closing record or line.
void writeOldTranscript(const QString& fileName, const QStringList& lines);
void writeOldPrintData(const QString& fileName, const QStringList& lines);

class AnalyseMainWindow : public IMainWindowServices, public IPrintService, public PrintoutFacts::Source {
public:
    QWidget window;
    QString designation = QStringLiteral("Korvalinde 1.00");
    // Prints into pdfFile when it is set; no printer otherwise.
    QString pdfFile;
    std::unique_ptr<QPrinter> printer;
    std::vector<std::pair<QString, bool>> entries;

    QWidget* mainWidget() override { return &window; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
    QString progBezeichnung() const override { return designation; }
    QString anlagenTypKurz() const override { return {}; }
    QString getAppVersion() const override { return {}; }
    void setWindowEntryVisible(const QString& key, bool visible) override { entries.emplace_back(key, visible); }
    QPrinter* programPrinter() override;
};

class AnalysePrintFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    AnalyseMainWindow main;

private:
    int m_saved[6] = {};
    QString m_savedDir;
};

} // namespace kvtest
