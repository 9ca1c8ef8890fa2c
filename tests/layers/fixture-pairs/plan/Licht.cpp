#include "checks/Pruefung.h"
