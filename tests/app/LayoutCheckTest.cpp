// Every window of the program, opened with a full data set at the size it opens with, shows
// its texts whole, keeps its controls apart and inside it, and fits a small laptop screen.
// The same program runs once more at 150 % display scale.

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include "app/LanguageChoice.h"
#include "app/ProgramForms.h"
#include "dialogs/Copy.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/CopyUeb.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/SelStand.h"
#include "dialogs/SmallDialog.h"
#include "dialogs/ZuBearbeiten.h"
#include "functions/ZuordnungUebergangProg.h"
#include "common/AppGlobals.h"
#include "coordination/Auswahl.h"
#include "groups/ESignalgeberausstattung.h"
#include "groups/ESignalgeberausstattungAuswahl.h"
#include "groups/SignalgeberausstattungData.h"
#include "groups/SignalgeberausstattungDataSignalgeber.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/OutputRecords.h"
#include "model/SignalPrograms.h"
#include "online/Uhrzeit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

using kvtest::MainWindowTest;
namespace EO = EditorOpeners;

namespace {

void putText(int8_t* field, size_t width, const char* text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text, std::min(width, std::strlen(text)));
}

// The largest data set the planned controller takes: every group, every program, names in
// every name field, each program with a plan.
void fillDataSet()
{
    DefAlles();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = KSLVersionTest;
    AD.phasenzahl = GetGrpTypLimit(AGD);
    putText(AD.standort1, sizeof AD.standort1, "Hauptstrasse / Bahnhofstrasse");
    putText(AD.standort2, sizeof AD.standort2, "Knotenpunkt 4711 Nord");
    putText(AD.auftrag, sizeof AD.auftrag, "Auftrag 2026-0815");
    for (int p = 0; p < GetProgTypLimit(); ++p) {
        AD.ProgDa[p] = 1;
        char name[48];
        std::snprintf(name, sizeof name, "Programm Spitzenstunde %d", p + 1);
        putText(PROGBEZ[p], sizeof PROGBEZ[p], name);
        PD[p].umlaufzeit = 90;
        for (int g = 0; g < AD.phasenzahl; ++g) {
            PD[p].gruenvon1[g] = 5 + g;
            PD[p].gruenbis1[g] = 30 + g;
        }
    }
    for (int g = 0; g < AD.phasenzahl; ++g) {
        char name[24];
        std::snprintf(name, sizeof name, "FG%02d links", g + 1);
        putText(SigGrpStamm[g].Bezeichnung, sizeof SigGrpStamm[g].Bezeichnung, name);
        AD.GrpAktiv[g] = 1;
    }
    // The longest lines of the output re-routing list: two named groups of two digits, and an
    // output switched off.
    RANGIER[23][0].GrpZiel = 23;
    RANGIER[23][0].AusZiel = 1;
    RANGIER[22][3].GrpZiel = 23;
    RANGIER[22][3].AusZiel = 4;
}

// A window and the faults found in it.
struct Finding {
    QString window;
    QStringList faults;
};

// Opens every window, collecting what the check finds; message boxes and modal dialogs the
// openers bring up are checked the same way and then answered as by their close box.
class LayoutWalk {
public:
    LayoutWalk()
    {
        m_previousBoxes = TMsgBox::setPresenter([this](TMsgBox& box) {
            box.show();
            look(&box, QStringLiteral("message box \"%1\"").arg(box.messageText().left(40)));
            box.close();
            return box.result();
        });
        m_previousDialogs = ModalRunner::install([this](QDialog& dialog) {
            dialog.show();
            look(&dialog, QStringLiteral("dialog %1").arg(dialog.objectName()));
            dialog.hide();
            return 2;
        });
    }
    ~LayoutWalk()
    {
        TMsgBox::setPresenter(m_previousBoxes);
        ModalRunner::install(m_previousDialogs);
    }

    // Shows the window as the user finds it, looks at it and hides it again.
    void visit(QWidget* window, const QString& name, const std::function<void()>& open = {})
    {
        if (!window || m_seen.count(window))
            return;
        m_seen.insert(window);
        QPointer<QWidget> guard(window);
        if (open)
            open();
        if (guard && !guard->isVisible())
            guard->show();
        if (!guard)
            return;
        QApplication::processEvents();
        look(guard, name);
        lookAtEveryTab(guard, name);
        askWhatToClear(guard);
        // A window the user can make smaller still shows everything at its smallest.
        const QSize opened = guard ? guard->size() : QSize();
        if (guard && guard->minimumSize() != guard->maximumSize() && !guard->minimumSize().isEmpty()
            && guard->minimumSize() != opened) {
            guard->resize(guard->minimumSize());
            QApplication::processEvents();
            if (guard)
                look(guard, name + QStringLiteral(" at its smallest"));
            if (guard)
                guard->resize(opened);
        }
        if (guard)
            guard->hide();
    }

