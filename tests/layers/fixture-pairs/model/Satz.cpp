#include "dialogs/Box.h"
#include "checks/Pruefung.h"
#include "timeplans/Editor.h"
