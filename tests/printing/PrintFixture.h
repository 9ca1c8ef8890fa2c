#pragma once
// Shared by the printout tests: a main window that answers the designation, controller type
// and firmware version while it lives, and a fixture that puts the print settings, the user
// data and the data-set records the printouts read into a known state.

#include "common/PrintoutFacts.h"
#include "dialogs/MainWindowServices.h"

#include "support/RecordingPrinter.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

class FakePrintMainWindow : public IMainWindowServices, public PrintoutFacts::Source {
public:
    QWidget window;
    QString designation = QStringLiteral("Korvalinde 1.00");
    QString typeShort;
    QString appVersion;
    int kommentarShown = 0;
    int kommentarHidden = 0;
    int statusRefreshes = 0;

    // The printouts take their facts from it while it lives.
    FakePrintMainWindow() : m_previousFacts(PrintoutFacts::install(this)) {}
    ~FakePrintMainWindow() override
    {
        if (PrintoutFacts::installed() == this)
            PrintoutFacts::install(m_previousFacts);
    }
    FakePrintMainWindow(const FakePrintMainWindow&) = delete;
    FakePrintMainWindow& operator=(const FakePrintMainWindow&) = delete;

    QWidget* mainWidget() override { return &window; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
    QString progBezeichnung() const override { return designation; }
    QString anlagenTypKurz() const override { return typeShort; }
    QString getAppVersion() const override { return appVersion; }
    void setKommentarEntryVisible(bool visible) override { ++(visible ? kommentarShown : kommentarHidden); }
    void SetECStatus() override { ++statusRefreshes; }

private:
    PrintoutFacts::Source* m_previousFacts;
};

class PrintTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FakePrintMainWindow main;
};

// The ops of a page whose kind is given.
std::vector<DrawOp> ofKind(const TRecordingPrinter& printer, int page, DrawOp::Kind kind);

} // namespace kvtest
