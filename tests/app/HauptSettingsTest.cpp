// The program settings in the settings file: defaults on a first start, what a restart reads
// back, values that are no numbers, the data folders written only after the folders dialog,
// the built-in profile's fixed name, and the user code's stored form.

#include "AppFixture.h"
#include "support/TempHome.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "platform/SettingsLocation.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using kvtest::MainWindowTest;

namespace {

// Gives the tests one way to reach every integer setting, so they can loop over the table. A row
// either points at a variable or has both kept and keep set; with a null variable and one of those
// missing, value() or set() would follow a null pointer.
struct IntRow {
    const char* key;
    int* variable; // null for a setting its owner keeps: read and set through the two below
    int defaultValue;
    // Read-only view of a setting that may be changed only through its owner's function.
    const int* kept = nullptr;
    void (*keep)(int) = nullptr;

    int value() const { return variable ? *variable : *kept; }
    // Const although it changes the setting: the row itself stays as it is, only what it points to
    // is written. This is what lets the table be const.
    void set(int v) const
    {
        if (variable)
            *variable = v;
        else
            keep(v);
    }
};

// The integer settings with their defaults, as the program's options list them.
const IntRow kIntRows[] = {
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
    {"RASTER_PHASEN", &RasterPhasen, 6},
    {"MESS_PHASEN", &ZeigeMessPhasen, 1},
    {"ZEITENEIN_PHASEN", &ZeitenEinPhasen, 1},
    {"HOCH_PHASEN", &HochPhasen, 600},
    {"BREIT_PHASEN", &BreitPhasen, 800},
    {"RASTER_EIN", &RasterEin, 6},
    {"MESS_EIN", &ZeigeMessEin, 1},
    {"ZEITENEIN_EIN", &ZeitenEinEin, 1},
    {"HOCH_EIN", &HochEin, 600},
    {"BREIT_EIN", &BreitEin, 800},
    {"RASTER_AUS1", &RasterAus1, 6},
    {"MESS_AUS1", &ZeigeMessAus1, 1},
    {"ZEITENEIN_AUS1", &ZeitenEinAus1, 1},
    {"HOCH_AUS1", &HochAus1, 600},
    {"BREIT_AUS1", &BreitAus1, 800},
    {"RASTER_AUS2", &RasterAus2, 6},
    {"MESS_AUS2", &ZeigeMessAus2, 1},
    {"ZEITENEIN_AUS2", &ZeitenEinAus2, 1},
    {"HOCH_AUS2", &HochAus2, 600},
    {"BREIT_AUS2", &BreitAus2, 800},
    {"RASTER_UEBERGANG", &RasterUebergang, 6},
    {"MESS_UEBERGANG", &ZeigeMessUebergang, 1},
    {"ZEITENEIN_UEBERGANG", &ZeitenEinUebergang, 1},
    {"HOCH_UEBERGANG", &HochUebergang, 600},
    {"BREIT_UEBERGANG", &BreitUebergang, 800},
    {"ANZGRPSEITE", nullptr, 3, &AnzGrpSeite, ProgramSettings::setAnzGrpSeite},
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
    // The further parts of "Alles Drucken", each on until it is taken off.
    {"DRUCKPROGRAMMFREIGABE", &DruckAllesTeil(AllesTeil::Programmfreigabe), 1},
    {"DRUCKMAXGRUEN", &DruckAllesTeil(AllesTeil::MaxGruen), 1},
    {"DRUCKAUTOUMLAUF", &DruckAllesTeil(AllesTeil::AutoUmlauf), 1},
    {"DRUCKPLANAUTOMATIK", &DruckAllesTeil(AllesTeil::Planautomatik), 1},
    {"DRUCKUEBERGANGSPROGS", &DruckAllesTeil(AllesTeil::Uebergangsprogramme), 1},
    {"DRUCKGRUENEWELLE", &DruckAllesTeil(AllesTeil::GrueneWelle), 1},
    {"DRUCKANLAGENFUNKTIONEN", &DruckAllesTeil(AllesTeil::Anlagenfunktionen), 1},
    {"DRUCKZUORDNUNGMELDER", &DruckAllesTeil(AllesTeil::ZuordnungMelder), 1},
    {"DRUCKAUTOMELDER", &DruckAllesTeil(AllesTeil::AutoMelder), 1},
    {"DRUCKVORGESPLOESCHEN", &DruckAllesTeil(AllesTeil::VorgespAnfLoeschen), 1},
    {"DRUCKVERKNUEPFTEANF", &DruckAllesTeil(AllesTeil::VerknuepfteAnf), 1},
    {"DRUCKANFUNTERDRUECKEN", &DruckAllesTeil(AllesTeil::AnfUnterdruecken), 1},
    {"DRUCKDAUERANF", &DruckAllesTeil(AllesTeil::Daueranforderungen), 1},
    {"DRUCKMAXGRUENDP1", &DruckAllesTeil(AllesTeil::MaxGruenDehnpunkt1), 1},
    {"DRUCKMAXGRUENDP2", &DruckAllesTeil(AllesTeil::MaxGruenDehnpunkt2), 1},
    {"DRUCKMELDEREINGAENGE", &DruckAllesTeil(AllesTeil::Meldereingaenge), 1},
    {"DRUCKPWECHSEL", &DruckAllesTeil(AllesTeil::ProgrammwechselStandard), 1},
    {"DRUCKPWECHSELERW", &DruckAllesTeil(AllesTeil::ProgrammwechselErweitert), 1},
    {"DRUCKDVB", &DruckAllesTeil(AllesTeil::DehnenVorzeitigBeenden), 1},
    {"DRUCKALLVOR", &DruckAllesTeil(AllesTeil::AllrotVorrang), 1},
    {"DRUCKZU12", &DruckAllesTeil(AllesTeil::ZuordnungslisteKSL12), 1},
    {"DRUCKRANGIER", &DruckAllesTeil(AllesTeil::RangierteAusgaenge), 1},
    {"DRUCKDEHNZEIT1", &DruckAllesTeil(AllesTeil::Dehnzeit1), 1},
    {"DRUCKDEHNZEIT2", &DruckAllesTeil(AllesTeil::Dehnzeit2), 1},
    {"DRUCKPOPTIONEN", &DruckAllesTeil(AllesTeil::ParameterlistenOptionen), 1},
};

// All text settings tested in bulk are plain variables, so no detour through an owner's function
// is needed here.
struct TextRow {
    const char* key;
    QString* variable;
};

const TextRow kAddressRows[] = {
    {"FIRMA", &SFirma},   {"STRASSE", &SStrasse}, {"PLZ", &SPLZ},     {"ORT", &SOrt},
    {"TELEFON", &STelefon}, {"FAX", &SFax},       {"EMAIL_ADRESSE", &SEmailAdresse},
};

// QSettings takes the part before the slash as the section of the INI file, so "SecInt/DEFUMLAUF"
// is the line DEFUMLAUF under [SecInt].
QString intKey(const char* key) { return QStringLiteral("SecInt/") + QString::fromUtf8(key); }
// The conversion from UTF-8 matters for keys such as DATEN_ÖPNV; read as Latin-1 the key would not
// match.
QString textKey(const char* key) { return QStringLiteral("SecStrings/") + QString::fromUtf8(key); }

// Writes values into the settings file as a user or an earlier run left them.
void store(const QList<QPair<QString, QString>>& values)
{
    QSettings ini(MainWindowTest::settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        ini.setValue(key, value);
    // Puts the values on disk before a main window is made, since the settings are read when it
    // starts.
    ini.sync();
}

// Reads through a QSettings object of its own, separate from the one the main window holds. A
// missing key gives an invalid QVariant, which is how a test tells "not written" from "written
// empty".
QVariant storedValue(const QString& key)
{
    QSettings ini(MainWindowTest::settingsFile(), QSettings::IniFormat);
    return ini.value(key);
}

class SettingsTest : public MainWindowTest {
protected:
    // SpeicherPfad is global and decides whether folders are written. It is cleared here and not
    // at the end of a test, because TearDown also runs after a failed ASSERT has left the test
    // early.
    void TearDown() override
    {
        SpeicherPfad = false;
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(SettingsTest, FirstStartTakesEveryDefaultAndWritesItBack)
{
    // Moves each setting away from its default first, AUTOUMLAUF from 1 to 1001 for example. A
    // setting that the start forgets to read then shows up, instead of being right by chance.
    for (const IntRow& row : kIntRows)
        row.set(row.defaultValue + 1000);
    auto main = makeMain();

    for (const IntRow& row : kIntRows)
        EXPECT_EQ(row.value(), row.defaultValue) << row.key;
    // With no file there is no last type or version, and -1 stands for that.
    EXPECT_EQ(LATyp, -1);
    EXPECT_EQ(LKSLVersion, -1);
    EXPECT_EQ(LVTRVersion, -1);
    EXPECT_EQ(ComSteu, u"Keine");
    EXPECT_EQ(ComPrint, u"Keine");
    EXPECT_EQ(DirDatenStandard, userDataRoot() + QStringLiteral("/Korvalindedaten"));
    EXPECT_EQ(DirDatenQuin, userDataRoot() + QStringLiteral("/Quintreldaten"));
    EXPECT_EQ(DirEPROMFiles, userDataRoot() + QStringLiteral("/Epromfiles"));
    EXPECT_EQ(DirDatenOEPNV, userDataRoot() + QStringLiteral("/Daten ÖPNV-Modul"));
    EXPECT_EQ(DirDatenSimu, userDataRoot() + QStringLiteral("/Daten Simulation"));
    EXPECT_EQ(DirLogo, Application_Dir) << "no logo: the default names the program folder";
    EXPECT_EQ(ProfilAktuell, LoadStr(3600));
    EXPECT_TRUE(Benutzercode.isEmpty());
    for (const TextRow& row : kAddressRows)
        EXPECT_TRUE(row.variable->isEmpty()) << row.key;

    // The type and versions are written from the data set in memory: LATyp is still -1 at this
    // point, yet 7 must arrive in the file.
    AGD.ATyp = 7;
    AGD.KSLVersion = 15;
    AGD.VTRVersion = 1;
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    for (const IntRow& row : kIntRows)
        EXPECT_EQ(storedValue(intKey(row.key)).toInt(), row.defaultValue) << row.key;
    EXPECT_EQ(storedValue(intKey("LATYP")).toInt(), 7) << "the type of the data set in memory";
    EXPECT_EQ(storedValue(intKey("LKSLVERSION")).toInt(), 15);
    EXPECT_EQ(storedValue(intKey("LVTRVERSION")).toInt(), 1);
    EXPECT_EQ(storedValue(textKey("COM_STEU")).toString(), u"Keine");
    EXPECT_EQ(storedValue(textKey("PROFIL_AKT")).toString(), u"Standard");
    EXPECT_EQ(storedValue(textKey("LOGO_VERZ")).toString(), Application_Dir);
    EXPECT_FALSE(storedValue(textKey("ST_VERZ")).isValid()) << "folders need the folders dialog's OK";
    // Masks out the owner's bits and expects nothing to be left: group and others may neither read
    // nor write the settings file.
    EXPECT_EQ(QFile(settingsFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                     | QFile::WriteOther),
              QFile::Permissions());
}

// A value to store for a row, different for each row; the grid steps take one of the three
// steps there are.
static int probe(const char* key, int defaultValue, int value)
{
    // An odd counter gives 3, an even one 12. The default of 6 is never used, so a grid step that
    // was not read back cannot pass as correct.
    if (QByteArray(key).startsWith("RASTER_"))
        return value % 2 ? 3 : 12;
    // Keeps to the accepted range of 1 to 3. The setting is the 44th row and gets the counter 45,
    // so 45 % 3 + 1 = 1 is stored. Rows added above it shift this, and a remainder of 2 would give
    // the default 3, which no longer proves that the value was read.
    if (QByteArray(key) == "ANZGRPSEITE")
        return value % 3 + 1;
    // With the counter starting at 2, DEFUMLAUF as the sixth row gets 7 and is stored as 120 + 7 =
    // 127.
    return defaultValue + value;
}

// One main window writes, a second one reads. In between the variables are overwritten, so that
// matching values come from the file and not from memory.
TEST_F(SettingsTest, ARestartReadsBackWhatWasWritten)
{
    auto main = makeMain();
    // The counter is part of the test data: the comparison after the restart starts at 2 again and
    // walks the same table, which gives the same value for each row.
    int value = 2;
    for (const IntRow& row : kIntRows)
        row.set(probe(row.key, row.defaultValue, value++));
    ComSteu = QStringLiteral("COM 3");
    ComPrint = QStringLiteral("COM 10");
    int n = 0;
    // Each address line gets its own number, so two lines swapped in the file are noticed. Umlauts
    // and the euro sign check the text encoding as well.
    for (const TextRow& row : kAddressRows)
        *row.variable = QStringLiteral("Zeile %1 äöü €").arg(++n);
    const QString stored = kvtest::tempHome() + QStringLiteral("/eigene Daten");
    QDir().mkpath(stored);
    DirDatenStandard = stored;
    // Without this flag WriteEinstell() leaves the folders out, and the changed standard folder
    // would be lost at the restart.
    SpeicherPfad = true;
    ProgramSettings::setDirLogo(kvtest::tempHome() + QStringLiteral("/logo.bmp"));
    ProgramSettings::setProfilAktuell(QStringLiteral("Baustelle Nord"));
    AGD.ATyp = 3;
    AGD.KSLVersion = 12;
    AGD.VTRVersion = 2;
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    // The first window has to be gone before the variables are spoiled and the second one starts,
    // just as when the program is ended and started again.
    main.reset();

    // -77 is neither a default nor a value that probe() hands out, so a setting that was skipped
    // while reading stands out.
    for (const IntRow& row : kIntRows)
        row.set(-77);
    for (const TextRow& row : kAddressRows)
        row.variable->clear();
    ComSteu.clear();
    // The flag is needed for writing only; the stored folder is read back without it.
    SpeicherPfad = false;
    main = makeMain();

    value = 2;
    for (const IntRow& row : kIntRows)
        EXPECT_EQ(row.value(), probe(row.key, row.defaultValue, value++)) << row.key;
    EXPECT_EQ(LATyp, 3);
    EXPECT_EQ(LKSLVersion, 12);
    EXPECT_EQ(LVTRVersion, 2);
    EXPECT_EQ(ComSteu, u"COM 3");
    EXPECT_EQ(ComPrint, u"COM 10");
    n = 0;
    for (const TextRow& row : kAddressRows)
        EXPECT_EQ(*row.variable, QStringLiteral("Zeile %1 äöü €").arg(++n)) << row.key;
    EXPECT_EQ(DirDatenStandard, stored);
    EXPECT_EQ(DirLogo, kvtest::tempHome() + QStringLiteral("/logo.bmp"));
    EXPECT_EQ(ProfilAktuell, u"Baustelle Nord");
}

// The text has to be a decimal number as a whole: "12abc" does not become 12 and "0x10" does not
// become 16, both give the default. Blanks around the number are accepted. There is no range check
// on DEFUMLAUF, so 1000 is taken as it stands.
TEST_F(SettingsTest, AValueThatIsNoNumberFallsBackToItsDefault)
{
    struct Case {
        const char* name;
        const char* key;
        QString stored;
        int* variable;
        int expected;
    };
    const Case cases[] = {
        {"text", "DEFUMLAUF", QStringLiteral("abc"), &DefUmlauf, 120},
        {"empty", "AUTOEIN", QString(), &AutoEin, 1},
        {"number with a tail", "RASTER_EIN", QStringLiteral("12abc"), &RasterEin, 6},
        {"hexadecimal", "HOCH_AUS1", QStringLiteral("0x10"), &HochAus1, 600},
        {"blanks around a number", "BREIT_AUS2", QStringLiteral(" 42 "), &BreitAus2, 42},
        {"out of range is kept", "DEFUMLAUF", QStringLiteral("1000"), &DefUmlauf, 1000},
        {"negative type", "LATYP", QStringLiteral("-1"), &LATyp, -1},
        {"type as text", "LATYP", QStringLiteral("KSL"), &LATyp, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty file each time, so the key stored next is the only one and nothing
        // from the case before plays a part.
        QFile::remove(settingsFile());
        store({{intKey(c.key), c.stored}});
        // The settings are read while the window is being made, so the value must be in the file
        // before this line. The window is gone again at the end of the round.
        auto main = makeMain();
        EXPECT_EQ(*c.variable, c.expected);
    }
}

// Unlike DEFUMLAUF, this setting is limited: 1 to 3 are taken, and the neighbours 0 and 4 as well
// as -1 give the default 3. A wrong value is replaced and not moved to the nearest limit, as 0
// shows: it becomes 3 and not 1.
TEST_F(SettingsTest, AGroupsPerPageChoiceThePrintOptionsCannotGiveFallsBackToItsDefault)
{
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"0", 3}, {"4", 3}, {"-1", 3}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        QFile::remove(settingsFile());
        store({{intKey("ANZGRPSEITE"), QString::fromLatin1(stored)}});
        auto main = makeMain();
        EXPECT_EQ(AnzGrpSeite, expected);
    }
}

// 3 and 12 are taken, others such as 0, 7, -3 and 24 become 6. Being a multiple of 3 is not
// enough, as 24 shows. The rule holds for the RASTER_ keys of the different editors, which is why
// several of them appear here.
TEST_F(SettingsTest, AGridStepOtherThanTheViewMenuOffersFallsBackToItsDefault)
{
    struct Case {
        const char* key;
        const char* stored;
        int* variable;
        int expected;
    };
    const Case cases[] = {
        {"RASTER_PHASEN", "3", &RasterPhasen, 3},   {"RASTER_PHASEN", "12", &RasterPhasen, 12},
        {"RASTER_PHASEN", "0", &RasterPhasen, 6},   {"RASTER_PHASEN", "7", &RasterPhasen, 6},
        {"RASTER_EIN", "-3", &RasterEin, 6},        {"RASTER_AUS1", "24", &RasterAus1, 6},
        {"RASTER_UEBERGANG", "12", &RasterUebergang, 12},
        {"BREIT_PHASEN", "7", &BreitPhasen, 7}, // only the grid is limited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        QFile::remove(settingsFile());
        store({{intKey(c.key), QString::fromLatin1(c.stored)}});
        auto main = makeMain();
        EXPECT_EQ(*c.variable, c.expected);
    }
}

// Goes through three states: folders read from the file, folders changed in memory with the flag
// off, and the same change with the flag on. Only the last one may reach the file.
TEST_F(SettingsTest, StoredFoldersAreWrittenOnlyAfterTheFoldersDialogWasConfirmed)
{
    const QString first = kvtest::tempHome() + QStringLiteral("/erste");
    const QString second = kvtest::tempHome() + QStringLiteral("/zweite");
    QDir().mkpath(first);
    QDir().mkpath(second);
    store({{textKey("ST_VERZ"), first}, {textKey("DATEN_ÖPNV"), first}});
    auto main = makeMain();
    EXPECT_EQ(DirDatenStandard, first);
    EXPECT_EQ(DirDatenOEPNV, first);

    // Changes memory only. WriteEinstell() still succeeds below, but the file keeps the first
    // folder for both keys.
    DirDatenStandard = second;
    DirDatenOEPNV = second;
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    EXPECT_EQ(storedValue(textKey("ST_VERZ")).toString(), first);
    EXPECT_EQ(storedValue(textKey("DATEN_ÖPNV")).toString(), first);

    SpeicherPfad = true;
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    EXPECT_EQ(storedValue(textKey("ST_VERZ")).toString(), second);
    EXPECT_EQ(storedValue(textKey("DATEN_ÖPNV")).toString(), second);
    // The flag covers the folders as a group: this one was neither stored before nor changed here,
    // and is now written with its default.
    EXPECT_EQ(storedValue(textKey("EPROMFiles_VERZ")).toString(), userDataRoot() + QStringLiteral("/Epromfiles"));
}

TEST_F(SettingsTest, TheBuiltInProfileIsShownByItsTextAndStoredAsStandard)
{
    // The text table is exchanged before the window is made, because the name shown for the
    // built-in profile is looked up when the settings are read.
    Texts::Table english = Texts::builtIn();
    english.insert(1000, QStringLiteral("en"));
    english.insert(3600, QStringLiteral("Default"));
    Texts::replace(english);

    store({{textKey("PROFIL_AKT"), QStringLiteral("Standard")}});
    auto main = makeMain();
    EXPECT_EQ(ProfilAktuell, u"Default");
    // On the way out the shown name is turned back, so the file holds "Standard" whatever the
    // language. A file written under one language can then be read under another.
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    EXPECT_EQ(storedValue(textKey("PROFIL_AKT")).toString(), u"Standard");

    // Differs from the fixed name only in its first letter. The comparison is case-sensitive, so
    // this counts as a profile of the user's own and is not translated.
    ProgramSettings::setProfilAktuell(QStringLiteral("standard"));
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    EXPECT_EQ(storedValue(textKey("PROFIL_AKT")).toString(), u"standard") << "other names stay as they are";
}

TEST_F(SettingsTest, TheUserCodeIsNeverStoredInClearTextAndSurvivesEveryByte)
{
    // A scrambled code may hold any byte of the code page, control characters included.
    const QString code = QString(QChar(0x01)) + QChar(0x7F) + QChar(0x81) + QStringLiteral("ä€\"=;");
    auto main = makeMain();
    ProgramSettings::setBenutzercode(code);
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));

    // Reads the raw bytes of the file. Going through QSettings would undo its escaping and hide
    // what really stands on the disk.
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains(code.toUtf8()));
    // Searches for the middle of the code, ä€ in UTF-8, on its own. The whole code could be missed
    // merely because the control characters or the quotation mark around it were escaped.
    EXPECT_FALSE(text.contains("\xC3\xA4\xE2\x82\xAC"));
    main.reset();
    // Empties the code in memory, so the second window can only get it from the file.
    ProgramSettings::setBenutzercode({});
    main = makeMain();
    EXPECT_EQ(Benutzercode, code);
}

