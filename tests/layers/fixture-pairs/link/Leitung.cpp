#include "online/Fenster.h"
