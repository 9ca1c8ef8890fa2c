// Comparing two data files from the main window: equal and unequal files, and no verdict when
// a dialog is cancelled or a file cannot be read; the data set in memory stays as it was.

#include "OpenerFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/IntergreenCalcRecords.h"
#include "model/PwDErweitertData.h"
#include "model/SwitchPrograms.h"
#include "app/Haupt.h"
#include "dialogs/FMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::OpenerTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

using namespace MsgBoxAnswer;

class VergleichTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        DirDatenStandard = dir.path();
        std::memset(&D1, 0, sizeof D1);
        std::memset(&D2, 0, sizeof D2);
    }

    // The live data set as a file, then the live set put back to the defaults.
    QString save(const QString& name, void (*edit)() = nullptr)
    {
        DefAlles();
        AD.phasenzahl = 4;
        if (m_allesGenutzt) {
            AGD.ATyp = ATypNurPlanung;
            AGD.EineZwMaske = 1;
            AD.phasenzahl = 32;
        }
        if (edit)
            edit();
        const QString path = dir.filePath(name);
        EXPECT_TRUE(AllesSpeichern(path));
        DefAlles();
        return path;
    }

    // The open dialog as the user works it: it must carry the title, then the file is chosen
    // (or the dialog cancelled when the path is empty).
    static ScriptedDialogs::Action pick(int titleId, const QString& path)
    {
        return [titleId, path](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), LoadStr(titleId));
            auto& dialog = static_cast<QFileDialog&>(d);
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(path);
            d.accept(); // the file dialog's own accept, which takes the chosen file

        };
    }

    int compare(const QString& first, const QString& second, std::vector<int> verdict)
    {
        ScriptedMessageBoxes boxes;
        // The unequal verdict goes on to name the differences.
        for (int text : verdict) {
            if (text == 11806)
                boxes.expectContaining(LoadStr(text), Ok);
            else
                boxes.expect(text, Ok);
        }
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, first));
        if (!first.isEmpty())
            dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11804, second));
        const int result = main->DateiVergleich();
        EXPECT_EQ(dialogs.pending(), 0);
        shown = boxes.shown();
        return result;
    }

    // The files saved from now on are of a type that holds 12 programs, use 32 groups and give
    // each program matrices of its own.
    void allesGenutzt() { m_allesGenutzt = true; }

    QTemporaryDir dir;
    std::vector<ScriptedMessageBoxes::Shown> shown;

private:
    bool m_allesGenutzt = false;
};

} // namespace

TEST_F(VergleichTest, EqualFilesAndFilesThatDifferInWhatTheControllerRuns)
{
    const QString a = save(QStringLiteral("a.kvd"));
    const QString otherSite = save(QStringLiteral("ort.kvd"), [] { PutString32(QStringLiteral("Marktplatz"), AD.standort1); });

    // The user's data set, its caption and its change state are not touched.
    PutString32(QStringLiteral("In Arbeit"), AD.standort1);
    ProgCaption = QStringLiteral("In Arbeit");
    main->SetCaption();
    main->PutPufferAlles();
    const QString caption = main->windowTitle();

    EXPECT_EQ(compare(a, a, {11805}), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, LoadStr(1001));
    EXPECT_EQ(shown[0].flags, 64);

    EXPECT_GT(compare(a, otherSite, {11806}), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(LoadStr(11806))) << qPrintable(shown[0].text);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Allgemeine Daten: Standort 1 \"\" / \"Marktplatz\"")))
        << qPrintable(shown[0].text);
    EXPECT_EQ(shown[0].caption, LoadStr(1004));
    EXPECT_EQ(shown[0].flags, 16);

    EXPECT_EQ(GetString32(AD.standort1).trimmed(), QStringLiteral("In Arbeit"));
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_FALSE(main->AndersAlles());
}

