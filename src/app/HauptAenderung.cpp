// Whether the data set holds unsaved changes and whether it still is the default data set:
// byte comparisons of the fixed records with the snapshot taken when the data set was last
// created, loaded or saved (CP) and with the one of a new data set (CPL), together with the
// comment, the extension database and the site plan.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "dialogs/EKommentar.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/SitePlanServices.h"

#include <cstring>

namespace {

// The intergreen calculation record without the results the intergreen checks write into
// it: a check run after loading is no edit of the data set.
const ZB_TYP& zbOhnePruefergebnisse()
{
    static ZB_TYP copy;
    copy = ZB;
    copy.ZwPhasenplanOK = 0;
    copy.ZwEinOK = 0;
    copy.ZwAus1OK = 0;
    copy.ZwAus2OK = 0;
    return copy;
}

// One record of the snapshot, in its fixed place.
struct SnapshotRecord {
    const void* (*data)();
    int size;
    // The device record counts as a difference only once anything else differs from a new
    // data set: a new data set of another controller type is still an empty one.
    bool device;
};

#define KV_SNAP(name) SnapshotRecord{[]() -> const void* { return &name; }, int(sizeof(name)), false}

// The snapshot ends with the intergreen calculation settings and the path lengths, which the
// data file holds as well: an edit to them alone is an unsaved change too.
constexpr SnapshotRecord kSnapshot[] = {
    KV_SNAP(AD),        KV_SNAP(PD),
    KV_SNAP(EP_S),      KV_SNAP(AP1_S),
    KV_SNAP(AP2_S),     KV_SNAP(EP_P),
    KV_SNAP(AP1_P),     KV_SNAP(AP2_P),
    KV_SNAP(SCHALT),    KV_SNAP(ZWI),
    KV_SNAP(GRV),       KV_SNAP(VTR_KOEPFE),
    KV_SNAP(MEL_VOR),   KV_SNAP(MW),
    KV_SNAP(SigGrpStamm), KV_SNAP(PWD),
    KV_SNAP(RANGIER),   KV_SNAP(UEBERWACHUNGEN),
    KV_SNAP(DVB),       KV_SNAP(PROGBEZ),
    KV_SNAP(Zu12),      KV_SNAP(PWVTR_DAT),
    KV_SNAP(GRMAX),     KV_SNAP(PHA_AUT),
    KV_SNAP(RotUeber),  SnapshotRecord{[]() -> const void* { return &AGD; }, int(sizeof(AGD)), true},
    KV_SNAP(BPARMS),    KV_SNAP(SMS_DATEN),
    KV_SNAP(SCH_ERW),   KV_SNAP(ANF_LOE),
    KV_SNAP(ALLVOR),
    SnapshotRecord{[]() -> const void* { return &zbOhnePruefergebnisse(); }, int(sizeof(ZB)), false},
    KV_SNAP(Wegstrecken),
};

#undef KV_SNAP

constexpr int snapshotSize()
{
    int total = 0;
    for (const SnapshotRecord& r : kSnapshot)
        total += r.size;
    return total;
}

static_assert(std::size(kSnapshot) == 33);
static_assert(snapshotSize() == 596701 + int(sizeof(ZB_TYP)) + int(sizeof(WEGE_TYP)));
static_assert(snapshotSize() <= int(sizeof(CP)));

QStringList kommentarZeilen()
{
    return FormKommentar ? FormKommentar->lines() : QStringList();
}

} // namespace

void TFormHaupt::PutPuffer(const void* Quelle, int Anzahl)
{
    std::memcpy(CP + Index, Quelle, size_t(Anzahl));
    Index += Anzahl;
}

bool TFormHaupt::Anders(const void* Quelle, int Anzahl)
{
    const bool differs = std::memcmp(CP + Index, Quelle, size_t(Anzahl)) != 0;
    Index += Anzahl;
    return differs;
}

bool TFormHaupt::Leer(const void* Quelle, int Anzahl)
{
    const bool differs = std::memcmp(CPL + Index, Quelle, size_t(Anzahl)) != 0;
    Index += Anzahl;
    return differs;
}

void TFormHaupt::PutPufferAlles()
{
    Index = 0;
    for (const SnapshotRecord& r : kSnapshot)
        PutPuffer(r.data(), r.size);
    Kommentar = kommentarZeilen();
}

bool TFormHaupt::KeinDefault()
{
    Index = 0;
    for (const SnapshotRecord& r : kSnapshot) {
        if (Leer(r.data(), r.size) && !r.device)
            return true;
    }
    return !kommentarZeilen().isEmpty();
}

bool TFormHaupt::AndersAlles()
{
    if (Datenquelle == DatenquelleSteuerung)
        return true;
    const bool keinDefault = KeinDefault();
    Index = 0;
    for (const SnapshotRecord& r : kSnapshot) {
        if (Anders(r.data(), r.size) && (!r.device || keinDefault))
            return true;
    }
    if (Kommentar != kommentarZeilen())
        return true;
    if (pDatabase && pDatabase->getChanged())
        return true;
    return LageplanGeaendert();
}
