/*
 * Gives tests a main window whose editors and commands are entered in the registry, and reports
 * which tree nodes are disabled by the names of the TFormHaupt members that hold their positions.
 * SetUp resets two global flags and then fills the registry; TearDown takes the commands out and
 * resets the flags before the base fixture ends. In between, a test changes the open state of keys
 * and reads the tree through disabledNodes, which asks memberOf for each name.
 */
#include "StatusFixture.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "common/FormHooks.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace EO = EditorOpeners;

namespace kvtest {

namespace {

// One table serves both adding and removing, so a command added in registerEverything is also
// taken out in TearDown. It holds addresses, not copies, of the key strings.
const QString* const kCommands[] = {&EO::SpeedButtonSenden, &EO::SpeedButtonEmpfangen,  &EO::SpeedButtonAus,
                                    &EO::MNeuesProgramm,    &EO::MDatenLaden,           &EO::MDatenSpeichern,
                                    &EO::MDatenSpeichernUnter, &EO::MMorvanedatenerstellen, &EO::MEmailVersenden};

// Every node member with its name, for readable failures.
#define KV_NODE(m) {&TFormHaupt::m, #m}
// Each row pairs a pointer to member with its spelling: KV_NODE(iTNDrucken) becomes
// {&TFormHaupt::iTNDrucken, "iTNDrucken"}. No position is stored here; it is read from the live
// main window at lookup, so the order of the rows need not follow the tree.
const struct {
    int TFormHaupt::*member;
    const char* name;
} kNodes[] = {
    KV_NODE(iTNMenueauswahl), KV_NODE(iTNEinstellungen), KV_NODE(iTNAllgemein), KV_NODE(iTNEinstellStamm),
    KV_NODE(iTNDrucken), KV_NODE(iTNDatenablage), KV_NODE(iTNBenutzerdaten), KV_NODE(iTNEinstellSimu),
    KV_NODE(iTNSteuerung), KV_NODE(iTNNotsteuerung), KV_NODE(iTNDatensenden), KV_NODE(iTNDatenauslesen),
    KV_NODE(iTNParameteronline), KV_NODE(iTNParameterGrünzeit), KV_NODE(iTNParameterGrüneWelle),
    KV_NODE(iTNParameterSchaltzeiten), KV_NODE(iTNAusgänge), KV_NODE(iTNÜberwachungenSchalten),
    KV_NODE(iTNDatumUhrzeit), KV_NODE(iTNAusgängetesten), KV_NODE(iTNLeistungskarten), KV_NODE(iTNFlashLoeschen),
    KV_NODE(iTNMasterSlave),
    KV_NODE(iTNGrunddaten), KV_NODE(iTNProgrammkommentar), KV_NODE(iTNAllgemeineDaten),
    KV_NODE(iTNSignalgruppenStammdaten), KV_NODE(iTNSignalgeberausstattung), KV_NODE(iTNGruenBlinken),
    KV_NODE(iTNMaxGruenzeiten), KV_NODE(iTNProgrammfreigaben), KV_NODE(iTNStandardProgFrei),
    KV_NODE(iTNErwProgFrei), KV_NODE(iTNZwangsumlauf), KV_NODE(iTNAktiveGruppen), KV_NODE(iTNLageplan),
    KV_NODE(iTNZwischenzeiten), KV_NODE(iTNVerriegelungsmatrix), KV_NODE(iTNZwischenzeitenberechnen),
    KV_NODE(iTNZwischenzeitmatrix), KV_NODE(iTNProgrammerstellung), KV_NODE(iTNAutoUmlauf),
    KV_NODE(iTNSignalzeitenplanautomatik), KV_NODE(iTNSignalzeiten), KV_NODE(iTNEinschaltprogramme),
    KV_NODE(iTNGezAusschaltprogramme), KV_NODE(iTNStörAusschaltprogramme),
    KV_NODE(iTNZuordnungUebergangsprogramme), KV_NODE(iTNUebergangsprogramme), KV_NODE(iTNPhasenübergänge),
    KV_NODE(iTNPhasenlogik), KV_NODE(iTNSondermasken), KV_NODE(iTNSondermaskenMeldereingaenge),
    KV_NODE(iTNZuordnungMelder), KV_NODE(iTNAutomatischeMelder), KV_NODE(iTNVorgespAnfLoeschen),
    KV_NODE(iTNVerknuepfteAnforderungenBeiGruenLoeschen), KV_NODE(iTNAnforderungenUnterdruecken),
    KV_NODE(iTNDaueranforderungenSetzen), KV_NODE(iTNMaxGruenShaltenDehnpunkt1),
    KV_NODE(iTNMaxGruenShaltenDehnpunkt2), KV_NODE(iTNMeldereingaengeSetzen),
    KV_NODE(iTNProgrammwechselAufAnforderungKnoten), KV_NODE(iTNProgrammwechselAufAnforderung),
    KV_NODE(iTNProgrammwechselAufAnforderungVTR), KV_NODE(iTHSonderProgWechselErweitert),
    KV_NODE(iTNVorrangschaltungen), KV_NODE(iTNDehnungvorzeitigbeenden), KV_NODE(iTNAllrotVorrang),
    KV_NODE(iTNAusgaengeverwalten), KV_NODE(iTNGruppenzuordnungsliste), KV_NODE(iTNParameterlisten),
    KV_NODE(iTNParameterlistenBezeichnungen), KV_NODE(iTNParameterlistenDehnzeit1),
    KV_NODE(iTNParameterlistenDehnzeit2), KV_NODE(iTNParameterlistenOptionen), KV_NODE(iTNSignalgeberVTR),
    KV_NODE(iTNRotlampenUeberwachung), KV_NODE(iTNSignalsicherung), KV_NODE(iTNFunkuhrGrüneWelle),
    KV_NODE(iTNSynEingänge), KV_NODE(iTNFunkuhrParameter), KV_NODE(iTNFunkuhrProtokoll),
    KV_NODE(iTNProgrammschaltpunkte), KV_NODE(iTNWochenautomatik), KV_NODE(iTNWochenautomatikErweitert),
    KV_NODE(iTNTageWochen), KV_NODE(iTNFeierTage), KV_NODE(iTNSonderschaltpunkte), KV_NODE(iTNAnlagenfunktionen),
    KV_NODE(iTNSimulation), KV_NODE(iTNMitschreiben), KV_NODE(iTNDruckist), KV_NODE(iTNDruckistAuswerten),
    KV_NODE(iTNDruckdatenAnzeigen), KV_NODE(iTNSignalsicherungKnoten), KV_NODE(iTNSignalsicherungPruefen),
    KV_NODE(iTNSignalsicherungAuswerten),
};
#undef KV_NODE

} // namespace

void StatusTest::SetUp()
{
    // The base comes first because registerEverything walks the menu of main, which has to exist
    // by then.
    OpenerTest::SetUp();
    NoComPrint = false;
    IOAktiv = false;
    registerEverything();
}

void StatusTest::TearDown()
{
    // The registry is not part of the test object, so the commands would otherwise remain for the
    // next test.
    for (const QString* key : kCommands)
        EO::remove(*key);
    NoComPrint = false;
    IOAktiv = false;
    OpenerTest::TearDown();
}

// Both set the key's state in the registry directly through setOpen, without going through
// EO::open.
void StatusTest::open(const QString& key) { EO::setOpen(key, true); }
void StatusTest::close(const QString& key) { EO::setOpen(key, false); }

void StatusTest::registerEverything()
{
    // The object name of a menu entry doubles as its registry key; entries without one, as
    // separators usually are, have nothing to register.
    for (QAction* entry : main->FensterMenu->actions()) {
        if (!entry->objectName().isEmpty())
            registerEditor(entry->objectName());
    }
    // These keys are registered by name, whether or not the menu walk above comes across them.
    for (const QString* key : {&EO::FParameterlistenBezeichnungen, &EO::FParameterlistenDehnzeit1,
                               &EO::FParameterlistenDehnzeit2, &EO::FParameterlistenOptionen, &EO::MOEPNV,
                               &EO::FEinzelDr, &EO::FTools})
        registerEditor(*key);
    // The empty action makes the command present in the registry while running it does nothing.
    for (const QString* key : kCommands)
        EO::addCommand(*key, [] {});
    // Both hooks report success without opening anything.
    FormHooks::install(FormHooks::Hook::OpenUeberw, [] { return true; });
    FormHooks::install(FormHooks::Hook::OpenUeberwKSL48, [] { return true; });
}

QString StatusTest::memberOf(int index) const
{
    for (const auto& n : kNodes) {
        // The smart pointer offers no ->* of its own, hence get(). If two members held the same
        // position, the earlier row would give the name.
        if (main.get()->*n.member == index)
            return QString::fromUtf8(n.name);
    }
    return {};
}

QStringList StatusTest::disabledNodes() const
{
    QStringList names;
    int index = 0;
    // The iterator visits a parent before its children, and the counter follows it: a first
    // top-level node with two children takes 0, 1 and 2, the next top-level node 3. The index has
    // to advance for enabled nodes too, or later names would be wrong.
    for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it, ++index) {
        if ((*it)->isDisabled())
            names << memberOf(index);
    }
    return names;
}

} // namespace kvtest
