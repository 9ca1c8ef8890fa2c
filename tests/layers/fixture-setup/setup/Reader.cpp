#include "Reader.h"
#include "model/Record.h"
