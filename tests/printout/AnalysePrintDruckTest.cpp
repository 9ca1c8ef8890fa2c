#include "AnalysePrintFixture.h"
