/*
 * Builds and runs the dialog for the print settings: groups per page, the parts and details to
 * print, colour, page fitting and the naming of the matrices. One table ties each check box to its
 * global setting and its reset state; showing loads the boxes from it, OK stores them and
 * "Löschen" resets them, while the radio buttons are handled separately. The choice of groups per
 * page also governs three boxes for times, which are usable at 12 groups only. When RufeDrucken is
 * set, OK goes on to run the print action installed through setAllesDrucken.
 */
#include "files/EEinstellDruck.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "dialogs/EditorOpeners.h"
#include "widgets/DisplayScaling.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TEinstellDruck* EinstellDruck = nullptr;

namespace {

using namespace MsgBoxAnswer;
// A third reset state beside 0 and 1, telling ButtonClearClick to leave the box as it is.
constexpr int kUnchanged = -1;

// Holds the print action as a local static, created at the first call, so it can be installed
// before any dialog exists and whatever the order in which other globals are set up.
TEinstellDruck::AllesDrucken& allesDrucken()
{
    static TEinstellDruck::AllesDrucken action;
    return action;
}

// The parts "Alles Drucken" prints.
struct AllesOption {
    // Becomes the object name of the check box.
    const char* name;
    // UTF-8 text, converted with fromUtf8 because of the umlauts.
    const char* caption;
    // Address of the global setting the box loads from and stores to.
    int* variable;
};
// The order fixes the place on the dialog: these fourteen entries take rows 0 to 13 of the first
// column, and the entries of kAllesTeile follow from row 14.
const AllesOption kAlles[] = {
    {"CBDruckKommentar", "Kommentar", &DruckKommentar},
    {"CBDruckFeind", "Verriegelungsmatrix", &DruckFeind},
    {"CBDruckBerechnung", "Berechnung", &DruckBerechnung},
    {"CBDruckZwiZtMatrix", "Zwischenzeitmatrix", &DruckZwiZtMatrix},
    {"CBDruckGruppendaten", "Gruppendaten", &DruckGruppendaten},
    {"CBDruckSignalzeiten", "Signalzeitenpläne", &DruckSignalzeiten},
    {"CBDruckEinschProgs", "Einschaltprogramme", &DruckEinschProgs},
    {"CBDruckGezAusProgs", "Ausschaltprogramme", &DruckGezAusProgs},
    {"CBDruckStoerAusProgs", "Stör. Ausschaltprogramme", &DruckStoerAusProgs},
    {"CBDruckZusatzSchalt", "Zusätzliche Schaltpunkte", &DruckZusatzSchalt},
    {"CBDruckUeberwachungen", "Überwachungen", &DruckUeberwachungen},
    {"CBDruckAnzahlSignalgeber", "Anzahl Signalgeber", &DruckAnzahlSignalgeber},
    {"CBDruckErwSchalt", "Erweiterte Wochenautomatik", &DruckErwSchalt},
    {"CBSignalausstattung", "Signalgeberausstattung", &DruckSignalgeberausstattung},
};

// Clears every button of an exclusive group: an exclusive group keeps one selected.
void selectNone(std::initializer_list<QRadioButton*> buttons)
{
    for (QRadioButton* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        // Turned on again so that checking one button later unchecks its neighbours.
        b->setAutoExclusive(true);
    }
}

} // namespace

using namespace EinstellControls;

// Installs the action and hands back the one it replaces, so a caller can restore it later. With
// an empty action, OK shows a message instead of printing.
TEinstellDruck::AllesDrucken TEinstellDruck::setAllesDrucken(AllesDrucken action)
{
    std::swap(allesDrucken(), action);
    return action;
}