// A read-back that differs from the planned file in anything the controller runs is never
// "gleich", and the box says where: each row changes one item of a saved file.
TEST_F(VergleichTest, EveryItemTheControllerRunsCountsAndTheBoxNamesIt)
{
    allesGenutzt();
    const QString a = save(QStringLiteral("a.kvd"));
    struct Row {
        const char* name;
        void (*edit)();
        const char* line; // the line the box shows for it
    };
    const Row rows[] = {
        {"program 7", [] { PD[6].umlaufzeit = 70; }, "Programm 7: Umlaufzeit 0 / 70"},
        {"program 12", [] { PD[11].gruenbis1[3] = 12; }, "Programm 12, Gruppe 4: Grün bis 1 0 / 12"},
        {"group 25", [] { SigGrpStamm[24].MinGr = 9; }, "Gruppe 25: Mindestgrünzeit 0 / 9"},
        {"group 32", [] { SigGrpStamm[31].Ge = 4; }, "Gruppe 32: Gelbzeit 0 / 4"},
        {"a maximum green", [] { GRMAX[2][6] = 45; }, "Planungsdaten, Programm 7, Gruppe 3: Max. Grünzeit 0 / 45"},
        {"the controller type", [] { AGD.ATyp = 3; }, "Steuergerät: Steuergerätetyp Nur Programmplanung / KSL 48"},
        {"a type code no list offers", [] { AGD.ATyp = 9; }, "Steuergerät: Steuergerätetyp Nur Programmplanung / 9"},
        {"the firmware", [] { AGD.KSLVersion = 9; }, "Steuergerät: KSL-Version 15 / 9"},
        {"the start program", [] { AD.StartProg = 13; }, "Allgemeine Daten: Startprogramm 1 / 13"},
        {"the manual program", [] { AD.HandProg = 2; }, "Allgemeine Daten: Handprogramm 1 / 2"},
        {"the emergency program", [] { AD.NotProg = 99; }, "Allgemeine Daten: Notprogramm 1 / 99"},
        {"an intergreen of program 7", [] { ZWI[6][0][1] = 6; }, "Programm 7, Gruppe 2 → Gruppe 1: Zwischenzeit 0 / 6"},
        {"red-lamp monitoring", [] { RotUeber[5][2] = 0; }, "Rotüberwachung, Programm 3, Gruppe 6: überwacht 1 / 0"},
        // Each guard that passes over an unchanged part at once must look at that part.
        {"the fault switch-off program's steps", [] { AP2_S[0][1].gelban[2] = 1; },
         "Störungsausschaltprogramm, Programm 1, Schritt 2, Gruppe 3: Gelb an nein / ja"},
        {"the targeted switch-off program's steps", [] { AP1_S[11][2].dauer = 4; },
         "Ausschaltprogramm, Programm 12, Schritt 3: Dauer 0 / 4"},
        // Group 25 has no window, but red-amber and amber travel for every group from 25 on.
        {"the red-amber of group 25", [] { SigGrpStamm[24].RG = 2; }, "Gruppe 25: Rot-Gelb-Zeit 0 / 2"},
        {"the amber of group 25", [] { SigGrpStamm[24].Ge = 3; }, "Gruppe 25: Gelbzeit 0 / 3"},
        {"an intergreen set by hand", [] { Wegstrecken.ZwZeitM[0][1] = 1; },
         "Planungsdaten, Zwischenzeitberechnung, Gruppe 1 → Gruppe 2: Zwischenzeit von Hand 0 / 1"},
        {"the value of an intergreen set by hand", [] { Wegstrecken.ZwZeit[31][30] = 7; },
         "Planungsdaten, Zwischenzeitberechnung, Gruppe 32 → Gruppe 31: gewählte Zwischenzeit 0 / 7"},
        {"a parameter-list name",
         [] {
             SaveStringVector n;
             n.resize(24);
             n[23] = QStringLiteral("Schule");
             FormHaupt->pDatabase->SaveData(&n);
         },
         "Erweiterungsdaten: Bezeichnung der Parameterliste 24 \"\" / \"Schule\""},
        {"the extension database",
         [] {
             PwDErweitertData d;
             FormHaupt->pDatabase->LoadData(&d);
             d.GrundstellungMinZeit = 17;
             FormHaupt->pDatabase->SaveData(&d);
         },
         "Erweiterungsdaten: Programmwechsel auf Anforderung erweitert"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString b = save(QStringLiteral("b.kvd"), row.edit);
        EXPECT_EQ(compare(a, b, {11806}), 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, LoadStr(11806) + QStringLiteral("\n\nAnzahl der Unterschiede: 1\n")
                                     + QString::fromUtf8(row.line));
        EXPECT_EQ(shown[0].flags, 16);
        main->pDatabase->clear();
    }
}

// What no controller holds is the planner's: between two files of the planner it is named in
// a part of its own after the controller's data; against a set read from a controller, which
// holds no planning data, it is not compared.
TEST_F(VergleichTest, WhatNoControllerHoldsIsAPlanningDifferenceBetweenThePlannersFiles)
{
    allesGenutzt();
    struct Row {
        const char* name;
        void (*edit)();
        int anzahl;
        const char* line;
    };
    const Row rows[] = {
        {"with vehicle lengths", [] { ZB.MitFahrzeuglaenge = 1; }, 1,
         "Planungsdaten, Zwischenzeitberechnung: mit Fahrzeuglänge 0 / 1"},
        {"without entering times", [] { ZB.MitEinfahrzeiten = 0; }, 1,
         "Planungsdaten, Zwischenzeitberechnung: mit Einfahrzeiten 1 / 0"},
        {"a speed and a length",
         [] {
             ZB.Ev[0][1] = 40.0f;
             ZB.FLang210[3][2] = 12.0f;
         },
         2,
         "Planungsdaten, Zwischenzeitberechnung, Gruppe 1 → Gruppe 2: Einfahrgeschwindigkeit 0 / 40\n"
         "Planungsdaten, Zwischenzeitberechnung, Gruppe 4 → Gruppe 3: Fahrzeuglänge 0 / 12"},
        {"a path", [] { Wegstrecken.UWeg[1][0] = 25.0f; }, 1,
         "Planungsdaten, Zwischenzeitberechnung, Gruppe 2 → Gruppe 1: Räumweg 0 / 25"},
        {"a group's clearing speed, after a change of the controller's data",
         [] {
             SigGrpStamm[2].Rv = 11.0f;
             PD[0].umlaufzeit = 80;
         },
         2, "Programm 1: Umlaufzeit 0 / 80\nPlanungsdaten, Gruppe 3: Räumgeschwindigkeit 0 / 11"},
    };
    static const Row* aktuell = nullptr;
    const QString a = save(QStringLiteral("a.kvd"));
    ASSERT_NE(AD.ZwiBer, 0) << "a new set computes its intergreens";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        aktuell = &row;
        const QString b = save(QStringLiteral("b.kvd"), [] { aktuell->edit(); });
        EXPECT_EQ(compare(a, b, {11806}), row.anzahl);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, LoadStr(11806) + QStringLiteral("\n\nAnzahl der Unterschiede: %1\n").arg(row.anzahl)
                                     + QString::fromUtf8(row.line));
        // The set as a read from a controller gives it back: the controller's data, and none
        // of the planner's, which no send carries.
        const QString gelesen = save(QStringLiteral("gelesen.kvd"), [] {
            aktuell->edit();
            PD[0].umlaufzeit = 0;
            AD.ZwiBer = 0;
            std::memset(&Wegstrecken, 0, sizeof Wegstrecken);
            std::memset(ZB.Ev, 0, sizeof ZB.Ev);
            std::memset(ZB.Rv, 0, sizeof ZB.Rv);
            std::memset(ZB.Tue210, 0, sizeof ZB.Tue210);
            std::memset(ZB.FLang210, 0, sizeof ZB.FLang210);
        });
        EXPECT_EQ(compare(a, gelesen, {11805}), 0) << "against a set that holds no planning data";
    }
}

