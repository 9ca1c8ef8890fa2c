/*
 * Keeps named sets of six group records as raw byte values in one section of the INI settings
 * file. Lookups open the file by its path after checking that it is there, while storing and
 * deleting go through SettingsLocation::open and end in a commit that reports whether the data
 * reached the disk. A name is percent-encoded on the way in and decoded when listed. Loading the
 * current profile picks between the built-in values and a stored set and fills the global
 * VORSTAMM.
 */
#include "files/ProfileStore.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <cstring>

namespace {

const QString kSection = QStringLiteral("Profile");

// The settings file treats "/" and "\" in a key as separators; a profile name keeps its
// characters by being stored percent-encoded.
QString keyOf(const QString& name)
{
    // For example "A/B" becomes "Profile/A%2FB", one key directly in the section; unencoded it
    // would open a subgroup that names() does not list.
    return kSection + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString nameOf(const QString& key) { return QUrl::fromPercentEncoding(key.toLatin1()); }

bool settingsFileExists() { return QFileInfo(SettingsLocation::storePath()).isFile(); }

// Writes and keeps the file owner-only; false when it did not reach the disk.
bool commit(QSettings& store)
{
    store.sync();
    return store.status() == QSettings::NoError && SettingsLocation::prepare(store.fileName());
}

VORSTAMM_TYP record(int32_t rg, int32_t ge, int32_t minGr, float rv, bool kmhRv, float lang,
                    int32_t tue, float ev, bool kmhEv)
{
    VORSTAMM_TYP v;
    std::memset(&v, 0, sizeof v);
    v.RG = rg;
    v.Ge = ge;
    v.MinGr = minGr;
    v.Rv = rv;
    v.DimkmhRv = kmhRv ? 1 : 0;
    v.FLang = lang;
    v.Tue = tue;
    v.Ev = ev;
    v.DimkmhEv = kmhEv ? 1 : 0;
    return v;
}

} // namespace

namespace ProfileStore {

bool exists()
{
    if (!settingsFileExists())
        return false;
    QSettings store(SettingsLocation::storePath(), QSettings::IniFormat);
    // A group shows up only while it holds a key, so deleting the last profile makes this false
    // again.
    return store.childGroups().contains(kSection);
}

QStringList names()
{
    if (!exists())
        return {};
    QSettings store(SettingsLocation::storePath(), QSettings::IniFormat);
    store.beginGroup(kSection);
    QStringList result;
    for (const QString& key : store.childKeys())
        result << nameOf(key);
    return result;
}

bool read(const QString& name, VORSTAMM_TYP (&records)[6])
{
    if (!exists())
        return false;
    QSettings store(SettingsLocation::storePath(), QSettings::IniFormat);
    const QVariant value = store.value(keyOf(name));
    // Checked before converting, since toByteArray would also accept a plain text value.
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != qsizetype(sizeof records))
        return false;
    std::memcpy(records, bytes.constData(), sizeof records);
    return true;
}

bool write(const QString& name, const VORSTAMM_TYP (&records)[6])
{
    // Only the file is required here, not the section, because the first stored profile creates
    // it.
    if (!settingsFileExists())
        return false;
    VORSTAMM_TYP copy[6];
    std::memcpy(copy, records, sizeof copy);
    for (VORSTAMM_TYP& v : copy) {
        std::memset(v.pad21, 0, sizeof v.pad21);
        std::memset(v.pad33, 0, sizeof v.pad33);
    }
    auto store = SettingsLocation::open();
    store->setValue(keyOf(name), QByteArray(reinterpret_cast<const char*>(copy), sizeof copy));
    return commit(*store);
}

bool remove(const QString& name)
{
    if (!exists())
        return false;
    auto store = SettingsLocation::open();
    const QString key = keyOf(name);
    // QSettings removes an unknown key without complaint, so its absence has to be found
    // beforehand.
    if (!store->contains(key))
        return false;
    store->remove(key);
    return commit(*store);
}

void SetDefault(VORSTAMM_TYP (&records)[6])
{
    records[VorstammKfz] = record(1, 4, 10, 30.0f, true, 6.0f, 4, 40.0f, true);
    records[VorstammFussgaenger] = record(0, 0, 8, 4.32f, false, 0.0f, 0, 5.4f, false);
    records[VorstammStrassenbahn] = record(0, 0, 10, 30.0f, true, 15.0f, 5, 20.0f, true);
    records[VorstammGruenpfeil] = record(0, 0, 10, 30.0f, true, 6.0f, 4, 40.0f, true);
    records[VorstammRadfahrer] = record(1, 4, 10, 14.4f, false, 6.0f, 1, 18.0f, false);
    records[VorstammHilfssignal] = record(0, 0, 0, 0.0f, false, 0.0f, 0, 0.0f, false);
}

void LadeProfil()
{
    if (!exists()) {
        ProgramSettings::setProfilAktuell(LoadStr(3600));
        SetDefault(VORSTAMM);
        return;
    }
    // The built-in name is compared first, so a stored entry of that name is never read here.
    if (ProfilAktuell == LoadStr(3600))
        SetDefault(VORSTAMM);
    else
        read(ProfilAktuell, VORSTAMM);
}

} // namespace ProfileStore
