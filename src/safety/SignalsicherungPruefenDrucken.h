#pragma once
// The printout of a safety-test protocol, whole or a range of its lines: 26 lines a page
// on the page frame with the protocol's info block; only the finding of a failed check is
// red. Handed to the main window's print driver, which starts and ends the job.

#include "printing/IDrucken.h"

#include <QRect>
#include <QString>

#include <cstdint>

class AuswertungDataVector;
class TFormESignalsicherungPruefenAuswerten;
struct DruckDaten;

class SignalsicherungPruefenDrucken : public IDrucken {
public:
    static constexpr int ZeilenProSeite = 26;

    explicit SignalsicherungPruefenDrucken(TFormESignalsicherungPruefenAuswerten* form);
    // Lines von to bis; bis -1 prints up to the last line.
    SignalsicherungPruefenDrucken(TFormESignalsicherungPruefenAuswerten* form, int32_t von, int32_t bis);

    void SetKopieen(bool Sortiert, int Anzahl) override;
    void Drucken(IPrinter& P) override;
    // The protocol's own name: its file's, or its program name and protocol number.
    QString dokumentName() const override;
    // Prints the given protocol; Drucken prints the window's.
    void Drucken(IPrinter& P, const AuswertungDataVector& daten);

    static QString getAnlageTyp(int32_t typ, bool simu);
    // The info block of the protocol's header.
    static DruckDaten druckDaten(const AuswertungDataVector& daten);

private:
    void neueSeite(IPrinter& P, const DruckDaten& info, int seiten, const QString& datei);

    TFormESignalsicherungPruefenAuswerten* m_pForm = nullptr;
    int32_t m_von = 0;
    int32_t m_bis = -1;
    int32_t Kopieen = 1;
    bool Collate = false;
    QRect Rechteck1;
    int32_t PStartX = 0;
    int32_t PStartY = 0;
    int32_t PRand = 0;
    int32_t PMitte = 0;
    int32_t Seite = 0;
    int32_t Zeile = 0;
};
