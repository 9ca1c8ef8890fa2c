#include "online/Fenster.h"
#include "app/Fenster.h"
