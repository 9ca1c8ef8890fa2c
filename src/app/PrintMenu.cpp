// The print menu's entries, in their order, with their names and captions.

#include "app/PrintMenu.h"

#include "app/MenuEntry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Fills the bar with one tree of menus, from top to bottom in the order the user sees it, and
// stores a pointer to each named item in the struct's members. The top menu is created first, and
// each submenu is handed to the helpers as the parent of what follows, so a parent's pointer must
// be set before its children are built. The two local helpers cover the repeated shapes: a named
// submenu and a family of twelve programs with its closing entry. Qt's parent ownership keeps the
// objects alive, so the members only refer to them and must not outlive or delete them.
QMenu* submenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* m = parent->addMenu(caption);
    // The name goes in as Latin-1, so names must stay plain ASCII, while captions may hold
    // umlauts.
    m->setObjectName(QLatin1String(name));
    // A submenu is two objects in Qt: the menu and the action that shows it in its parent. Both
    // get the same name, so a lookup by name works for either type. Hiding or disabling the
    // submenu in its parent goes through this action.
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// "Programm 1" .. "Programm 12", a separator and "Alle freigegebenen". The entries are named
// <prefix><n><suffix>.
QAction* programEntries(QMenu* menu, std::array<QAction*, 12>& items, const QString& prefix,
                        const QString& suffix, const char* allName)
{
    // Programs count from 1 and the array from 0, so program 1 lands in items[0] and program 12 in
    // items[11]. The bound must match the array's fixed size of 12.
    for (int n = 1; n <= 12; ++n) {
        QAction* a = menu->addAction(QStringLiteral("Programm %1").arg(n));
        // The number sits between prefix and suffix: "D", 3 and "Aus1" give "D3Aus1", while the
        // prefix "DGrv" with 12 gives "DGrv12". Code that finds entries by name depends on this
        // pattern.
        a->setObjectName(prefix + QString::number(n) + suffix);
        // These entries are made with addAction directly, not through menuEntry, so the disabled
        // start state has to be set here.
        a->setEnabled(false);
        items[size_t(n - 1)] = a;
    }
    menu->addSeparator();
    // The closing entry is returned rather than stored in items, which keeps the array index equal
    // to the program number minus one.
    return menuEntry(menu, allName, QStringLiteral("Alle freigegebenen"));
}

} // namespace

