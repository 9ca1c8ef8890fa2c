#pragma once

#include <algorithm>
#include <initializer_list>

// The editors' tool, colour and lamp tables are short code lists; one test for membership
// keeps them readable where they are used.
inline bool einerVon(int v, std::initializer_list<int> werte)
{
    return std::find(werte.begin(), werte.end(), v) != werte.end();
}
