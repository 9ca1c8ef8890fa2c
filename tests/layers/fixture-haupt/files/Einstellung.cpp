#include "app/Haupt.h"
