/*
 * Copies single fields between a packed file buffer and memory, and finds a file in a folder
 * whatever the case of its name. Each primitive returns the pointer just past the file bytes it
 * handled, so calls are chained in field order. The caller's buffer must cover every field, as its
 * length is not known here. Bytes are copied in host order, which matches the little-endian files
 * only on a little-endian machine.
 */
#include "files/QuinFormat.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace QuinFormat {

namespace {

constexpr int TextBreite = 32;
constexpr char TextLaenge = char(TextBreite);

char* put(char* nach, const void* von, int n)
{
    std::memcpy(nach, von, std::size_t(n));
    return nach + n;
}

const char* load(const char* von, void* nach, int n)
{
    std::memcpy(nach, von, std::size_t(n));
    return von + n;
}

} // namespace

QString DateiPfad(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // The name acts as a case-insensitive wildcard pattern here, so the comparison below confirms
    // a real match.
    const QStringList entries = dir.entryList({name}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

char* PutLong(char* nach, const void* von) { return put(nach, von, 4); }
char* PutWord(char* nach, const void* von) { return put(nach, von, 2); }
char* PutChar(char* nach, const void* von) { return put(nach, von, 1); }

// Takes 33 bytes in the file, the length byte and 32 characters, but reads only the 32 from
// memory.
char* PutPascalString32(char* nach, const void* von)
{
    *nach = TextLaenge;
    return put(nach + 1, von, TextBreite);
}

char* PutBool(char* nach, const void* von, int Anzahl) { return put(nach, von, Anzahl); }

const char* LoadLong(const char* von, void* nach) { return load(von, nach, 4); }
const char* LoadWord(const char* von, void* nach) { return load(von, nach, 2); }
const char* LoadChar(const char* von, void* nach) { return load(von, nach, 1); }

const char* LoadPascalString32(const char* von, void* nach)
{
    // The length byte is always 32 in files of this format; the 32 characters count as they are.
    return load(von + 1, nach, TextBreite);
}

const char* LoadBool(const char* von, void* nach, int Anzahl) { return load(von, nach, Anzahl); }

} // namespace QuinFormat
