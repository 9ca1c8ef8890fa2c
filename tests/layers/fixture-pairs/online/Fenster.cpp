#include "app/Fenster.h"
