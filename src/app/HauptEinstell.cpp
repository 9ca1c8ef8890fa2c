// The program settings: the "SecStrings" and "SecInt" sections of the settings file, read into
// the settings variables when the main window is built and written back when the program
// ends.

#include "app/Haupt.h"
#include "app/HauptPrinter.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "common/Settings.h"
#include "common/SettingsKeys.h"
#include "text/Texts.h"
#include "files/ProfileStore.h"
#include "model/GeneralData.h"
#include "platform/CodePage1252.h"
#include "platform/SettingsLocation.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

struct IntSetting {
    const char* key;
    int* variable;
    int defaultValue;
};

// Every "SecInt" key that is written back from its own variable.
const IntSetting kIntSettings[] = {
    {"VORSETZEN", &Vorsetzen, 0},
    {"KEIN_LOGO", &KeinLogo, 0},
    {"ABFRAGE_UEBER_PROG", &AbfrageUeberProg, 0},
    {"ABFRAGE_BERECHNEN", &AbfrageBerechnen, 0},
    {"AUTOUMLAUF", &AutoUmlauf, 1},
    {"DEFUMLAUF", &DefUmlauf, 120},
    {"AUTOFUELL", &AutoFuell, 1},
    {"GRPFLIESSEND", &GrpFliessend, 1},
    {"AUTOEIN", &AutoEin, 1},
    {"FPROGPLANUNG", &FProgPlanung, 0},
    {"FORT_SENDEN", &FSenden, 0},
    {"FORT_SPEICHERN", &FSpeichern, 0},
    {"FORT_FUSSGAENGER", &FPruefung, 0},
    {"FORT_PRUEFUNG_ROTGELB", &FPruefungRotGelb, 0},
    {"AUTOOEFFNEN", &AutoOeffnen, 1},
    {"ZEIGE_INFO_RECHNEN", &ZeigeInfoRechnen, 0},
    {"FORMRECHNENHOCH", &RechnenHoch, 530},
    {"VTRVERSIONVORGABE", &VTRVersionVorgabe, 1},
    {"DRUCKDEHN", &DruckDehn, 1},
    {"DRUCKWARTE", &DruckWarte, 1},
    {"DRUCKGRANFANGENDE", &DruckGrEndeAnfang, 1},
    {"DRUCKRGGELB", &DruckRGGelb, 1},
    {"DRUCKGRZEITEN", &DruckGrZeiten, 1},
    {"DRUCKKOMMENTAR", &DruckKommentar, 1},
    {"DRUCKFEIND", &DruckFeind, 1},
    {"DRUCKBERECHNUNG", &DruckBerechnung, 1},
    {"DRUCKZWIZTMATRIX", &DruckZwiZtMatrix, 1},
    {"DRUCKGRUPPENDATEN", &DruckGruppendaten, 1},
    {"DRUCKSIGNALZEITEN", &DruckSignalzeiten, 1},
    {"DRUCKEINSCHPROGS", &DruckEinschProgs, 1},
    {"DRUCKGEZAUSPROGS", &DruckGezAusProgs, 1},
    {"DRUCKSTOERAUSPROGS", &DruckStoerAusProgs, 1},
    {"DRUCKZUSATZSCHALT", &DruckZusatzSchalt, 1},
    {"DRUCKERWSCHALT", &DruckErwSchalt, 1},
    {"DRUCKUEBERWACHUNGEN", &DruckUeberwachungen, 1},
    {"DRUCKANZAHLSIGNALGEBER", &DruckAnzahlSignalgeber, 1},
    {"DRUCKSIGNALGEBERAUSSTATTUNG", &DruckSignalgeberausstattung, 1},
    {"DRUCKDRUCKINFO", &DruckDruckInfo, 1},
    {"DRUCKMAXSIGNALZEITEN", &DruckMaxSignalzeiten, 0},
    {"DRUCKDATENPFAD", &DruckDatenpfad, 1},
    {"DRUCKINFARBE", &DruckInFarbe, 1},
    {"SEITEANPASSEN", &SeiteAnpassen, 1},
    {"DRUCKERAUSWAHL", &Druckerauswahl, 1},
    {"DRUCKVORSCHAU", &DruckVorschau, 1},
    {"BEZZWSTANDARD", &BezZwStandard, 1},
    {"DRUCKABNAHMEPROTOKOLL", &DruckAbnahmeprotokoll, 0},
};

