#pragma once
// The transfer dialog against a controller on a pseudo-terminal: the main window, the
// transfer's step machines, the dialog registered and the comment window a read fills, or
// the program's forms as main() builds them with the main window shown; after each test the
// link's state is what a fresh program starts with.

#include "link/StepMachines.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

class TFormHaupt;
class TFormKommentar;
class TProgramForms;

namespace kvtest {

// Every fixed record of the data set as bytes, for comparing whole data sets.
QByteArray wholeDataSet();

class TransferTest : public ::testing::Test {
protected:
    enum class Fenster {
        // The main window alone, never shown, with the transfer's own forms.
        Hauptfenster,
        // Every form of the run as main() makes them, the main window shown and its tick
        // running.
        Programm,
    };
    // Out of line: the windows it holds are complete only there.
    explicit TransferTest(Fenster fenster = Fenster::Hauptfenster);
    ~TransferTest() override;
    void SetUp() override;
    // The pump stopped and the line closed before the windows go.
    void TearDown() override;

    TFormHaupt* main = nullptr;
    std::unique_ptr<TFormKommentar> kommentar;

private:
    Fenster m_fenster;
    std::unique_ptr<TFormHaupt> m_main;
    std::unique_ptr<TProgramForms> m_forms;
    StepMachines::Machines m_previous;
};

} // namespace kvtest