// Needs a valid bar and is meant to run once per struct: a second call would add another menu to
// the bar and redirect every member to the new entries, leaving the first set on screen without a
// pointer to it. Connections and enable states rely on these members, so they can only follow this
// call.
void TPrintMenu::build(QMenuBar* bar)
{
    DruckenMenu = bar->addMenu(QStringLiteral("Drucken"));
    DruckenMenu->setObjectName(QStringLiteral("DruckenMenu"));
    // Every printout and print request comes with the print dispatch, which also sets the
    // enable states and the per-program visibility; until then the entries are disabled.
    QMenu* pc = DruckAusPC = submenu(DruckenMenu, "DruckAusPC", QStringLiteral("PC-Daten"));
    DKommentar = menuEntry(pc, "DKommentar", QStringLiteral("Programmkommentar"));
    DLageplan = menuEntry(pc, "DLageplan", QStringLiteral("Lageplan"));
    DProgrammfreigabe = menuEntry(pc, "DProgrammfreigabe", QStringLiteral("Programmfreigabe"));
    DAktiveGruppen = menuEntry(pc, "DAktiveGruppen", QStringLiteral("Aktive Gruppen"));
    DGruppendaten = submenu(pc, "DGruppendaten", QStringLiteral("Gruppendaten"));
    DGrpDatAlle = programEntries(DGruppendaten, DGrpDatItems, QStringLiteral("DGrpDat"), {}, "DGrpDatAlle");
    DGruenBlinken = menuEntry(pc, "DGruenBlinken", QStringLiteral("Grün Blinken"));
    DMaxGrn = menuEntry(pc, "DMaxGrn", QStringLiteral("Max. Grünzeitentabelle"));
    pc->addSeparator();
    // This submenu and the single entry DGrnverriegelungen2 below carry the same caption; only the
    // name and the member tell them apart. The submenu prints by program, the other has no program
    // choice. The intergreen matrix further down is built as the same kind of pair.
    DGrnverriegelungen1 = submenu(pc, "DGrnverriegelungen1", QStringLiteral("Verriegelungsmatrix"));
    DGrvAlle = programEntries(DGrnverriegelungen1, DGrvItems, QStringLiteral("DGrv"), {}, "DGrvAlle");
    DGrnverriegelungen2 = menuEntry(pc, "DGrnverriegelungen2", QStringLiteral("Verriegelungsmatrix"));
    DBerechnung = menuEntry(pc, "DBerechnung", QStringLiteral("Zwischenzeitberechnung"));
    DZwischenzeiten1 = submenu(pc, "DZwischenzeiten1", QStringLiteral("Zwischenzeitmatrix"));
    DZwiAlle = programEntries(DZwischenzeiten1, DZwiItems, QStringLiteral("DZwi"), {}, "DZwiAlle");
    DZwischenzeiten2 = menuEntry(pc, "DZwischenzeiten2", QStringLiteral("Zwischenzeitmatrix"));
    pc->addSeparator();
    DAutoUmlauf = menuEntry(pc, "DAutoUmlauf", QStringLiteral("Umlaufzeit automatisch ermitteln"));
    DPlanauto = submenu(pc, "DPlanauto", QStringLiteral("Signalzeitenplanautomatik"));
    DPlanautoAlle = programEntries(DPlanauto, DPlanautoItems, QStringLiteral("DPlanauto"), {}, "DPlanautoAlle");
    DSignalzeiten = submenu(pc, "DSignalzeiten", QStringLiteral("Signalzeitenpläne"));
    // The three plan families hang under DSignalzeiten, not directly under pc, so each program
    // entry here is two submenus below "PC-Daten".
    MinSignal = submenu(DSignalzeiten, "MinSignal", QStringLiteral("Min. Signalzeitenplan"));
    DMinAlle = programEntries(MinSignal, DMinItems, QStringLiteral("DMin"), {}, "DMinAlle");
    MaxSignal = submenu(DSignalzeiten, "MaxSignal", QStringLiteral("Max. Signalzeitenplan"));
    DMaxAlle = programEntries(MaxSignal, DMaxItems, QStringLiteral("DMax"), {}, "DMaxAlle");
    BeideSignal = submenu(DSignalzeiten, "BeideSignal", QStringLiteral("Beide"));
    DBeideAlle = programEntries(BeideSignal, DBeideItems, QStringLiteral("DBeide"), {}, "DBeideAlle");
    DSignalzeiten->addSeparator();
    IndMaxSignal = menuEntry(DSignalzeiten, "IndMaxSignal", QStringLiteral("Individuelle Max. Signalzeitenpläne erstellen"));
    DSchaltpunkteDB = menuEntry(pc, "DSchaltpunkteDB", QStringLiteral("Schaltpunkte Dunkel / Blinken"));
    Einschaltprogramme1 = submenu(pc, "Einschaltprogramme1", QStringLiteral("Einschaltprogramme"));
    DEinAlle = programEntries(Einschaltprogramme1, DEinItems, QStringLiteral("DEin"), {}, "DEinAlle");
    DrAusGez = submenu(pc, "DrAusGez", QStringLiteral("Gezielte Ausschaltprogramme"));
    // Both switch-off families share the prefix "D" and differ only in the suffix, so program 5 is
    // "D5Aus1" here and "D5Aus2" in the next family. Swapping the suffixes would still build but
    // would give each array the other family's names.
    DAus1Alle = programEntries(DrAusGez, DAus1Items, QStringLiteral("D"), QStringLiteral("Aus1"), "DAus1Alle");
    DrAusSt = submenu(pc, "DrAusSt", QStringLiteral("Ausschaltprogramme bei Störung"));
    DAus2Alle = programEntries(DrAusSt, DAus2Items, QStringLiteral("D"), QStringLiteral("Aus2"), "DAus2Alle");
    DUebergangsprogramme = submenu(pc, "DUebergangsprogramme", QStringLiteral("Übergangsprogramme"));
    // Written out instead of calling programEntries because that helper fixes the captions to
    // "Programm n" and "Alle freigegebenen". The index rule is the same: "DUeberProg12" is element
    // 11.
    for (int n = 1; n <= 12; ++n) {
        QAction* a = DUebergangsprogramme->addAction(QStringLiteral("Übergangsprogramm %1").arg(n));
        a->setObjectName(QStringLiteral("DUeberProg%1").arg(n));
        a->setEnabled(false);
        DUeberProgItems[size_t(n - 1)] = a;
    }
    DUebergangsprogramme->addSeparator();
    DUeberProgAlle = menuEntry(DUebergangsprogramme, "DUeberProgAlle", QStringLiteral("Alle Übergangsprogramme"));
    DUeberZuordnung = menuEntry(pc, "DUeberZuordnung", QStringLiteral("Zuordnung Übergangsprogramme"));
    pc->addSeparator();
    DSignalgeber = menuEntry(pc, "DSignalgeber", QStringLiteral("Anzahl Signalgeber VTR8xxx"));
    DSignalgeberausstattung = menuEntry(pc, "DSignalgeberausstattung", QStringLiteral("Signalgeberausstattung"));
    DSignalsicherung = menuEntry(pc, "DSignalsicherung", QStringLiteral("Signalsicherung"));
    DGrueneWelle = menuEntry(pc, "DGrueneWelle", QStringLiteral("Funkuhr / Grüne Welle"));
    DErwSchalt = menuEntry(pc, "DErwSchalt", QStringLiteral("Wochenautomatik DCF Uhr"));
    DAnlagenfunktionen = menuEntry(pc, "DAnlagenfunktionen", QStringLiteral("Anlagenfunktionen"));
    DSondermasken = submenu(pc, "DSondermasken", QStringLiteral("Sondermasken"));
    DSFMeldereingaenge = submenu(DSondermasken, "DSFMeldereingaenge", QStringLiteral("Funktionen Meldereingänge"));
    // The deepest branch of the menu: the program entries sit below this submenu,
    // DSFMeldereingaenge, DSondermasken and "PC-Daten".
    DZuordnungAnfEin = submenu(DSFMeldereingaenge, "DZuordnungAnfEin", QStringLiteral("Zuordnung Meldereingänge"));
    DZuAnfAlle = programEntries(DZuordnungAnfEin, DZuAnfItems, QStringLiteral("DZuAnf"), {}, "DZuAnfAlle");
    DAutoMeldervorsp = menuEntry(DSFMeldereingaenge, "DAutoMeldervorsp", QStringLiteral("Automatische Meldervorspeicherung"));
    DVorgespLoeschen =
        menuEntry(DSFMeldereingaenge, "DVorgespLoeschen", QStringLiteral("Vorgespeicherte Anforderungen löschen"));
    DSFVerknuepfteAnfBeiGruenLoeschen = menuEntry(DSFMeldereingaenge, "DSFVerknuepfteAnfBeiGruenLoeschen",
                                              QStringLiteral("Verknüpfte Anforderungen bei Grün löschen"));
    DSFAnforderungenUnterdruecken =
        menuEntry(DSFMeldereingaenge, "DSFAnforderungenUnterdruecken", QStringLiteral("Anforderungen unterdrücken"));
    DSFDaueranforderungensetzen =
        menuEntry(DSFMeldereingaenge, "DSFDaueranforderungensetzen", QStringLiteral("Daueranforderungen setzen"));
    DSFMaxGruenschaltenDehnpunkt1 =
        menuEntry(DSFMeldereingaenge, "DSFMaxGruenschaltenDehnpunkt1", QStringLiteral("Max Grün schalten Dehnpunkt 1"));
    DSFMaxGruenschaltenDehnpunkt2 =
        menuEntry(DSFMeldereingaenge, "DSFMaxGruenschaltenDehnpunkt2", QStringLiteral("Max Grün schalten Dehnpunkt 2"));
    DSFMeldereingaengesetzen =
        menuEntry(DSFMeldereingaenge, "DSFMeldereingaengesetzen", QStringLiteral("Meldereingänge setzen"));
    DSProgrammwechsel = submenu(DSondermasken, "DSProgrammwechsel", QStringLiteral("Programmwechsel auf Anforderung"));
    DrPWechselAnf = menuEntry(DSProgrammwechsel, "DrPWechselAnf", QStringLiteral("Standard"));
    DSVPWechselErweitert = menuEntry(DSProgrammwechsel, "DSVPWechselErweitert", QStringLiteral("Erweitert"));
    DSVorrang = submenu(DSondermasken, "DSVorrang", QStringLiteral("Vorrangschaltungen"));
    DruckDVB = menuEntry(DSVorrang, "DruckDVB", QStringLiteral("Dehnen vorzeitig beenden"));
    DruckAllVor = menuEntry(DSVorrang, "DruckAllVor", QStringLiteral("Allrot / Vorrangschaltung"));
    DrZu12 = menuEntry(DSondermasken, "DrZu12", QStringLiteral("Signalgruppen Zuordnungsliste KSL 12"));
    DRangier = menuEntry(DSondermasken, "DRangier", QStringLiteral("Rangierte Ausgänge"));
    DParameterlisten = submenu(pc, "DParameterlisten", QStringLiteral("Parameterlisten"));
    DPDehnzeit1 = menuEntry(DParameterlisten, "DPDehnzeit1", QStringLiteral("Dehnzeit 1"));
    DPDehnzeit2 = menuEntry(DParameterlisten, "DPDehnzeit2", QStringLiteral("Dehnzeit 2"));
    DPOptionen = menuEntry(DParameterlisten, "DPOptionen", QStringLiteral("Optionen"));
    // Unlike the other separators this one is kept and named, so it can be shown or hidden
    // together with the entry below it; otherwise a stray line could remain at the menu's end.
    DAbnahmeprotokollLinie = pc->addSeparator();
    DAbnahmeprotokollLinie->setObjectName(QStringLiteral("DAbnahmeprotokollLinie"));
    DAbnahmeprotokoll = menuEntry(pc, "DAbnahmeprotokoll", QStringLiteral("Abnahmeprotokoll"));

    DAllesDrucken = submenu(DruckenMenu, "DAllesDrucken", QStringLiteral("Alles Drucken"));
    // The name DAllesDrucken already belongs to the submenu and its action, so the entry that
    // starts the job needs a name of its own.
    DAllesDruckenStart = menuEntry(DAllesDrucken, "DAllesDruckenStart", QStringLiteral("Drucken"));
    DKonfig = menuEntry(DAllesDrucken, "DKonfig", QStringLiteral("Konfigurieren"));
    DFehlerliste = menuEntry(DruckenMenu, "DFehlerliste", QStringLiteral("Aktuelle Fehlerliste"));
    DruckenMenu->addSeparator();

    // The local st is only a short name for DruckSteuer; both point to the same menu.
    QMenu* st = DruckSteuer = submenu(DruckenMenu, "DruckSteuer", QStringLiteral("Aus Steuerung"));
    Einzelausdruck = menuEntry(st, "Einzelausdruck", QStringLiteral("Einzelausdruck"));
    DruckSollSt = menuEntry(st, "DruckSollSt", QStringLiteral("Druck Soll"));
    DruckStSeiten = menuEntry(st, "DruckStSeiten", QStringLiteral("Druck Störbericht"));
    DruckPWSeiten = menuEntry(st, "DruckPWSeiten", QStringLiteral("Druck Programmwechselspeicher"));
    // On and off are separate entries rather than one checkable entry, here and in the two
    // line-by-line pairs below, so each pair needs its enable states set on both.
    DruckIsteinSt = menuEntry(st, "DruckIsteinSt", QStringLiteral("Druck Ist Ein"));
    DruckIstausSt = menuEntry(st, "DruckIstausSt", QStringLiteral("Druck Ist Aus"));
    DruckStZeilein = menuEntry(st, "DruckStZeilein", QStringLiteral("Druck Störbericht zeilenweise Ein"));
    DruckStZeilaus = menuEntry(st, "DruckStZeilaus", QStringLiteral("Druck Störbericht zeilenweise Aus"));
    DruckPWZeilein = menuEntry(st, "DruckPWZeilein", QStringLiteral("Druck Programmwechsel zeilenweise Ein"));
    DruckPWZeilaus = menuEntry(st, "DruckPWZeilaus", QStringLiteral("Druck Programmwechsel zeilenweise Aus"));
    DruckenMenu->addSeparator();
    DruckerEinrichten = menuEntry(DruckenMenu, "DruckerEinrichten", QStringLiteral("Drucker PC einrichten"));
}
