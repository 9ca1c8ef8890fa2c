/*
 * Reads text fields out of EP_ERG, shifted by 17 bytes for every UstNum but 2; the shifted start
 * is checked first, then the length is cut to what remains.
 */
#include "online/ChrOut.h"

#include "common/AppGlobals.h"
#include "link/LinkState.h"
#include "platform/CodePage1252.h"

#include <algorithm>

QString ChrOut(int Index, int Anzahl)
{
    return ChrOut(Index, Anzahl, UstNum != 2 ? kVtrTextVersatz : 0);
}

QString ChrOut(int Index, int Anzahl, int Versatz)
{
    Index += Versatz;
    const int size = int(sizeof EP_ERG);
    if (Index < 0 || Index >= size || Anzahl <= 0)
        return {};
    const int n = std::min(Anzahl, size - Index);
    return CodePage1252::toUnicode(reinterpret_cast<const char*>(EP_ERG + Index), n);
}
