// Every window opens wholly inside the work area, with its frame, on a laptop screen of
// 1280 x 720 whose lower 40 pixels a panel takes, the main window maximised; stored sizes
// from a large screen included. Runs on a virtual display with a window manager
// (window-manager-test.sh): the offscreen platform draws no frames.

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "TreeWindows.h"
#include "WindowStacking.h"
#include "support/Screenshot.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "common/SettingsKeys.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>

namespace EO = EditorOpeners;

namespace {

// The size a large screen left for every window that stores its size.
constexpr int kGrossBreit = 1600;
constexpr int kGrossHoch = 981;

QString text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// A control of the window that lies outside the window's own area and no scrolling brings
// into it; empty when every control can be reached.
QString unerreichbar(QWidget* w)
{
    const QRect innen = w->rect();
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w) || c->window() != w || c->size().isEmpty())
            continue;
        bool gerollt = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            gerollt = gerollt || qobject_cast<QAbstractScrollArea*>(p);
        if (gerollt)
            continue;
        const QRect platz(c->mapTo(w, QPoint()), c->size());
        if (!innen.contains(platz))
            return (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName())
                   + QStringLiteral(" at ") + text(platz);
    }
    return {};
}

class WindowGeometryTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a window manager's frames: run through window-manager-test.sh";
        MainWindowTest::SetUp();
        grosseGroessenGespeichert();
        forms = showProgramWithFullSet();
        previousBoxes = TMsgBox::setPresenter([](TMsgBox& box) {
            box.close();
            return box.result();
        });
        previousDialogs = ModalRunner::install([](QDialog&) { return 2; });
        FormHaupt->showMaximized();
        ASSERT_TRUE(kvtest::sobald([] { return FormHaupt->isMaximized() && kvtest::rahmenAmServer(FormHaupt).has_value(); }));
        ASSERT_TRUE(kvtest::abgeglichen());
        work = FormHaupt->screen()->availableGeometry();
        ASSERT_EQ(work, QRect(0, 0, 1280, 680)) << "the panel takes its 40 pixels";
    }
    void TearDown() override
    {
        if (!forms)
            return;
        TMsgBox::setPresenter(previousBoxes);
        ModalRunner::install(previousDialogs);
        forms.reset();
        MainWindowTest::TearDown();
    }

    // As a run on a large screen leaves the settings: the plan editors' sizes and the printout
    // analysis window's place.
    static void grosseGroessenGespeichert()
    {
        QSettings ini(settingsFile(), QSettings::IniFormat);
        for (const char* editor : {"PHASEN", "EIN", "AUS1", "AUS2", "UEBERGANG"}) {
            ini.setValue(SettingsKeys::SectionMainIntegers + QStringLiteral("/BREIT_") + QLatin1String(editor), kGrossBreit);
            ini.setValue(SettingsKeys::SectionMainIntegers + QStringLiteral("/HOCH_") + QLatin1String(editor), kGrossHoch);
        }
        ini.sync();
        TSettings* s = TSettings::getInstance();
        const QString platz = QStringLiteral("FormAnalysePrint-1280x720");
        s->WriteInteger(platz + SettingsKeys::PlaceLeft, 200);
        s->WriteInteger(platz + SettingsKeys::PlaceTop, 150);
        s->WriteInteger(platz + SettingsKeys::PlaceWidth, kGrossBreit);
        s->WriteInteger(platz + SettingsKeys::PlaceHeight, kGrossHoch);
        TSettings::saveAndDeleteInstance();
    }

    // The window, shown, lies with its frame in the work area and every control of it can be
    // reached; a fault for each way it does not. The window manager may take its time to
    // frame it and the window its time to take its place in the frame.
    QStringList pruefen(QWidget* w, const QString& name)
    {
        std::optional<QRect> rahmen;
        const bool drin = kvtest::sobald([&] {
            rahmen = kvtest::rahmenAmServer(w);
            return rahmen && work.contains(*rahmen);
        });
        QStringList fehler;
        if (!rahmen)
            fehler << name + QStringLiteral(": never framed");
        else if (!drin)
            fehler << name + QStringLiteral(": frame ") + text(*rahmen) + QStringLiteral(", least size %1x%2")
                                                               .arg(w->minimumWidth())
                                                               .arg(w->minimumHeight());
        if (const QString weg = unerreichbar(w); !weg.isEmpty())
            fehler << name + QStringLiteral(": out of reach: ") + weg;
        return fehler;
    }

    std::unique_ptr<TProgramForms> forms;
    std::function<int(TMsgBox&)> previousBoxes;
    ModalRunner::Runner previousDialogs;
    QRect work;
};

