#pragma once
// Whether a signal group shows green or amber flashing anywhere in the stored programs. Green
// flashing cannot be chosen for a group that flashes amber, and the type change and the error
// list ask the same of the alternating flashers.

#include <memory>

class Database;

namespace GruenBlinkenChecks {

// Group g (0-based) has a green interval in one of the 12 signal programs or in a switch-on,
// targeted switch-off or fault switch-off program. Transition programs do not count.
bool CheckGruen(int g);

// Group g has an amber-flashing interval in a signal program or in a switch-on, targeted
// switch-off or fault switch-off program, or, from the firmware that has transition programs
// on, in a transition program that the assignment list names. The database may be null: then
// there are no transition programs to look at.
bool CheckGelbBlinken(int g, const Database* db);

// The same test for many groups: the transition programs are read from the database once,
// when a group first needs them.
class TGelbBlinkenPruefung {
public:
    explicit TGelbBlinkenPruefung(const Database* db);
    ~TGelbBlinkenPruefung();
    TGelbBlinkenPruefung(const TGelbBlinkenPruefung&) = delete;
    TGelbBlinkenPruefung& operator=(const TGelbBlinkenPruefung&) = delete;

    bool operator()(int g);

private:
    struct Uebergaenge;
    const Database* m_db;
    std::unique_ptr<Uebergaenge> m_uebergaenge;
};

} // namespace GruenBlinkenChecks
