#pragma once
// The printer setup's choice of the run: read with the program's settings, written back with
// them, and what every printer the print dispatch makes starts from.

#include "printing/PrinterChoice.h"

PrinterChoice& programPrinterChoice();
