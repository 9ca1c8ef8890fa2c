/*
 * Describes the global model records as name, address and size in two fixed tables, and works on
 * such a table byte by byte: it fills the records with random bytes or with one value, or copies
 * them out. The tables point at the live globals, so a fill changes the very records the
 * conversions read and write. A snapshot keeps the order of its table, which lets callers pair
 * entry i of one with entry i of the other.
 */
#include "ImageRecords.h"

#include "model/ControllerImage.h"
#include "model/CycleParameters.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <cstring>

namespace kvtest {

// sizeof takes the whole object, for an array record all its elements, padding included. The name
// is kept for failure messages.
#define KV_RECORD(r) RecordRange{#r, &r, sizeof r}

const std::vector<RecordRange>& dataSetRecords()
{
    // Built on the first call and then kept, so the returned reference stays valid and indices
    // mean the same record in every call.
    static const std::vector<RecordRange> records = {
        KV_RECORD(AGD),        KV_RECORD(AD),        KV_RECORD(PD),         KV_RECORD(EP_S),
        KV_RECORD(AP1_S),      KV_RECORD(AP2_S),     KV_RECORD(EP_P),       KV_RECORD(AP1_P),
        KV_RECORD(AP2_P),      KV_RECORD(SCHALT),    KV_RECORD(ZWI),        KV_RECORD(GRV),
        KV_RECORD(PHA_AUT),    KV_RECORD(GRMAX),     KV_RECORD(RotUeber),   KV_RECORD(VTR_KOEPFE),
        KV_RECORD(MEL_VOR),    KV_RECORD(MW),        KV_RECORD(SigGrpStamm), KV_RECORD(PWD),
        KV_RECORD(RANGIER),    KV_RECORD(UEBERWACHUNGEN), KV_RECORD(DVB),   KV_RECORD(PROGBEZ),
        KV_RECORD(Zu12),       KV_RECORD(PWVTR_DAT), KV_RECORD(BPARMS),     KV_RECORD(ZB),
        KV_RECORD(Wegstrecken), KV_RECORD(SMS_DATEN), KV_RECORD(SCH_ERW),   KV_RECORD(ANF_LOE),
        KV_RECORD(ALLVOR),
    };
    return records;
}

const std::vector<RecordRange>& imageRecords()
{
    static const std::vector<RecordRange> records = {
        KV_RECORD(ALLDAT),    KV_RECORD(PROG),     KV_RECORD(EINSCH),    KV_RECORD(AUSSCH1),
        KV_RECORD(AUSSCH2),   KV_RECORD(SCHALT10), KV_RECORD(GRV_P1_6),  KV_RECORD(ZWI_P1_6),
        KV_RECORD(KOEPFE),    KV_RECORD(PARA_P1_6), KV_RECORD(PS_P1_6),  KV_RECORD(ANF_P1_6),
        KV_RECORD(MIT_P1_6),  KV_RECORD(VER_P1_6), KV_RECORD(GSP_LIST),  KV_RECORD(MELDER_V),
        KV_RECORD(SUPERDAT),  KV_RECORD(PWDAT),    KV_RECORD(GR_MIN_T),  KV_RECORD(GrpBezeich),
        KV_RECORD(InfoDaten), KV_RECORD(Konfig),   KV_RECORD(KSL48),     KV_RECORD(EP_PP),
        KV_RECORD(AP1_PP),
    };
    return records;
}

#undef KV_RECORD

void fillRandom(const std::vector<RecordRange>& records, std::mt19937& random)
{
    // Draws int because the standard does not allow a character-sized type for this distribution;
    // the result is narrowed when it is stored.
    std::uniform_int_distribution<int> byte(0, 255);
    for (const RecordRange& r : records) {
        auto* p = static_cast<uint8_t*>(r.data);
        for (std::size_t i = 0; i < r.size; ++i)
            p[i] = uint8_t(byte(random));
    }
}

void fillBytes(const std::vector<RecordRange>& records, uint8_t byte)
{
    for (const RecordRange& r : records)
        std::memset(r.data, byte, r.size);
}

Snapshot snapshot(const std::vector<RecordRange>& records)
{
    Snapshot s;
    for (const RecordRange& r : records) {
        const auto* p = static_cast<const uint8_t*>(r.data);
        // Copies the bytes from p up to p + size, so later changes to the record do not reach the
        // snapshot.
        s.emplace_back(p, p + r.size);
    }
    return s;
}

} // namespace kvtest
