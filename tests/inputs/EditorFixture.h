#pragma once
// Shared by the editor tests: a main window that records the editors' registration as open
// special dialogs, an extension database of the test's own, a new data set and the print
// settings the printouts read.

#include "printing/PrintFixture.h"

#include "dialogs/EditorOpeners.h"
#include "model/DataSet.h"
#include "model/QuietDataSetHost.h"

#include <QWidget>

#include <set>

namespace kvtest {

class EditorMainWindow : public FakePrintMainWindow {
public:
    void SonderDialogShow(QWidget* form) override { offen.insert(form); }
    void SonderDialogHide(QWidget* form) override { offen.erase(form); }
    std::set<QWidget*> offen;
};

class EditorTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        DefAlleSaetze();
        setMainWindowServices(&editorMain);
    }
    void TearDown() override
    {
        EditorOpeners::clearOpen();
        PrintTest::TearDown();
    }

    QuietDataSetHost host;
    EditorMainWindow editorMain;
};

} // namespace kvtest
