#include "common/Haken.h"
#include "link/Leitung.h"
