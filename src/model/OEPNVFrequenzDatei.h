#pragma once
// The receiver's list of receive frequencies as its file "oepnv.frq" holds it (one entry a
// line, CR LF after each) and the frequency texts of the shape "ddd.dddd" in MHz that the
// list, the entry dialog and the receiver's frequency command use.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OEPNVFrequenzen {

// The placeholder of a list read from a file of one empty line.
inline const QString kPlatzhalter = QStringLiteral("----");

// How the file was encoded: the 8-bit code page, or a byte-order mark's encoding that a
// rewrite keeps.
enum class Kodierung { Ansi, Utf8, Utf16LE, Utf16BE };

struct Liste {
    QStringList eintraege;
    Kodierung kodierung = Kodierung::Ansi;
};

// Thousands of frequencies take some ten kilobytes; a larger file is no frequency list.
constexpr qint64 kMaxDateiBytes = qint64(1) << 20;

// The file's lines; empty when the file does not exist, cannot be read, is no regular file or
// is larger than kMaxDateiBytes (`gelesen` false).
Liste lesen(const QString& path, bool* gelesen = nullptr);
// The same on the file's content in memory.
Liste lesenAusBytes(const QByteArray& bytes, bool* gelesen = nullptr);
// Replaces the file with the entries; false when it could not be written whole, and the old
// file stays.
bool schreiben(const QString& path, const Liste& liste, QString* grund = nullptr);

// The frequency text of the entry dialog's two fields (MHz, four fraction digits); empty when
// the input is not valid: MHz in 140..174 or 410..470, exactly four fraction digits.
QString gueltigeFrequenz(const QString& mhz, const QString& fraktal);
// Whether the MHz field holds a number in one of the two bands.
bool mhzImBereich(const QString& mhz);

// Whether a text is a frequency of the list's shape "ddd.dddd" in one of the two bands.
bool istFrequenz(const QString& text);

// The frequency text of the receiver's hertz digits: the first three, ".", the next four.
QString ausHertz(const QString& hz);
// The receiver's frequency command for a frequency text: its value in hertz. Empty for a
// text that is no frequency (the placeholder, a damaged line), which is not sent.
QString befehl(const QString& frequenz);

} // namespace OEPNVFrequenzen
