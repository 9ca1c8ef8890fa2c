#pragma once
// What the live output window knows of the radio clock's network settings from the
// controller's last status reply. The output window provides it and hands it to the radio
// clock's network dialog when it opens that dialog; without it the dialog cannot be opened,
// as it has nothing true to show.

#include <cstdint>

class IFunkuhrStatus {
public:
    virtual ~IFunkuhrStatus() = default;
    // Octets 1 to 4 of the radio clock's address.
    virtual uint8_t GetIP1() = 0;
    virtual uint8_t GetIP2() = 0;
    virtual uint8_t GetIP3() = 0;
    virtual uint8_t GetIP4() = 0;
    // The radio clock takes its address from a DHCP server.
    virtual bool GetDHCP() = 0;
};
