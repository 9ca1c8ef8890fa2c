#include "timeplans/Editor.h"
#include "dialogs/Box.h"