    // Looks at a window already visited, as another command shows it.
    void again(QWidget* window, const QString& name) { look(window, name); }

    const std::vector<Finding>& findings() const { return m_findings; }
    const QStringList& looked() const { return m_looked; }
    int windows() const { return int(m_seen.size()); }

private:
    // A window that fills its controls anew for each tab shows other texts on each: every tab
    // is looked at, and the first one chosen again.
    void lookAtEveryTab(QWidget* window, const QString& name)
    {
        if (!window)
            return;
        QPointer<QWidget> guard(window);
        for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
            if (!guard)
                return;
            if (!tabs->isVisibleTo(window) || tabs->count() < 2)
                continue;
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count() && guard; ++i) {
                if (i == first || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                if (guard && tabs->currentIndex() == i)
                    look(guard, name + QStringLiteral(" tab ") + QString::number(i + 1));
            }
            if (guard)
                tabs->setCurrentIndex(first);
        }
    }

    // The clear choice dialog shows the choices of the editor that asks: each editor that
    // asks it is made to ask, and the dialog is looked at with that editor's texts. The
    // runner's answer is the close box's, so nothing is cleared.
    void askWhatToClear(QWidget* window)
    {
        if (!window || !m_askClear.contains(window->objectName()))
            return;
        auto* clear = window->findChild<QAbstractButton*>(QStringLiteral("ButtonClear"));
        if (clear && clear->isVisible() && clear->isEnabled())
            clear->click();
    }

    void look(QWidget* window, const QString& name)
    {
        const QStringList words = name.split(QLatin1Char(' '));
        if (std::any_of(words.begin(), words.end(), [this](const QString& w) { return m_shots.contains(w); })) {
            const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).remove(u'.');
            QString file = QStringLiteral("Layout_%1_scale%2").arg(name, scale);
            file.replace(QLatin1Char(' '), QLatin1Char('_'));
            kvtest::saveWindowScreenshot(window, file);
        }
        m_looked << name;
        QStringList faults = kvtest::layoutFaults(window);
        const QString caption = kvtest::captionFault(window);
        const QString key = name.startsWith(QStringLiteral("message box")) ? name : name.section(u' ', 0, 0);
        if (!caption.isEmpty() && kCutCaptions.contains(key))
            m_cutCaptionsSeen.insert(key);
        else if (!caption.isEmpty())
            faults << caption;
        if (!faults.isEmpty())
            m_findings.push_back({name, faults});
    }

public:
    // The windows of the list below whose caption now fits: they leave the list.
    QStringList captionsMended() const
    {
        QStringList mended;
        for (const QString& key : kCutCaptions) {
            if (!m_cutCaptionsSeen.count(key) && m_looked.contains(key))
                mended << key;
        }
        return mended;
    }

private:
    // Windows whose caption a title bar still cuts, most of them by the names of the data set
    // they carry; each is to be mended, and a window mended leaves the list. Any other window
    // with a cut caption fails the check.
    inline static const QStringList kCutCaptions = {
        QStringLiteral("message box \"Verriegelungsmatrix löschen ?\""),
        EO::FAutoUmlauf, EO::FAllrotVorrang, QStringLiteral("FMelder"), QStringLiteral("FVorgespAnf"),
        QStringLiteral("FVerknuepfteAnforderungenbeiGruenloeschen"), QStringLiteral("FDaueranforderungenSetzen"),
        QStringLiteral("FMaxGruenschaltenDehnpunkt1"), QStringLiteral("FMaxGruenschaltenDehnpunkt2"),
        QStringLiteral("FRotUeber"), QStringLiteral("FSynEin"), QStringLiteral("FSchalt"), QStringLiteral("FKey"),
        QStringLiteral("FDehn"), QStringLiteral("FZeit"), QStringLiteral("FMaster"), QStringLiteral("FSimuUhr"),
        QStringLiteral("FormKmh"),
    };
    std::set<QString> m_cutCaptionsSeen;

    // The windows whose look a reader checks on the screenshots.
    const QStringList m_shots = {EO::FPhasenplan, EO::FEinProg, EO::FEinSchritt, EO::FStamm,
                                 QStringLiteral("FormESignalgeberausstattungSymbole"), EO::FVerschieben1,
                                 QStringLiteral("FormAuswahl")};
    const QStringList m_askClear = {QStringLiteral("FormSchaltErw"), QStringLiteral("FormSchalt"),
                                    QStringLiteral("FormFeierTage"), QStringLiteral("FormZwischen"),
                                    QStringLiteral("FormStamm"),     QStringLiteral("FormAutoUmlauf"),
                                    QStringLiteral("FormGrVer")};
    std::set<QWidget*> m_seen;
    QStringList m_looked;
    std::vector<Finding> m_findings;
    std::function<int(TMsgBox&)> m_previousBoxes;
    ModalRunner::Runner m_previousDialogs;
};

