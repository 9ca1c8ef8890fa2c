// The first showing of the main window: everything that needs the other forms, the data
// set's defaults or the settings read at construction. It gives the data set its defaults,
// restores the serial ports and the controller of the last run, fills the window, takes the
// first change snapshot, builds the tree and starts the timers.

#include "app/Wiederherstellung.h"
#include "app/Haupt.h"

#include "app/LanguageChoice.h"
#include "common/AppGlobals.h"
#include "files/LogoStore.h"
#include "files/Laden_Quin.h"
#include "files/ProfileStore.h"
#include "model/DataSet.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <utility>

namespace {

// A stored port that is no longer among the system's ports means none. The names compare
// without regard to letter case; the system's spelling is the one opened.
void portOderKeiner(QString& port)
{
    for (const QString& present : std::as_const(ComAvList)) {
        if (present.compare(port, Qt::CaseInsensitive) == 0) {
            port = present;
            return;
        }
    }
    port = QStringLiteral("Keine");
}

void letzteSteuerung()
{
    if (LATyp != -1)
        AGD.ATyp = LATyp;
    if (LKSLVersion != -1)
        AGD.KSLVersion = uint8_t(LKSLVersion);
    else
        LKSLVersion = AGD.KSLVersion; // the newest version, as the defaults set it
    if (LVTRVersion != -1) {
        // Version 7.00 is not taken over from an earlier run.
        AGD.VTRVersion = uint8_t(LVTRVersion == 2 ? 1 : LVTRVersion);
    } else {
        AGD.VTRVersion = uint8_t(VTRVersionVorgabe);
        LVTRVersion = VTRVersionVorgabe;
    }
}

} // namespace

void TFormHaupt::FormShowInit()
{
    // The switch-program editors are made at their first opening: making them sets nothing the
    // rest of the program reads, and their printouts read the stored programs.
    // The group defaults' window is made on its first opening: the profile comes from the store.
    ProfileStore::LadeProfil();

    DefAlles();
    Laden_Quin::DefAlles();

    portOderKeiner(ComSteu);
    portOderKeiner(ComPrint);
    letzteSteuerung();

    FillComboBoxTyp();
    LoadTreeIcons();
    Kommentar.clear();

    // The refresh reopens the controller line only when the family changes; the first
    // showing sets it up once whatever family the station byte held, so a port of "Keine"
    // leaves the line closed and the transfer commands off.
    SetUstNum();
    InitComPortSteu();
    SetData();
    TrackBarGrpZahl->setMaximum(MaxGrpZahl());
    PutPufferAlles();
    std::memcpy(CPL, CP, sizeof CP);
    InitComPortPrint();
    AssembleTreeView();
    MGrpZahl = AD.phasenzahl;
    CBAusZeigen();
    CheckBoxAuslieferung->setChecked(AD.Auslieferung != 0);
    if (TreeView->isEnabled())
        TreeView->setFocus();
    AlleSelectsWeg();

    // A folder in the setting (the program folder by default) is no logo.
    if (QFileInfo(DirLogo).isFile())
        LogoStore::load(DirLogo);

    GrpZahlEnter = AD.phasenzahl;
    FrageNachFahrzeuglaenge = true;

    mS250->start();
    IO->start();
    InitWar = true;
    PosCur = -1;

    // Once the window is on the screen, so the box comes in front of it.
    QMetaObject::invokeMethod(this, [] { LanguageChoice::checkAtStart(); }, Qt::QueuedConnection);
    // Work a logout or a shutdown ended is offered before anything else is loaded, alone: the
    // file the program was started with (a double-click in the file manager) is loaded only
    // once it is answered, as "Daten laden" loads it, in front of the window that then shows
    // the new data set. From now on such an end keeps the work.
    Wiederherstellung::beimSitzungsendeSichern(*this);
    QMetaObject::invokeMethod(
        this,
        [this] {
            Wiederherstellung::anbieten(*this);
            if (!m_startDatei.isEmpty() && !Wiederherstellung::sitzungEndet())
                DatenLadenBeimStart(std::exchange(m_startDatei, QString()));
        },
        Qt::QueuedConnection);
}