// The stored sizes reached the program: the plan editors take them as their views' sizes,
// and the printout analysis window, which keeps its own place, takes its width cut to the work
// area.
TEST_F(WindowGeometryTest, StoredLargeSizesAreTakenAndCutToTheWorkArea)
{
    EXPECT_EQ(BreitPhasen, kGrossBreit);
    EXPECT_EQ(HochPhasen, kGrossHoch);
    EXPECT_EQ(BreitUebergang, kGrossBreit);
    EO::open(EO::FDruckIstAuswerten);
    QPointer<QWidget> analyse = EO::window(EO::FDruckIstAuswerten);
    ASSERT_TRUE(analyse && analyse->isVisible());
    const QStringList fehler = pruefen(analyse, QStringLiteral("printout analysis"));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_GT(kvtest::rahmenAmServer(analyse).value_or(QRect()).width(), 1200);
    analyse->close();
}

// The plan editor with the size a large screen stored opens, the first time and again, with
// its frame in the work area and centred over the maximised main window, every control of it
// (the special-point buttons, the legend, the status line) in its own area.
TEST_F(WindowGeometryTest, ThePlanEditorWithALargeStoredSizeOpensInsideTheWorkAreaCentred)
{
    const QRect haupt = kvtest::rahmenAmServer(FormHaupt).value_or(QRect());
    for (const char* mal : {"first", "second"}) {
        SCOPED_TRACE(mal);
        EO::open(EO::FPhasenplan);
        QPointer<QWidget> plan = EO::window(EO::FPhasenplan);
        ASSERT_TRUE(plan && plan->isVisible());
        const QStringList fehler = pruefen(plan, QStringLiteral("plan editor"));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
        const QRect rahmen = kvtest::rahmenAmServer(plan).value_or(QRect());
        EXPECT_GT(rahmen.width(), 1200) << "the stored width is cut, not given up";
        EXPECT_GT(rahmen.height(), 640) << "the stored height is cut, not given up";
        EXPECT_LE((rahmen.center() - haupt.center()).manhattanLength(), 4) << "centred over the main window";
        if (QLatin1String(mal) == QLatin1String("first"))
            kvtest::saveWindowScreenshot(plan, QStringLiteral("FormGrafik_1280x720_WindowManager"));
        plan->close();
        plan->hide();
        FormHaupt->TimerEnHauptTimer();
    }
}

// Every window of the trees, for every kind of controller, and every window the window
// registry opens (the menus' windows among them).
TEST_F(WindowGeometryTest, EveryWindowOpensWhollyInsideTheWorkArea)
{
    kvtest::setFuerAlleFenster();
    int gefegt = 0;
    int dialoge = 0;
    std::map<int, int> jeTyp;
    QStringList fehler;
    // The dialogs the windows run are shown and looked at too, then cancelled.
    ModalRunner::install([&](QDialog& d) {
        d.show();
        if (kvtest::wirdGezeigt(&d)) {
            ++dialoge;
            fehler << pruefen(&d, QStringLiteral("dialog ") + d.objectName() + QStringLiteral(" \"") + d.windowTitle() + u'"');
        }
        d.hide();
        return 2;
    });
    kvtest::jedesFensterDerBaeume([] {},
        [&](int typ, QTreeWidgetItem* item, QWidget* w) {
            ++gefegt;
            ++jeTyp[typ];
            fehler << pruefen(w, QStringLiteral("type %1, %2 (%3)").arg(typ).arg(item->text(0), w->objectName()));
            w->close();
            w->hide();
        });
    FProgPlanung = 0;
    const int ausDemBaum = gefegt;
    kvtest::jedesFensterDerRegistry([&](const QString& key, QWidget* w) {
        ++gefegt;
        fehler << pruefen(w, key);
        w->close();
        w->hide();
        FormHaupt->TimerEnHauptTimer();
    });
    for (const auto& [typ, n] : jeTyp)
        std::cout << "type " << typ << ": " << n << " windows of the tree" << std::endl;
    std::cout << "work area swept in " << gefegt << " windows (" << ausDemBaum << " from the trees, "
              << gefegt - ausDemBaum << " from the window registry) and " << dialoge << " dialogs they ran" << std::endl;
    EXPECT_GT(ausDemBaum, 150);
    EXPECT_GT(gefegt - ausDemBaum, 30);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << "\n" << fehler.join(u'\n').toStdString();
}

} // namespace