std::string report(const std::vector<Finding>& findings)
{
    QString text;
    for (const Finding& f : findings) {
        text += f.window + QLatin1Char('\n');
        for (const QString& fault : f.faults)
            text += QStringLiteral("    ") + fault + QLatin1Char('\n');
    }
    return text.toStdString();
}

} // namespace

TEST_F(MainWindowTest, EveryWindowShowsItsTextsWholeAndItsControlsApart)
{
    fillDataSet();
    // Dates as the program writes them, on the day with the longest weekday and month.
    const QLocale locale;
    LanguageChoice::installLocale();
    TFormUhrzeit::setUhr([] { return QDateTime(QDate(2027, 9, 30), QTime(23, 59, 59)); });
    const auto restoreDates = qScopeGuard([&locale] {
        QLocale::setDefault(locale);
        TFormUhrzeit::setUhr({});
    });
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    // The program's folder as the build leaves it, with the standard symbols.
    const QString programDir = Application_Dir;
    Application_Dir = QStringLiteral(KV_PROGRAM_DIR);
    const auto restore = qScopeGuard([&] { Application_Dir = programDir; });
    auto* equipment = dynamic_cast<TFormESignalgeberausstattung*>(EO::window(EO::MSignalgeberausstattung));
    ASSERT_NE(equipment, nullptr);
    equipment->controller()->loadAllSymbols(); // read at start, from the test's own folder
    LayoutWalk walk;
    // The windows of the registry, through the main window's openers as the user opens them.
    for (const QString& key : kvtest::declaredRegistryKeys()) {
        if (kvtest::registryCommandKeys().contains(key))
            continue;
        walk.visit(EO::window(key), key, [&key] { EO::open(key); });
    }
    // The windows made at start that no key names: the main window and the common dialogs.
    for (QWidget* form : forms.forms())
        walk.visit(form, form->objectName());
    // The dialogs made where they are needed.
    const std::function<std::unique_ptr<QWidget>()> onDemand[] = {
        [] { return std::make_unique<TFormCopy>(); },
        [] { return std::make_unique<TFormCopyUeb>(); },
        [] { return std::make_unique<TFormCopyDVB>(); },
        [] { return std::make_unique<TFormGetStandDir>(); },
        [] { return std::make_unique<TFormZuBearbeiten>(); },
        [] { return std::make_unique<TSmallDialog>(); },
        [] { return std::make_unique<TFormESignalgeberausstattungAuswahl>(); },
        [] { return std::make_unique<TFormAuswahl>(); },
    };
    for (const auto& make : onDemand) {
        std::unique_ptr<QWidget> dialog = make();
        walk.visit(dialog.get(), dialog->objectName());
    }
    // The symbol picker, as the user reaches it: a click on a chamber of the equipment window.
    {
        equipment->show();
        QApplication::processEvents();
        ASSERT_FALSE(equipment->controller()->imageSystemMap().empty()) << "the shipped symbols are read";
        QLabel* chamber = equipment->controller()->panel(0)->maskLabel(0, "ImageMaske");
        ASSERT_NE(chamber, nullptr);
        equipment->ImageMouseDown(chamber, Qt::LeftButton, QPoint(5, 5));
        equipment->hide();
        EXPECT_TRUE(walk.looked().contains(QStringLiteral("dialog FormESignalgeberausstattungSymbole")));
    }
    // The transfer window as the send command sets it up; every question on the way is
    // answered as by its close box, and the advanced-mode setting skips the missing-data check.
    if (EO::has(EO::SpeedButtonSenden)) {
        const int senden = FSenden;
        FSenden = 1;
        EO::open(EO::SpeedButtonSenden);
        FSenden = senden;
        QWidget* transfer = EO::existingWindow(EO::FSend);
        ASSERT_NE(transfer, nullptr);
        EXPECT_TRUE(transfer->isVisible()) << "the send command shows the transfer window";
        QApplication::processEvents();
        walk.again(transfer, QStringLiteral("FSend for sending"));
        transfer->hide();
    } else {
        ADD_FAILURE() << "the send command is offered";
    }
    // Every interval and step editor names its legend as to be seen whole, so the walk above
    // has looked at it.
    for (const QString& key : {EO::FEinProg, EO::FAus1Prog, EO::FAus2Prog, EO::FUebergangsprogramme, EO::FEinSchritt,
                               EO::FAus1Schritt, EO::FAus2Schritt}) {
        QWidget* editor = EO::existingWindow(key);
        ASSERT_NE(editor, nullptr) << qPrintable(key);
        auto* image = editor->findChild<QWidget*>(QStringLiteral("Image"));
        ASSERT_NE(image, nullptr) << qPrintable(key);
        EXPECT_FALSE(image->property("mustBeSeen").toRect().isEmpty()) << qPrintable(key);
    }
    EXPECT_GT(walk.windows(), 100) << "every window was opened";
    EXPECT_TRUE(walk.looked().contains(QStringLiteral("dialog FormClear"))) << "the editors' clear buttons asked";
    EXPECT_TRUE(walk.findings().empty()) << walk.findings().size() << " windows with faults:\n"
                                         << report(walk.findings());
    EXPECT_TRUE(walk.captionsMended().isEmpty())
        << "captions that now fit, to leave the list: " << walk.captionsMended().join(u' ').toStdString();
}

