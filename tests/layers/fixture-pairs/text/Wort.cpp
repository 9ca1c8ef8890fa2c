#include "common/Haken.h"
