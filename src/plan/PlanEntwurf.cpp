/*
 * Loads and saves program records as raw memory images. Both loading routes, from a file and from
 * bytes in memory, meet in nimm, which tests the length and then the values before it touches the
 * caller's programs. Saving goes through schreibe, whose QSaveFile leaves the old file in place
 * until the new content is committed.
 */
#include "plan/PlanEntwurf.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <vector>

namespace PlanEntwurf {

namespace {

Laden nimm(const QByteArray& bytes, PD_TYP* programs, int count, int firstSlot)
{
    const qint64 size = qint64(sizeof(PD_TYP)) * count;
    // With sizeof(PD_TYP) at 8272, twelve programs need exactly 99264 bytes. The test also keeps
    // both memcpy calls inside their buffers.
    if (bytes.size() != size)
        return Laden::Abgelehnt;
    std::vector<PD_TYP> gelesen(static_cast<size_t>(count));
    std::memcpy(static_cast<void*>(gelesen.data()), bytes.constData(), size_t(size));
    for (int i = 0; i < count; ++i) {
        // CheckPD returns true for a bad record. It runs on the copy, so a bad twelfth program
        // leaves the caller's first eleven unchanged too.
        if (CheckPD(gelesen[size_t(i)], firstSlot + i))
            return Laden::Beschaedigt;
    }
    std::memcpy(programs, gelesen.data(), size_t(size));
    return Laden::Geladen;
}

Laden lies(const QString& file, PD_TYP* programs, int count, int firstSlot)
{
    QByteArray bytes;
    if (!WholeFile::read(file, qint64(sizeof(PD_TYP)) * count, bytes))
        return Laden::Abgelehnt;
    return nimm(bytes, programs, count, firstSlot);
}

bool schreibe(const QString& file, const void* data, qint64 size)
{
    QSaveFile f(file);
    return f.open(QIODevice::WriteOnly)
           && WholeFile::commit(f, QByteArray(static_cast<const char*>(data), qsizetype(size)));
}

} // namespace

Laden EntwurfLaden(const QString& file, PD_TYP (&programs)[12])
{
    return lies(file, programs, 12, 0);
}

Laden FensterLaden(const QString& file, PD_TYP& program, int slot)
{
    return lies(file, &program, 1, slot);
}

Laden EntwurfAusBytes(const QByteArray& bytes, PD_TYP (&programs)[12])
{
    return nimm(bytes, programs, 12, 0);
}

Laden FensterAusBytes(const QByteArray& bytes, PD_TYP& program, int slot)
{
    return nimm(bytes, &program, 1, slot);
}

bool EntwurfSpeichern(const QString& file, const PD_TYP (&programs)[12])
{
    return schreibe(file, programs, EntwurfGroesse);
}

bool FensterSpeichern(const QString& file, const PD_TYP& program)
{
    return schreibe(file, &program, FensterGroesse);
}

} // namespace PlanEntwurf