// The entry panel of the transition programs opens inside its window: its lists show a
// program's number and name whole, and the panel stays inside the window.
TEST_F(MainWindowTest, TheTransitionEntryPanelShowsItsChoicesWhole)
{
    fillDataSet();
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    LayoutWalk boxesAnswered;
    auto* form = dynamic_cast<TFormZuordnungUebergangProg*>(EO::window(EO::FZuordnungUebergangsProgs));
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::processEvents();
    form->PopupNeuerEintragClick();
    ASSERT_TRUE(form->panelOffen());
    auto* von = form->findChild<QComboBox*>(QStringLiteral("ComboBoxPanelVon"));
    ASSERT_NE(von, nullptr);
    ASSERT_EQ(von->count(), 12);
    EXPECT_TRUE(von->itemText(11).contains(QStringLiteral("Programm Spitzenstunde 12"))) << qPrintable(von->itemText(11));
    // The panel floats over the list it edits, which waits disabled beneath it.
    auto* panel = form->findChild<QWidget*>(QStringLiteral("PanelEingabe"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(form->rect().contains(panel->geometry()));
    const QStringList faults = kvtest::layoutFaults(panel);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    kvtest::saveWindowScreenshot(form, QStringLiteral("Layout_FZuordnungUebergangsProgs_Eingabe"));
    form->ButtonPanelAbbruchClick();
    form->hide();
}

// What a picture names as to be seen whole counts as cut when the scroll area it lies in
// shows only part of it, whether it runs past the edge or is scrolled away.
TEST(LayoutCheck, APictureLegendPastTheVisibleEdgeIsFound)
{
    struct Case {
        QRect mustBeSeen;
        int scrolledTo;
        bool found;
    };
    const Case cases[] = {
        {QRect(0, 0, 150, 20), 0, false},
        {QRect(0, 0, 400, 20), 0, true},
        {QRect(0, 0, 150, 20), 300, true},
        {QRect(320, 0, 150, 20), 300, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 100);
        auto* area = new QScrollArea(&window);
        area->setGeometry(0, 0, 200, 100);
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* picture = new QWidget;
        picture->resize(600, 80);
        picture->setProperty("mustBeSeen", c.mustBeSeen);
        area->setWidget(picture);
        window.show();
        area->horizontalScrollBar()->setValue(c.scrolledTo);
        QApplication::processEvents();
        const QStringList faults = kvtest::layoutFaults(&window);
        EXPECT_EQ(!faults.isEmpty(), c.found) << c.mustBeSeen.x() << "+" << c.mustBeSeen.width() << " scrolled to "
                                              << c.scrolledTo << ": " << faults.join(u'\n').toStdString();
    }
}

// A unit reads as belonging to the number left of it only within a blank or two of it; a wide
// number label whose text ends early leaves the unit standing alone.
TEST(LayoutCheck, AUnitFarFromItsNumberIsFound)
{
    struct Case {
        int numberWidth; // the room of the number's label; its text is narrower
        int gap;         // between that room and the unit
        Qt::Alignment alignment;
        bool found;
    };
    const Case cases[] = {
        {0, 1, Qt::AlignLeft, false},
        {60, 0, Qt::AlignLeft, true},
        {60, 0, Qt::AlignRight, false},
        {0, 40, Qt::AlignLeft, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 40);
        auto* number = new QLabel(QStringLiteral("12"), &window);
        number->setAlignment(c.alignment | Qt::AlignVCenter);
        const int text = number->fontMetrics().horizontalAdvance(number->text());
        number->setGeometry(0, 0, std::max(text, c.numberWidth), 20);
        auto* unit = new QLabel(QStringLiteral("s"), &window);
        unit->setGeometry(number->width() + c.gap, 0, 20, 20);
        window.show();
        QApplication::processEvents();
        const QStringList faults = kvtest::layoutFaults(&window);
        EXPECT_EQ(!faults.isEmpty(), c.found) << c.numberWidth << " + " << c.gap << ": "
                                              << faults.join(u'\n').toStdString();
    }
}
