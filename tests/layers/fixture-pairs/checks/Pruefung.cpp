#include "timeplans/Editor.h"
