#pragma once
// A planned data set on its way to a controller and back through the transfer dialog, the main
// window's own pump and a controller on a pseudo-terminal that keeps what it was sent and
// gives it back on a read. The line can be pulled once the controller has taken a given
// number of telegrams.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/StoringController.h"
#include "TransferFixture.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "online/Senden.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

struct Typ {
    const char* name;
    int atyp;
    uint8_t version;
    int gruppen;
    int programme;
    bool namen; // the parameter lists carry names
};

class StoringTransferTest : public kvtest::TransferTest {
protected:
    explicit StoringTransferTest(Fenster fenster = Fenster::Hauptfenster) : TransferTest(fenster) {}

    void TearDown() override
    {
        kvtest::TransferTest::TearDown();
        m_leser.reset();
        controller.reset();
        peer.reset();
        line.reset();
    }

    // The planned controller on the line, a new data set of its type.
    void plane(const Typ& t)
    {
        main->IO->stop();
        main->LinkPorts.controller().Close();
        m_leser.reset();
        controller.reset();
        peer.reset();
        telegramme = 0;
        auflegenBei = 0;
        line = std::make_unique<kvtest::PseudoTerminal>();
        ASSERT_TRUE(line->ok());
        AGD.ATyp = t.atyp;
        AGD.KSLVersion = t.version;
        // A VTR of the generation with the program change on demand.
        AGD.VTRVersion = t.atyp == ATypVTRKabel ? 1 : 0;
        main->SetData();
        m_agd = AGD;
        neu();
        UstNum = Ist_VTR() ? 1 : 2;
        // The check bytes start from the value of the planned type and firmware.
        peer = std::make_unique<kvtest::ControllerPeer>(*line, uint8_t(UstNum), PruefStart());
        controller = std::make_unique<kvtest::StoringController>(*peer, uint8_t(UstNum), uint8_t(46 + t.atyp));
        m_leser = std::make_unique<QSocketNotifier>(line->peerDescriptor(), QSocketNotifier::Read);
        QObject::connect(m_leser.get(), &QSocketNotifier::activated, [this] {
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                ++telegramme;
                const QByteArray a = controller->answer(t);
                // The cable is pulled once the controller has taken the telegram: its answer
                // never goes out.
                if (auflegenBei > 0 && telegramme >= auflegenBei) {
                    auflegenBei = 0;
                    m_leser->setEnabled(false);
                    line->hangUp();
                    return;
                }
                if (!a.isEmpty())
                    peer->send(a);
            }
        });
        main->LinkPorts.controller().setDeviceName(line->devicePath());
        main->LinkPorts.controller().Open();
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }

    // A new data set for the planned controller, its extension database empty.
    void neu()
    {
        DefAlles();
        AGD = m_agd;
        dataSetHost()->database()->clear();
    }

    // What a planner enters: groups with their times, released programs with their windows,
    // intergreens and interlocks, a week plan, the intergreen calculation with vehicle
    // lengths, and the names of two parameter lists where the type has them.
    void planen(const Typ& t)
    {
        const int z = t.gruppen;
        AD.phasenzahl = z;
        AD.festzeit = 1;
        for (int g = 0; g < z; ++g) {
            const bool fuss = g == z - 1;
            SigGrpStamm[g].KFBP = fuss ? 1 : 0;
            SigGrpStamm[g].RG = fuss ? 0 : 1;
            SigGrpStamm[g].Ge = fuss ? 0 : 3;
            SigGrpStamm[g].MinGr = 5 + g % 3;
            AD.GrpAktiv[g] = 1;
        }
        for (int p = 0; p < t.programme; ++p) {
            AD.ProgDa[p] = 1;
            PD[p].umlaufzeit = 60 + 10 * p;
            for (int g = 0; g < z; ++g) {
                PD[p].gruenvon1[g] = 1 + 12 * (g % 4);
                PD[p].gruenbis1[g] = 9 + 12 * (g % 4) + p;
            }
        }
        for (int p = 0; p < 12; ++p) {
            ZWI[p][1][0] = 5;
            ZWI[p][0][1] = 4;
            ZWI[p][z - 1][z - 2] = 7;
            GRV[p][1][0] = GRV[p][0][1] = 1;
            GRV[p][z - 1][z - 2] = GRV[p][z - 2][z - 1] = 1;
        }
        // The switching points, and on the 48 family its day plans and week plan.
        for (int d = 0; d < 7; ++d) {
            SCHALT.Punkt[0][d][0] = 1;
            SCHALT.Punkt[0][d][1] = 600;
        }
        if (UstNum == 2) {
            for (int d = 0; d < 7; ++d)
                SCH_ERW.WoPlan[d] = d < 5 ? 1 : 2;
            PutStringN(QStringLiteral("Werktag"), SCH_ERW.PlanBez[0], 20);
            SCH_ERW.Startzeit[0][0] = 360;
            SCH_ERW.Prog[0][0] = 1;
            SCH_ERW.Startzeit[0][1] = 1320;
            SCH_ERW.Prog[0][1] = uint8_t(t.programme);
        }
        ZB.MitFahrzeuglaenge = 1;
        ZB.FLang210[0][1] = 6.0f;
        ZB.Ev[1][0] = 40.0f;
        if (t.namen)
            namen({{0, QStringLiteral("Tag")}, {2, QStringLiteral("Nacht")}});
    }

    static void namen(std::initializer_list<std::pair<int, QString>> liste)
    {
        Database& db = *dataSetHost()->database();
        // The names window stores a name for every list.
        SaveStringVector n;
        db.LoadData(&n);
        n.resize(24);
        for (const auto& [i, name] : liste)
            n[i] = name;
        db.SaveData(&n);
    }

    // The transfer dialog started the way the user starts it, the pump running.
    TFormSenden* starte(bool senden)
    {
        auto* d = dynamic_cast<TFormSenden*>(EditorOpeners::window(EditorOpeners::FSend));
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetSE(senden);
        d->SetFirst();
        // Labelled as the main window's commands label it: the KSL family asks for the code.
        d->SetStartCaption(LoadStr(UstNum == 2 ? 11713 : 11714));
        d->SetModified(false);
        d->show();
        if (UstNum == 2)
            d->findChild<QLineEdit*>(QStringLiteral("EditCode"))->setText(QStringLiteral("ABCDEF"));
        main->IO->start();
        d->ButtonStartClick();
        EXPECT_EQ(senden ? S_Sch : E_Sch, 10);
        return d;
    }

    // Until the dialog says Fertig; false when the transfer ended otherwise and took the
    // dialog with it.
    static bool bisFertig(TFormSenden* d)
    {
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
        const QPointer<TFormSenden> dialog(d);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible() || ok->isEnabled(); }, 120000));
        return dialog && dialog->isVisible();
    }

    // A whole transfer, the pump running, until the transfer ended. A read is taken over with
    // OK once it says Fertig.
    void uebertrage(bool senden)
    {
        kvtest::ScriptedMessageBoxes keine;
        TFormSenden* d = starte(senden);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(bisFertig(d)) << "the transfer ended early";
        EXPECT_EQ(DfueErg, 0);
        EXPECT_EQ(DSCount, DSZahl(senden)) << "every record of the transfer";
        d->ButtonOkClick();
        main->IO->stop();
    }

    QString speichere(const QString& name)
    {
        const QString datei = dir.filePath(name);
        EXPECT_TRUE(AllesSpeichern(datei));
        return datei;
    }

    // The compare as the main window runs it: the text of its box, which is saved as a picture
    // when a name is given.
    QString vergleiche(const QString& erste, const QString& zweite, const QString& bild = {})
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Dateien"), MsgBoxAnswer::Ok);
        if (!bild.isEmpty())
            boxes.setInspector([bild](TMsgBox& box) { kvtest::saveScreenshot(&box, bild); });
        kvtest::ScriptedDialogs dialogs;
        for (const QString& datei : {erste, zweite})
            dialogs.expect(QStringLiteral("OpenDialogDaten"), [datei](QDialog& dialog) {
                static_cast<QFileDialog&>(dialog).selectFile(datei);
                dialog.accept();
            });
        main->DateiVergleich();
        EXPECT_EQ(dialogs.pending(), 0);
        return boxes.shown().empty() ? QString() : boxes.shown()[0].text;
    }

    QTemporaryDir dir;
    std::unique_ptr<kvtest::PseudoTerminal> line;
    std::unique_ptr<kvtest::ControllerPeer> peer;
    std::unique_ptr<kvtest::StoringController> controller;
    // Telegrams the controller has taken since the line was planned.
    int telegramme = 0;
    // The line is pulled when the controller has taken this many telegrams; 0: never.
    int auflegenBei = 0;

private:
    std::unique_ptr<QSocketNotifier> m_leser;
    AGD_TYP m_agd{};
};

} // namespace kvtest