TEinstellDruck::TEinstellDruck(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FEinstellDruck, parent)
{
    setObjectName(QStringLiteral("EinstellDruck"));
    setWindowTitle(QStringLiteral("Einstellungen Drucken"));
    setClientSize(922, 522);

    GroupBoxAnzGrpSeite = groupBox(this, "GroupBoxAnzGrpSeite", QStringLiteral("Anzahl Gruppen auf Seite"),
                                   QRect(8, 8, 240, 48));
    RB32 = option<QRadioButton>(GroupBoxAnzGrpSeite, "RB32", QStringLiteral("32"), 22, 50);
    RB24 = option<QRadioButton>(GroupBoxAnzGrpSeite, "RB24", QStringLiteral("24"), 22, 50);
    // The helper takes only a vertical position, so the second and third buttons are moved
    // sideways into the same line.
    RB24->move(76, 22);
    RB12 = option<QRadioButton>(GroupBoxAnzGrpSeite, "RB12", QStringLiteral("12"), 22, 50);
    RB12->move(140, 22);

    GroupBox1 = groupBox(this, "GroupBox1", QStringLiteral("Optionen Ausdruck"), QRect(8, 64, 240, 276));
    // Places a box by its row, 27 pixels apart: row 0 lies at 22 and row 8 at 22 + 216 = 238,
    // still inside the group's height of 276.
    const auto ausdruck = [this](const char* name, const char* caption, int row) {
        return option<QCheckBox>(GroupBox1, name, QString::fromUtf8(caption), 22 + 27 * row, 216);
    };
    CBDruckDehn = ausdruck("CBDruckDehn", "Dehnpunkte", 0);
    CBDruckWarte = ausdruck("CBDruckWarte", "Wartepunkte", 1);
    CBDruckGrEndeAnfang = ausdruck("CBDruckGrEndeAnfang", "Grün Ende / Anfangszeiten", 2);
    CBDruckRGGelb = ausdruck("CBDruckRGGelb", "Rotgelb / Gelb Zeiten", 3);
    CBDruckGrZeiten = ausdruck("CBDruckGrZeiten", "Grünzeiten", 4);
    CBDruckDruckInfo = ausdruck("CBDruckDruckInfo", "Druckinformation drucken", 5);
    CBDruckMaxSignalzeiten = ausdruck("CBDruckMaxSignalzeiten", "Max. Signalzeiten Plan anhängen", 6);
    CBDruckDatenpfad = ausdruck("CBDruckDatenpfad", "Datenpfad drucken", 7);
    CBDruckAbnahmeprotokoll = ausdruck("CBDruckAbnahmeprotokoll", "Abnahmeprotokoll", 8);

    // Two columns of twenty: the parts of the data set in the order "Alles Drucken" prints them.
    GroupBox3 = groupBox(this, "GroupBox3", QStringLiteral("Optionen alles Drucken"), QRect(256, 8, 410, 470));
    std::vector<Option> alles;
    int row = 0;
    const auto tick = [&](const char* name, const char* caption, int* variable) {
        QCheckBox* box =
            option<QCheckBox>(GroupBox3, name, QString::fromUtf8(caption), 22 + 22 * (row % 20), 190);
        box->move(box->x() + 200 * (row / 20), box->y());
        ++row;
        alles.push_back({box, variable, 1});
        return box;
    };
    // The box for the signal equipment is recognised by the address of its setting and kept in a
    // member, because routeKeys needs it below.
    for (const AllesOption& o : kAlles) {
        QCheckBox* box = tick(o.name, o.caption, o.variable);
        if (o.variable == &DruckSignalgeberausstattung)
            CBSignalausstattung = box;
    }
    // The address of each part's setting is kept in the option list, so DruckAllesTeil must return
    // a reference to storage that outlives the dialog.
    for (const AllesTeilEintrag& t : kAllesTeile)
        tick(t.tick, t.caption, &DruckAllesTeil(t.teil));

    GroupBox2 = groupBox(this, "GroupBox2", QStringLiteral("Druck Einstellungen"), QRect(674, 8, 240, 134));
    RadioButtonFarbe = option<QRadioButton>(GroupBox2, "RadioButtonFarbe", QStringLiteral("Ausdruck in Farbe"), 22, 216);
    RadioButtonSW = option<QRadioButton>(GroupBox2, "RadioButtonSW", QStringLiteral("Ausdruck in S/W"), 44, 216);
    CBSeiteAnpassen = option<QCheckBox>(GroupBox2, "CBSeiteAnpassen", QStringLiteral("Ausdruck auf eine Seite anpassen"),
                                        66, 216);
    CBDruckVorschau = option<QCheckBox>(GroupBox2, "CBDruckVorschau",
                                        QStringLiteral("Vorschau Druck Aktuelle Fehlerliste"), 88, 216);
    CBDruckerauswahl = option<QCheckBox>(GroupBox2, "CBDruckerauswahl", QStringLiteral("Abfrage Druckerauswahl"), 110, 216);

    // Radio buttons exclude each other among the children of one parent, so the choice in this
    // group is independent of the one for colour.
    GroupBox4 = groupBox(this, "GroupBox4", QStringLiteral("Bezeichnung Matrizen"), QRect(674, 150, 240, 70));
    RBStandard = option<QRadioButton>(GroupBox4, "RBStandard", QStringLiteral("Standard"), 22, 216);
    RBStamm = option<QRadioButton>(GroupBox4, "RBStamm", QStringLiteral("Aus Stammdaten (Bezeichnung)"), 44, 216);

    ButtonClear = button(this, "ButtonClear", QStringLiteral("Löschen"), 677, 488);
    ButtonAbbruch = button(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), 758, 488);
    ButtonOk = button(this, "ButtonOk", QStringLiteral("Ok"), 839, 488);

    // Reset ticks every box in the list except two: the maximum signal times plan is unticked and
    // the acceptance protocol is left alone.
    m_options = {
        {CBDruckDehn, &DruckDehn, 1},
        {CBDruckWarte, &DruckWarte, 1},
        {CBDruckGrEndeAnfang, &DruckGrEndeAnfang, 1},
        {CBDruckRGGelb, &DruckRGGelb, 1},
        {CBDruckGrZeiten, &DruckGrZeiten, 1},
        {CBDruckDruckInfo, &DruckDruckInfo, 1},
        {CBDruckMaxSignalzeiten, &DruckMaxSignalzeiten, 0},
        {CBDruckDatenpfad, &DruckDatenpfad, 1},
        {CBDruckAbnahmeprotokoll, &DruckAbnahmeprotokoll, kUnchanged},
    };
    m_options.insert(m_options.end(), alles.begin(), alles.end());
    m_options.push_back({CBSeiteAnpassen, &SeiteAnpassen, 1});
    m_options.push_back({CBDruckVorschau, &DruckVorschau, 1});
    m_options.push_back({CBDruckerauswahl, &Druckerauswahl, 1});

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    // Entering a groups-per-page button selects it, by mouse and keyboard alike, so the time
    // options follow the choice at once.
    onEnter(RB32, [this] {
        RB32->setChecked(true);
        RB32Enter();
    });
    onEnter(RB24, [this] {
        RB24->setChecked(true);
        RB24Enter();
    });
    onEnter(RB12, [this] {
        RB12->setChecked(true);
        RB12Enter();
    });

    // Runs once, after the geometry is set, because it adds to the positions and sizes it finds.
    FormCreate();
    routeKeys({CBSignalausstattung, RBStandard, RBStamm});
}