// What a read gives back in another form is no difference: names padded with blanks, lists and
// matrices of the extension database that hold only their defaults, whatever their stored size.
TEST_F(VergleichTest, WhatNoControllerHoldsAndDefaultsInAnotherFormDoNotCount)
{
    allesGenutzt();
    struct Row {
        const char* name;
        void (*edit)();
    };
    // The planned file: one list named, the extension database's other sections absent.
    const Row rows[] = {
        {"names padded with blanks and zeros, 24 of them",
         [] {
             SaveStringVector n;
             for (int i = 0; i < 24; ++i)
                 n.push_back(QString(24, u' '));
             n[1] = QStringLiteral("Tag") + QString(21, u' ');
             n[5] = QString(3, QChar(0));
             FormHaupt->pDatabase->SaveData(&n);
         }},
        {"24 extension-time lists of zeros",
         [] {
             IntIntVector l;
             for (int i = 0; i < 24; ++i)
                 l[i][23] = 0;
             FormHaupt->pDatabase->SaveData(1, &l);
             FormHaupt->pDatabase->SaveData(2, &l);
         }},
    };
    static const Row* aktuell = nullptr;
    const auto geplant = [] {
        SaveStringVector n;
        n.resize(3);
        n[1] = QStringLiteral("Tag");
        FormHaupt->pDatabase->SaveData(&n);
    };
    const QString a = save(QStringLiteral("a.kvd"), geplant);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        aktuell = &row;
        const QString b = save(QStringLiteral("b.kvd"), [] {
            FormHaupt->pDatabase->clear();
            SaveStringVector n;
            n.resize(3);
            n[1] = QStringLiteral("Tag");
            FormHaupt->pDatabase->SaveData(&n);
            aktuell->edit();
        });
        EXPECT_EQ(compare(a, b, {11805}), 0);
    }
}

