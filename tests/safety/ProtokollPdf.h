#pragma once
// A safety-test protocol printed as the program prints it, into a PDF file.

#include "model/AuswertungData.h"
#include "printing/Printer.h"
#include "safety/SignalsicherungPruefenDrucken.h"

#include <QPdfWriter>
#include <QString>

#include <gtest/gtest.h>

namespace kvtest {

inline void druckeProtokoll(const AuswertungDataVector& protokoll, const QString& pdf)
{
    QPdfWriter writer(pdf);
    setUpPrintDevice(writer, true);
    TPaintPrinter printer(writer);
    EXPECT_TRUE(printer.beginDoc());
    SignalsicherungPruefenDrucken druck(nullptr);
    druck.Drucken(printer, protokoll);
    EXPECT_TRUE(printer.endDoc());
}

} // namespace kvtest