// The view settings of the plan editors: a key of each kind for each editor.
const char* const kViewKinds[5] = {"RASTER_", "MESS_", "ZEITENEIN_", "HOCH_", "BREIT_"};
const int kViewDefaults[5] = {6, 1, 1, 600, 800};
const char* const kViewEditors[5] = {"PHASEN", "EIN", "AUS1", "AUS2", "UEBERGANG"};
int* const kViewVariables[5][5] = {
    {&RasterPhasen, &ZeigeMessPhasen, &ZeitenEinPhasen, &HochPhasen, &BreitPhasen},
    {&RasterEin, &ZeigeMessEin, &ZeitenEinEin, &HochEin, &BreitEin},
    {&RasterAus1, &ZeigeMessAus1, &ZeitenEinAus1, &HochAus1, &BreitAus1},
    {&RasterAus2, &ZeigeMessAus2, &ZeitenEinAus2, &HochAus2, &BreitAus2},
    {&RasterUebergang, &ZeigeMessUebergang, &ZeitenEinUebergang, &HochUebergang, &BreitUebergang},
};

struct TextSetting {
    const char* key;
    QString* variable;
};

// The user's address: 8-bit texts with an empty default.
const TextSetting kAddress[] = {
    {"FIRMA", &SFirma},       {"STRASSE", &SStrasse}, {"PLZ", &SPLZ},
    {"ORT", &SOrt},           {"TELEFON", &STelefon}, {"FAX", &SFax},
    {"EMAIL_ADRESSE", &SEmailAdresse},
};

// The five stored data folders, each with its folder below the user-data root.
struct FolderSetting {
    const char* key;
    QString* variable;
    const char* folder;
};
const FolderSetting kFolders[] = {
    {"ST_VERZ", &DirDatenStandard, "Korvalindedaten"},
    {"QN_VERZ", &DirDatenQuin, "Quintreldaten"},
    {"EPROMFiles_VERZ", &DirEPROMFiles, "Epromfiles"},
    {"DATEN_ÖPNV", &DirDatenOEPNV, "Daten ÖPNV-Modul"},
    {"DATEN_SIMU", &DirDatenSimu, "Daten Simulation"},
};

// The user code is written as the hexadecimal bytes of its code page behind this tag, so its
// scrambled bytes survive the text file whatever their value. A value without the tag, as
// earlier stores hold it, is taken as the code itself.
const QString kCodeTag = QStringLiteral("cp1252hex:");

QString stringKey(const char* key) { return SettingsKeys::SectionMainStrings + u'/' + QString::fromUtf8(key); }
QString intKey(const QString& key) { return SettingsKeys::SectionMainIntegers + u'/' + key; }
QString intKey(const char* key) { return intKey(QString::fromUtf8(key)); }

// A hand-edited text with commas comes back from the INI reader as a list.
QString storedText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString readText(QSettings& ini, const char* key, const QString& defaultValue)
{
    const QVariant value = ini.value(stringKey(key));
    return value.isValid() ? storedText(value) : defaultValue;
}

// A value that is no whole number (a text, an empty value) counts as missing.
int readInt(QSettings& ini, const QString& key, int defaultValue)
{
    const QVariant value = ini.value(intKey(key));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int v = storedText(value).trimmed().toInt(&ok, 10);
    return ok ? v : defaultValue;
}

// Texts of 8-bit variables keep only what the code page holds.
QString ansi(const QString& text) { return CodePage1252::toUnicode(CodePage1252::fromUnicode(text)); }

QString readCode(QSettings& ini)
{
    const QString stored = readText(ini, "BENUTZERCODE", QString());
    if (!stored.startsWith(kCodeTag))
        return ansi(stored);
    const QString hex = stored.mid(kCodeTag.size());
    const bool valid = hex.size() % 2 == 0
                       && std::all_of(hex.cbegin(), hex.cend(), [](QChar c) { return isxdigit(c.unicode()); });
    if (!valid)
        return ansi(stored);
    return CodePage1252::toUnicode(QByteArray::fromHex(hex.toLatin1()));
}

QString protectedCode(const QString& code)
{
    if (code.isEmpty())
        return code;
    return kCodeTag + QString::fromLatin1(CodePage1252::fromUnicode(code).toHex());
}

} // namespace

