#include "link/RS232Port.h"

TRS232Port::TRS232Port() = default;

TRS232Port::~TRS232Port()
{
    if (hComm.isOpen())
        hComm.close();
}