// A readable code in the file is accepted as it is, and the next write replaces it with the
// protected form. The last restart checks that this form leads back to the same code.
TEST_F(SettingsTest, AUserCodeStoredPlainIsTakenAndWrittenProtectedNextTime)
{
    store({{textKey("BENUTZERCODE"), QStringLiteral("ab#Cd9")}});
    auto main = makeMain();
    EXPECT_EQ(Benutzercode, u"ab#Cd9");
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    EXPECT_NE(storedValue(textKey("BENUTZERCODE")).toString(), u"ab#Cd9");
    main.reset();
    main = makeMain();
    EXPECT_EQ(Benutzercode, u"ab#Cd9");
}

// Ω has no place in the code page and becomes a question mark, one for one, while €, ß and the
// remaining letters are kept. The loss happens on reading, as the file itself was written with the
// full text.
TEST_F(SettingsTest, EightBitTextsKeepOnlyWhatTheCodePageHolds)
{
    store({{textKey("FIRMA"), QStringLiteral("Ωmega € ß")}, {textKey("COM_STEU"), QStringLiteral("COM 1")}});
    auto main = makeMain();
    EXPECT_EQ(SFirma, u"?mega € ß");
    EXPECT_EQ(ComSteu, u"COM 1");
}

namespace {

// A settings file of 64 MB: the main window starts on the defaults at once and says so once;
// ending the program leaves the file as it was, until the user has saved settings.
TEST_F(SettingsTest, ASettingsFileFarTooLargeIsNotReadAndKeptUntilTheUserSavesSettings)
{
    const QString file = settingsFile();
    // No window has been made yet, so the folder of the settings file may not exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        // The inner block closes the file before its time is noted and before the program looks at
        // it.
        QFile big(file);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // A well-formed start with a value of its own: if the file were read in spite of its size,
        // DefUmlauf would be 77.
        const QByteArray head = "[SecInt]\r\nDEFUMLAUF=77\r\n";
        ASSERT_EQ(big.write(head), head.size());
        // Extends the file to 64 * 1024 * 1024 = 67,108,864 bytes without writing them one by one.
        ASSERT_TRUE(big.resize(qint64(64) << 20));
    }
    const QDateTime written = QFileInfo(file).lastModified();
    // -1 is neither the default 120 nor the file's 77, so the check below shows which of the two
    // was taken.
    DefUmlauf = -1;
    {
        kvtest::ScriptedMessageBoxes boxes;
        // The message has to name the file, so the user can find it. The script must be set up
        // before the window is made, because the message appears during the start.
        boxes.expectContaining(file, MsgBoxAnswer::Ok);
        auto main = makeMain();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(DefUmlauf, 120) << "the default, not the file's 77";
        // Ending the program normally writes the settings. Here it must not, as the defaults in
        // memory would replace a file that was never read.
        main->BevorBeenden();
    }
    EXPECT_EQ(QFileInfo(file).size(), qint64(64) << 20);
    // Size alone would not reveal a rewrite of the same length, so the time of the last change is
    // compared too.
    EXPECT_EQ(QFileInfo(file).lastModified(), written);

    // A second main window of the same run is not told again; once the user has saved
    // settings, ending the program writes a settings file of its own size.
    auto main = makeMain();
    DefUmlauf = 95;
    // Lifts the hold on the file. Without this call BevorBeenden() would leave the large file
    // alone, as it did above.
    SettingsLocation::userSavedSettings();
    main->BevorBeenden();
    // 64 << 10 is 65,536 bytes, a thousandth of the old size: the file was replaced and not just
    // changed at its beginning.
    EXPECT_LT(QFileInfo(file).size(), qint64(64) << 10);
    EXPECT_EQ(storedValue(intKey("DEFUMLAUF")).toInt(), 95);
}

} // namespace
