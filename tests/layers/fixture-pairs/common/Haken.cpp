#include "common/Haken.h"
#include "link/Leitung.h"
#include "model/Satz.h"