// Adjusts the layout for English only. The left column grows by 20 and the groups beside it move
// right by as much.
void TEinstellDruck::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    // Scales only the amount and cuts the sum to a whole pixel; a negative amount narrows.
    const auto plus = [f](int value, int amount) { return int(float(value) + float(amount) * f); };
    const auto widen = [&](QWidget* w, int amount) { w->resize(plus(w->width(), amount), w->height()); };
    const auto shift = [&](QWidget* w, int amount) { w->move(plus(w->x(), amount), w->y()); };
    widen(GroupBoxAnzGrpSeite, 20);
    widen(GroupBox1, 20);
    widen(CBDruckMaxSignalzeiten, 30);
    shift(GroupBox3, 20);
    shift(GroupBox2, 20);
    // Narrowed by the amount it was moved, so the right edge stays in place: at a factor of 1, x
    // goes from 674 to 694 and the width from 240 to 220, and both end at 914.
    widen(GroupBox2, -20);
    shift(GroupBox4, 20);
    GroupBox4->move(GroupBox4->x(), plus(GroupBox4->y(), 2));
    widen(GroupBox4, -20);
    widen(RBStamm, -57);
}

void TEinstellDruck::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    OkAb = false;
    showEntry();

    // Needed because the dialog is reused: if AnzGrpSeite is none of 1, 2 or 3, the button from
    // the last showing would otherwise stay selected.
    selectNone({RB32, RB24, RB12});
    if (AnzGrpSeite == 1)
        RB32->setChecked(true);
    else if (AnzGrpSeite == 2)
        RB24->setChecked(true);
    else if (AnzGrpSeite == 3)
        RB12->setChecked(true);
    // Any value but 0 counts as ticked.
    for (const Option& o : m_options)
        o.box->setChecked(*o.variable != 0);
    (DruckInFarbe != 0 ? RadioButtonFarbe : RadioButtonSW)->setChecked(true);
    (BezZwStandard != 0 ? RBStandard : RBStamm)->setChecked(true);

    if (RB12->isChecked())
        EnableZeitenDrucken();
    else
        DisableZeitenDrucken();

    // With no button selected, the last branch selects 12 groups per page.
    if (RB32->isChecked())
        focusRadio(RB32);
    else if (RB24->isChecked())
        focusRadio(RB24);
    else
        focusRadio(RB12);
    SimTABST();

    // The acceptance protocol exists in German only; hidden, it keeps its state.
    CBDruckAbnahmeprotokoll->setVisible(StringTools().getIsGerman());
}

