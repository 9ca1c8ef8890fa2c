#pragma once
// A small data set for the switch-program editors: a 48-family controller with two
// released programs and two groups, no required intergreens, an extension database of the
// test's own, the undo files in the test's home and the view settings at their defaults.

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/DataSetFixture.h"
#include "model/TestDataSetHost.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <cstring>

namespace kvtest {

class SwitchEditorTest : public DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        gespeichert = {RasterEin, ZeitenEinEin, HochEin, BreitEin, ZeigeMessEin, RasterAus1, AutoOeffnen};
        gespeicherterOrdner = DirTemp;
        DirTemp = tempHome();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        AGD.EineZwMaske = 0;
        AD.phasenzahl = 2;
        AD.StartProg = 13;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        std::memset(AD.GruenBlinken, 0, sizeof AD.GruenBlinken);
        AD.ProgDa[0] = AD.ProgDa[1] = 1;
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        for (STAMM_TYP& s : SigGrpStamm) {
            s.KFBP = 0;
            s.MinGr = 0;
            s.RG = 1;
            s.Ge = 3;
        }
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(AP1_P, 0, sizeof AP1_P);
        std::memset(AP2_P, 0, sizeof AP2_P);
        std::memset(EP_S, 0, sizeof EP_S);
        std::memset(AP1_S, 0, sizeof AP1_S);
        std::memset(AP2_S, 0, sizeof AP2_S);
        for (int p = 0; p < 2; ++p)
            PD[p].umlaufzeit = 40;
        RasterEin = RasterAus1 = 6;
        ZeitenEinEin = 1;
        HochEin = 600;
        BreitEin = 800;
        ZeigeMessEin = 1;
        AutoOeffnen = 0;
    }
    void TearDown() override
    {
        RasterEin = gespeichert[0];
        ZeitenEinEin = gespeichert[1];
        HochEin = gespeichert[2];
        BreitEin = gespeichert[3];
        ZeigeMessEin = gespeichert[4];
        RasterAus1 = gespeichert[5];
        AutoOeffnen = gespeichert[6];
        DirTemp = gespeicherterOrdner;
        DataSetTest::TearDown();
    }

    // Group g red from von to bis in P.
    static void rot(EAP_TYP& P, int g, int von, int bis)
    {
        P.RotV[g] = von;
        P.RotB[g] = bis;
    }
    static void gruen(EAP_TYP& P, int g, int von, int bis)
    {
        P.GruenV[g] = von;
        P.GruenB[g] = bis;
    }

    // What the copy picker showed.
    struct KopierAuswahl {
        QString titel;
        QString knopf;
        QStringList angeboten;
    };
    // The next dialog is the copy picker: it is read, saved as a screenshot, the line zeile is
    // chosen and copying confirmed.
    static void kopiereIn(ScriptedDialogs& dialogs, int zeile, KopierAuswahl& gesehen, const QString& screenshot)
    {
        dialogs.expect(QStringLiteral("FormCopy"), [&gesehen, zeile, screenshot](QDialog& d) {
            auto* kopieren = d.findChild<QPushButton*>(QStringLiteral("ButtonKopiere"));
            auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            gesehen.titel = d.windowTitle();
            gesehen.knopf = kopieren->text();
            for (int i = 0; i < liste->count(); ++i)
                gesehen.angeboten << liste->item(i)->text();
            liste->item(zeile)->setSelected(true);
            saveWindowScreenshot(&d, screenshot);
            kopieren->click();
        });
    }

    TestDataSetHost host;
    ScriptedMessageBoxes boxes;

private:
    std::array<int, 7> gespeichert{};
    QString gespeicherterOrdner;
};

} // namespace kvtest
