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
#include <vector>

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
    static kvfuzz::Setup setup("d.kve");
    if (size == 0)
        return 0;
    std::vector<uint8_t> bytes;
    if (data[0] % 2 == 0) {
        bytes.assign(data + 1, data + size);
    } else {
        // Pairs of a 17-bit offset and a 32-bit value written over twelve empty programs.
        bytes.assign(size_t(PlanEntwurf::EntwurfGroesse), 0);
        for (int p = 0; p < 12; ++p) {
            const int32_t nummer = p + 1;
            std::memcpy(bytes.data() + size_t(p) * sizeof(PD_TYP), &nummer, 4);
        }
        for (size_t i = 1; i + 7 <= size; i += 7) {
            const size_t offset = (data[i] | (data[i + 1] << 8) | ((data[i + 2] & 1) << 16)) % (bytes.size() - 3);
            std::memcpy(bytes.data() + offset, data + i + 3, 4);
        }
        if (data[0] % 4 == 3)
            bytes.resize(sizeof(PD_TYP));
    }
    const QString file = setup.write(bytes.data(), bytes.size());
    if (file.isEmpty())
        return 0;
    static PD_TYP programs[12];
    if (PlanEntwurf::EntwurfLaden(file, programs) == PlanEntwurf::Laden::Geladen) {
        for (const PD_TYP& P : programs)
            walk(P);
    }
    static PD_TYP window;
    if (PlanEntwurf::FensterLaden(file, window, 3) == PlanEntwurf::Laden::Geladen)
        walk(window);
    return 0;
}