// Gives the button the focus, selects it and runs its handler directly, because a button that
// already has the focus gets no new focus event and the time boxes would not follow.
void TEinstellDruck::focusRadio(QRadioButton* button)
{
    button->setFocus();
    button->setChecked(true);
    if (button == RB12)
        RB12Enter();
    else if (button == RB24)
        RB24Enter();
    else
        RB32Enter();
}

// The three handlers may run twice for one choice, from the focus hook and from focusRadio; the
// repeat sets the same states again.
void TEinstellDruck::RB32Enter() { DisableZeitenDrucken(); }
void TEinstellDruck::RB24Enter() { DisableZeitenDrucken(); }
void TEinstellDruck::RB12Enter() { EnableZeitenDrucken(); }

// Only makes the boxes usable. It neither ticks them nor writes their settings, which happens at
// OK.
void TEinstellDruck::EnableZeitenDrucken()
{
    for (QCheckBox* b : {CBDruckGrEndeAnfang, CBDruckRGGelb, CBDruckGrZeiten})
        b->setEnabled(true);
}

void TEinstellDruck::DisableZeitenDrucken()
{
    // The timing plan prints these times at 12 groups per page only; the settings follow at
    // once, before any OK.
    DruckGrEndeAnfang = 0;
    DruckRGGelb = 0;
    DruckGrZeiten = 0;
    for (QCheckBox* b : {CBDruckGrEndeAnfang, CBDruckRGGelb, CBDruckGrZeiten})
        b->setEnabled(false);
}

// Stores the controls and closes, then prints if that was requested. Printing comes last so that
// the action finds the new settings.
void TEinstellDruck::ButtonOkClick()
{
    SettingsLocation::userSavedSettings();
    // The setting holds a code, not the number of groups: 1 stands for 32, 2 for 24 and 3 for 12.
    // FormShow decodes it the same way, so both places must change together.
    ProgramSettings::setAnzGrpSeite(RB32->isChecked() ? 1 : RB24->isChecked() ? 2 : 3);
    for (const Option& o : m_options)
        *o.variable = o.box->isChecked() ? 1 : 0;
    DruckInFarbe = RadioButtonFarbe->isChecked() ? 1 : 0;
    BezZwStandard = RBStandard->isChecked() ? 1 : 0;
    // Must be set before closeForm, so that the close request finds the decision already made.
    OkAb = true;
    closeForm();
    if (RufeDrucken) {
        // The first call fetches the stored action and tests whether one is installed; the doubled
        // parentheses below fetch it again and run it.
        if (allesDrucken())
            allesDrucken()();
        else
            TMsgBox::ShowMessageBox(LoadStr(14950), LoadStr(1001), MbIconInformation);
    }
    // Cleared so that a later OK only stores the settings, unless printing is requested again.
    RufeDrucken = false;
}

void TEinstellDruck::ButtonAbbruchClick()
{
    OkAb = true;
    closeForm();
}

// After confirmation, puts the controls back to their defaults without storing them; OK is what
// writes the boxes and radio buttons to the settings.
void TEinstellDruck::ButtonClearClick()
{
    if (FrageClear() != Ja)
        return;
    for (const Option& o : m_options) {
        // Entries marked kUnchanged keep their tick; of the others, 1 ticks the box and 0 unticks
        // it.
        if (o.cleared != kUnchanged)
            o.box->setChecked(o.cleared == 1);
    }
    RadioButtonFarbe->setChecked(true);
    RBStandard->setChecked(true);
    // The default is 12 groups per page, the one choice under which the time boxes ticked above
    // can be used.
    RB12->setChecked(true);
    EnableZeitenDrucken();
    focusRadio(RB12);
}

