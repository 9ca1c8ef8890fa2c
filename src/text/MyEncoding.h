#pragma once
// The text encoding of the safety-test protocol files (".kvs") and the controller print-data
// files (".kvr"): the preamble "KVR01", then every UTF-16 code unit as two bytes, high byte
// first, each combined with the byte of a fixed 60-byte table chosen by the unit's position
// in the text. Encoding and decoding are the same operation, so every unit survives whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class MyEncoding {
public:
    static constexpr int keyCount = 60;
    static const std::array<uint8_t, keyCount> key;

    QByteArray GetPreamble() const;
    int GetByteCount(const QChar* chars, int count) const;
    // Encodes min(charCount * 2, byteCount) / 2 units, positions counted from 0 at `chars`;
    // returns the number of bytes written.
    int GetBytes(const QChar* chars, int charCount, uint8_t* bytes, int byteCount) const;
    int GetCharCount(const uint8_t* bytes, int byteCount) const;
    // Decodes min(charCount * 2, byteCount) / 2 units; an odd last byte is dropped.
    int GetChars(const uint8_t* bytes, int byteCount, QChar* chars, int charCount) const;

    // A whole file's content: the preamble and the encoded text.
    QByteArray encodeFile(const QString& text) const;

    // Far more than any printout a controller sends; reading more would hold the window for
    // a minute.
    static constexpr qint64 MaxFileBytes = qint64(16) << 20;

    // Cut: a file with the preamble whose text does not end in the CR LF every saved line
    // ends with, or that ends inside a code unit.
    enum class LoadResult { Ok, CannotRead, NoPreamble, TooLarge, Cut };

    // Saves the lines, each ended by CR LF, in this encoding; the old file stays when any
    // write fails. False on failure.
    static bool saveToFile(const QStringList& lines, const QString& fileName, QString* reason = nullptr);
    // Whether a file must begin with the preamble. The protocol files are read from their
    // first byte when it is missing.
    enum class Preamble { Required, Optional };
    // Loads a file written by saveToFile; a file that does not begin with the preamble is
    // refused when it is required, as are one larger than MaxFileBytes and one cut short, and
    // `lines` is left as it was.
    static LoadResult loadFromFile(const QString& fileName, QStringList& lines,
                                   Preamble preamble = Preamble::Required);
    // The same on a file's content in memory.
    static LoadResult loadFromBytes(const QByteArray& content, QStringList& lines,
                                    Preamble preamble = Preamble::Required);
};