void TFormHaupt::ReadEinstell(QSettings* ini)
{
    QSettings& s = *ini;
    ComSteu = ansi(readText(s, "COM_STEU", QStringLiteral("Keine")));
    ComPrint = ansi(readText(s, "COM_PRINT", QStringLiteral("Keine")));
    for (const FolderSetting& f : kFolders)
        *f.variable = readText(s, f.key, Default_Daten + u'/' + QString::fromUtf8(f.folder));
    ProgramSettings::setDirLogo(readText(s, "LOGO_VERZ", Application_Dir));

    const QString profil = readText(s, "PROFIL_AKT", LoadStr(3600));
    ProgramSettings::setProfilAktuell(profil == ProfileStore::StandardName ? LoadStr(3600) : profil);

    ProgramSettings::setBenutzercode(readCode(s));
    for (const TextSetting& t : kAddress)
        *t.variable = ansi(readText(s, t.key, QString()));

    for (const IntSetting& i : kIntSettings)
        *i.variable = readInt(s, QString::fromUtf8(i.key), i.defaultValue);
    for (const AllesTeilEintrag& t : kAllesTeile)
        DruckAllesTeil(t.teil) = readInt(s, QString::fromUtf8(t.key), 1);
    // The print options offer 1 to 3 only; another value would print plans without pages.
    const int anzGrpSeite = readInt(s, QStringLiteral("ANZGRPSEITE"), 3);
    ProgramSettings::setAnzGrpSeite(anzGrpSeite < 1 || anzGrpSeite > 3 ? 3 : anzGrpSeite);
    for (int e = 0; e < 5; ++e) {
        for (int k = 0; k < 5; ++k) {
            const QString key = QString::fromUtf8(kViewKinds[k]) + QString::fromUtf8(kViewEditors[e]);
            int value = readInt(s, key, kViewDefaults[k]);
            // The editors know three grid steps only; any other would scale their plans
            // to no size of the view menu.
            if (k == 0 && value != 3 && value != 6 && value != 12)
                value = kViewDefaults[k];
            *kViewVariables[e][k] = value;
        }
    }
    LATyp = readInt(s, QStringLiteral("LATYP"), -1);
    LKSLVersion = readInt(s, QStringLiteral("LKSLVERSION"), -1);
    LVTRVersion = readInt(s, QStringLiteral("LVTRVERSION"), -1);
    programPrinterChoice() = PrinterChoice::read(s);

    TSettings::getInstance()->ReadPosition(this);
}

bool TFormHaupt::WriteEinstell(QSettings* ini)
{
    QSettings& s = *ini;
    s.setValue(stringKey("COM_STEU"), ComSteu);
    s.setValue(stringKey("COM_PRINT"), ComPrint);
    if (SpeicherPfad) {
        for (const FolderSetting& f : kFolders)
            s.setValue(stringKey(f.key), *f.variable);
    }
    if (ProfilAktuell == LoadStr(3600))
        ProgramSettings::setProfilAktuell(ProfileStore::StandardName);
    s.setValue(stringKey("PROFIL_AKT"), ProfilAktuell);

    s.setValue(stringKey("BENUTZERCODE"), protectedCode(Benutzercode));
    for (const TextSetting& t : kAddress)
        s.setValue(stringKey(t.key), *t.variable);
    s.setValue(stringKey("LOGO_VERZ"), DirLogo);

    for (const IntSetting& i : kIntSettings)
        s.setValue(intKey(i.key), *i.variable);
    for (const AllesTeilEintrag& t : kAllesTeile)
        s.setValue(intKey(t.key), DruckAllesTeil(t.teil));
    s.setValue(intKey("ANZGRPSEITE"), AnzGrpSeite);
    for (int e = 0; e < 5; ++e) {
        for (int k = 0; k < 5; ++k)
            s.setValue(intKey(QString::fromUtf8(kViewKinds[k]) + QString::fromUtf8(kViewEditors[e])),
                       *kViewVariables[e][k]);
    }
    // The type and firmware of the data set in memory are the ones to start with next time.
    s.setValue(intKey("LATYP"), int(AGD.ATyp));
    s.setValue(intKey("LKSLVERSION"), int(AGD.KSLVersion));
    s.setValue(intKey("LVTRVERSION"), int(AGD.VTRVersion));
    programPrinterChoice().write(s);

    TSettings::getInstance()->WritePosition(this);

    s.sync();
    return s.status() == QSettings::NoError && SettingsLocation::prepare(s.fileName());
}
