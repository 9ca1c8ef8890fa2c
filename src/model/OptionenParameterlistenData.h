#pragma once
// What the controller does with its parameter lists on certain events: per event kind and
// program 1 to 6 an action, and per operating mode a flag that ends the active list.

#include "DatabaseBase.h"

#include <tuple>

// Event kind; the row of the action matrix.
enum AktionType : int {
    atProgrammwechsel = 0,
    atDehnzeit = 1,
    atAllrot = 2,
    atDunkelschaltung = 3,
    atManuell = 4,
    atExtern = 5,
    atNotProgramm = 6,
};

// Action of one entry: none, end the active parameter list, or switch to list n (n + 1).
enum Aktion : int {
    aKeineAktion = 0,
    aAktiveParameterlistebeenden = 1,
    aParameterliste1 = 2,
    aParameterliste24 = 25,
};

// Index of an operating-mode flag.
enum Betriebsart : int {
    bManuellDunkel = 0,
    bManuellBlinken = 1,
    bManuellAllRot = 2,
    bExternDunkel = 3,
    bExternBlinken = 4,
    bExternAllRot = 5,
    bNotprogrammUhrbetrieb = 6,
    bNotprogrammBlinken = 7,
};

// The options as the editor and the sender of the controller data see them.
class OptionenParameterlistenData {
public:
    OptionenParameterlistenData() { reset(); }

    // Program p counts from 1 to 6. Reading extends the row like writing does.
    void SetAktion(AktionType type, int programm, Aktion aktion);
    Aktion GetAktion(AktionType type, int programm);
    void SetBetriebsart(Betriebsart mode, bool value);
    bool GetBetriebsart(Betriebsart mode);

    void clear();
    void reset();
    // Whether the options differ from the defaults.
    bool changed() const;
    auto werte() const { return std::tie(AktionVectorVector, BetriebsartVector); }

    IntIntVector AktionVectorVector;
    BoolVector BetriebsartVector;
};

// The stored options; version 1 carried texts that are read and dropped.
class DBOptionenParameterlistenData : public DatabaseBase {
public:
    static constexpr int version = 2;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(OptionenParameterlistenData* target) const;
    void SaveData(const OptionenParameterlistenData* source);
    void clear() { m_data.clear(); }
    void reset() { m_data.reset(); }

    OptionenParameterlistenData m_data;
};