// Many differences: the first box counts them all and names the first ten; on the user's
// word the next box names the rest, so that every difference can be read.
TEST_F(VergleichTest, EveryDifferenceCanBeReadTenABox)
{
    allesGenutzt();
    const QString a = save(QStringLiteral("a.kvd"));
    const QString b = save(QStringLiteral("b.kvd"), [] {
        for (int p = 0; p < 12; ++p)
            PD[p].umlaufzeit = 60 + p;
    });
    for (const bool weiter : {true, false}) {
        SCOPED_TRACE(weiter);
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(LoadStr(11806), weiter ? Ja : Nein);
        if (weiter)
            boxes.expectContaining(QStringLiteral("Unterschiede 11 bis 12 von 12:"), Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, a)).expect(QStringLiteral("OpenDialogDaten"), pick(11804, b));
        EXPECT_EQ(main->DateiVergleich(), 12);
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), weiter ? 2u : 1u);
        const QStringList lines = boxes.shown()[0].text.split(u'\n');
        ASSERT_EQ(lines.size(), 15) << qPrintable(boxes.shown()[0].text);
        EXPECT_EQ(lines[2], QStringLiteral("Anzahl der Unterschiede: 12"));
        EXPECT_EQ(lines[3], QStringLiteral("Programm 1: Umlaufzeit 0 / 60"));
        EXPECT_EQ(lines[12], QStringLiteral("Programm 10: Umlaufzeit 0 / 69"));
        EXPECT_EQ(lines[14], QStringLiteral("Weitere Unterschiede anzeigen ?"));
        EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbIconError);
        if (!weiter)
            continue;
        EXPECT_EQ(boxes.shown()[1].text.split(u'\n'),
                  (QStringList{QStringLiteral("Unterschiede 11 bis 12 von 12:"), QStringLiteral("Programm 11: Umlaufzeit 0 / 70"),
                               QStringLiteral("Programm 12: Umlaufzeit 0 / 71")}));
        EXPECT_EQ(boxes.shown()[1].flags, MbIconError);
    }

    // The box as the user sees it, for a reader of the screenshots.
    const auto previous = TMsgBox::setPresenter([](TMsgBox& box) {
        box.show();
        QApplication::processEvents();
        kvtest::saveWindowScreenshot(&box, QStringLiteral("DateiVergleich"));
        box.close();
        return Ok;
    });
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, a)).expect(QStringLiteral("OpenDialogDaten"), pick(11804, b));
    EXPECT_EQ(main->DateiVergleich(), 12);
    TMsgBox::setPresenter(previous);
}

TEST_F(VergleichTest, NoVerdictWithoutBothFiles)
{
    const QString a = save(QStringLiteral("a.kvd"), [] { PutString32(QStringLiteral("Erste"), AD.standort1); });
    const QString b = save(QStringLiteral("b.kvd"));
    QFile damaged(dir.filePath(QStringLiteral("kaputt.kvd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(200, 'x'));
    damaged.close();

    // Both dialogs cancelled before any comparison: two empty records would look equal.
    EXPECT_EQ(compare(QString(), QString(), {}), -1);
    EXPECT_TRUE(shown.empty());

    EXPECT_EQ(compare(a, QString(), {}), -1) << "second dialog cancelled";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(GetString32(D1.AD.standort1).trimmed(), QStringLiteral("Erste"));

    // A file that cannot be read is said, and its record keeps what it held.
    const QString fehler = StringTools::substResourceString(7301, QStringLiteral("{1}"), damaged.fileName());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(fehler, Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, b))
            .expect(QStringLiteral("OpenDialogDaten"), pick(11804, damaged.fileName()));
        EXPECT_EQ(main->DateiVergleich(), -1);
    }
    EXPECT_EQ(D2.AD.phasenzahl, 0) << "the damaged file left its record alone";
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(fehler, Ok);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, damaged.fileName()));
        EXPECT_EQ(main->DateiVergleich(), -1) << "no second file asked for";
    }
    EXPECT_EQ(GetString32(D1.AD.standort1).trimmed(), QString()) << "b.kvd, read before";
}

TEST_F(VergleichTest, AShiftClickOnTheSiteLabelStartsIt)
{
    const QString a = save(QStringLiteral("a.kvd"));
    QTest::mouseClick(main->LabelStandort, Qt::LeftButton);

    ScriptedMessageBoxes boxes;
    boxes.expect(11805, Ok);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("OpenDialogDaten"), pick(11803, a))
        .expect(QStringLiteral("OpenDialogDaten"), pick(11804, a));
    QTest::mouseClick(main->LabelStandort, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.pending(), 0);
}
