#pragma once
// The transfer dialog against a controller on a pseudo-terminal: the main window, the
// transfer's step machines, the dialog registered and the comment window a read fills; after
// each test the link's state is what a fresh program starts with.

#include "link/StepMachines.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

class TFormHaupt;
class TFormKommentar;

namespace kvtest {

// Every fixed record of the data set as bytes, for comparing whole data sets.
QByteArray wholeDataSet();

class TransferTest : public ::testing::Test {
protected:
    // Out of line: the windows it holds are complete only there.
    TransferTest();
    ~TransferTest() override;
    void SetUp() override;
    // The pump stopped and the line closed before the windows go.
    void TearDown() override;

    std::unique_ptr<TFormHaupt> main;
    std::unique_ptr<TFormKommentar> kommentar;

private:
    StepMachines::Machines m_previous;
};

} // namespace kvtest
