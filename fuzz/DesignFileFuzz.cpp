// Feeds bytes to the plan design readers (".kve", ".kvf"). Short inputs are spread over a
// valid design as offset and value pairs, so the range checks of the records are reached and
// not only the length check; a design that loads is walked second by second as the editor
// would draw it.
//
// Run: design_fuzz -max_total_time=600 -timeout=5 corpus/

#include "FuzzSetup.h"

#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanEntwurf.h"

#include <cstring>

namespace {

void walk(const PD_TYP& P)
{
    const int cycle = UmlaufzeitBegrenzt(P);
    for (int g = 0; g < 32; ++g) {
        for (int t = 0; t < cycle; ++t)
            Licht(&P, g, t);
        LaengsterGruen(&P, g);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvfuzz::Setup setup;
    if (size == 0)
        return 0;
    // One buffer for every run: a valid design the patches are laid over, or the input itself.
    static QByteArray bytes;
    if (data[0] % 2 == 0) {
        bytes.resize(qsizetype(size - 1));
        std::memcpy(bytes.data(), data + 1, size - 1);
    } else {
        // Pairs of a 17-bit offset and a 32-bit value written over twelve empty programs.
        bytes.fill(0, qsizetype(PlanEntwurf::EntwurfGroesse));
        for (int p = 0; p < 12; ++p) {
            const int32_t nummer = p + 1;
            std::memcpy(bytes.data() + size_t(p) * sizeof(PD_TYP), &nummer, 4);
        }
        for (size_t i = 1; i + 7 <= size; i += 7) {
            const size_t offset = (data[i] | (data[i + 1] << 8) | ((data[i + 2] & 1) << 16)) % size_t(bytes.size() - 3);
            std::memcpy(bytes.data() + offset, data + i + 3, 4);
        }
        if (data[0] % 4 == 3)
            bytes.resize(sizeof(PD_TYP));
    }
    static PD_TYP programs[12];
    if (PlanEntwurf::EntwurfAusBytes(bytes, programs) == PlanEntwurf::Laden::Geladen) {
        for (const PD_TYP& P : programs)
            walk(P);
    }
    static PD_TYP window;
    if (PlanEntwurf::FensterAusBytes(bytes, window, 3) == PlanEntwurf::Laden::Geladen)
        walk(window);
    return 0;
}
