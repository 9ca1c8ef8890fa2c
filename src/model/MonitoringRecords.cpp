/*
 * Defines the two global records and gives them their starting values: DefUeber sets the
 * monitoring fields one by one to 1 or 0, DefSMS zeroes its record whole. Both overwrite in place
 * whatever the records held before.
 */
#include "model/MonitoringRecords.h"

#include <algorithm>
#include <iterator>

UEBER_TYP UEBERWACHUNGEN;
SMS_TYP SMS_DATEN;

void DefUeber()
{
    UEBER_TYP& u = UEBERWACHUNGEN;
    // Kartenzahl, like Leistung below, has 32-bit elements and is filled by element; four bytes of
    // 1 would read as 16843009.
    std::fill(std::begin(u.Kartenzahl), std::end(u.Kartenzahl), 1);
    RecordImage::fill(u.RotADef, 1);
    RecordImage::zero(u.RotBDef);
    RecordImage::zero(u.GelbDef);
    RecordImage::zero(u.GruenDef);
    RecordImage::fill(u.RotDefOder, 1);
    RecordImage::fill(u.RotAStatus, 1);
    RecordImage::fill(u.RotBStatus, 1);
    RecordImage::fill(u.GelbStatus, 1);
    RecordImage::fill(u.GruenStatus, 1);
    RecordImage::fill(u.UlaUe, 1);
    for (auto& group : u.Leistung)
        std::fill(std::begin(group), std::end(group), 1);
    // Only the first card shuts the controller down on a red defect.
    RecordImage::zero(u.RotAus);
    for (auto& program : u.RotAus) {
        for (auto& group : program)
            group[0] = 1;
    }
    RecordImage::fill(u.RotAusOder, 1);
    RecordImage::zero(u.GelbAus);
    RecordImage::fill(u.GelbAusOder, 1);
    RecordImage::zero(u.GruenAus);
    RecordImage::fill(u.GruenAusOder, 1);
    RecordImage::zero(u.Reserve1);
    RecordImage::zero(u.Reserve2);
}

void DefSMS()
{
    RecordImage::zero(SMS_DATEN);
}
