#pragma once
// Speeds as the editors show and read them. A speed is stored in km/h with a flag for the
// unit it is shown in; its text gives 5 significant digits, one fewer below 10 and one more
// fewer below 1, with a decimal comma. A typed speed is read with "." and "," alike as the
// decimal separator, whatever the user's locale says.

#include <QString>

#include <optional>
#include <vector>

namespace SpeedText {

inline constexpr double kmhPerMs = 3.6;

// The number of a speed: v itself with kmh, else v in m/s.
QString GetFA(float Vkmh, bool kmh);
// The full text: "50 km/h (13,889 m/s)" with Dkmh, "13,889 m/s" without.
QString GetV(float Vkmh, bool Dkmh);

enum class Status {
    Gueltig,
    Leer,         // nothing typed
    KeineZiffern, // no digits, or a lone separator
    Ungueltig,    // two or more separators, or (a bare number) a character that is no part of it
    Bereich,      // outside the limits
};

// How the text around the number is read.
enum class Form {
    // A number with a unit after it: blanks are skipped, the first other character ends it.
    MitEinheit,
    // A bare number: any other character spoils it; a blank spoils it without ending the scan.
    NurZahl,
};

struct Number {
    Status status = Status::Leer;
    double value = 0; // the number as typed, valid only with Gueltig
    // The result code of the editors: 0 valid, 1 empty or no digits, 2 out of range, 4 invalid.
    int code() const;
};

// Whether a typed character stands for the decimal separator: "." and "," alike.
bool isDecimalSeparator(QChar c);

// Reads the number of a typed speed and checks it against von..bis (in the unit typed).
Number readNumber(const QString& S, double von, double bis, Form form);

// The unit named in a typed speed: true for "km" anywhere, false for "m/s", none otherwise.
std::optional<bool> unitOf(const QString& S);

// A limit in the shortest decimal form with a decimal comma ("1", "99", "27,5").
QString limitText(double v);

// The speeds a drop-down list offers for the groups of one VORSTAMM entry (0 motor vehicles,
// 1 pedestrians, 2 trams, 3 green arrows, 4 cyclists, 5 without green), in km/h, and the
// unit they are shown in.
struct Liste {
    std::vector<float> kmh;
    bool dimkmh;
};
Liste RvListe(int vorstammEintrag);
Liste EvListe(int vorstammEintrag);

} // namespace SpeedText
