#pragma once
// The tool codes one tool object of an editor serves, and the lookup of the tool that serves
// the armed code. An editor whose tools are objects keeps one object per family of tool
// buttons; the armed code is that object's mode.

#include <algorithm>
#include <initializer_list>
#include <vector>

class WerkzeugCodes {
public:
    // codes: the codes served; vorab: those whose trial runs under the pointer before any
    // click.
    WerkzeugCodes(std::initializer_list<int> codes, std::initializer_list<int> vorab) : Codes(codes), Vorab(vorab) {}
    bool bedient(int code) const { return std::find(Codes.begin(), Codes.end(), code) != Codes.end(); }
    bool vorab(int code) const { return std::find(Vorab.begin(), Vorab.end(), code) != Vorab.end(); }

private:
    std::vector<int> Codes;
    std::vector<int> Vorab;
};

// The tool among alle that serves code; kein where none does.
template <typename W>
W& werkzeugFuer(const std::vector<W*>& alle, W& kein, int code)
{
    for (W* w : alle) {
        if (w->bedient(code))
            return *w;
    }
    return kein;
}
