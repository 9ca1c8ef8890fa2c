// What the program tells a technician around a real send and read: the flash delete window
// opened after a transfer reports no deletion it did not make, a line pulled after a complete
// send asks for no resend while one pulled halfway does. Through the transfer dialog and the
// main window's pump against a controller on a pseudo-terminal that keeps what it is sent.

#include "StoringFixture.h"

#include "common/DataSetOrigin.h"
#include "online/Tools.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using kvtest::Typ;

const Typ kTypen[] = {
    {"KSL 24 7.5x", ATypKSL24, 15, 4, 2, true},
    {"KSL 48", ATypKSL48, 15, 24, 6, true},
    {"VTR", ATypVTRKabel, 0, 12, 4, false},
};

class NachUebertragungTest : public kvtest::StoringTransferTest {
protected:
    void SetUp() override
    {
        kvtest::StoringTransferTest::SetUp();
        registerFormTools();
    }
    void TearDown() override
    {
        unregisterFormTools();
        kvtest::StoringTransferTest::TearDown();
    }

    // The Tools window opened as the main window's node opens it, watched with the pump
    // running for a while: the texts of the boxes it showed meanwhile.
    std::vector<QString> oeffneTools(const QString& bild)
    {
        main->FToolsClick();
        EXPECT_NE(FormTools, nullptr);
        if (!FormTools)
            return {};
        main->IO->start();
        kvtest::ScriptedMessageBoxes keine;
        QTest::qWait(600);
        kvtest::saveScreenshot(FormTools, bild);
        std::vector<QString> texte;
        for (const auto& b : keine.shown())
            texte.push_back(b.text);
        return texte;
    }

    void schliesseTools()
    {
        FormTools->findChild<QPushButton*>(QStringLiteral("ButtonSchliessen"))->click();
        main->IO->stop();
    }

    // The text of the box the pump shows within a few seconds.
    QString naechsteMeldung(const QString& teil)
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(teil, MsgBoxAnswer::Ok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 10000));
        return boxes.shown().empty() ? QString() : boxes.shown()[0].text;
    }
};

} // namespace

// The status record a send or read leaves behind answers no delete; a confirmed delete is
// reported once the controller's status record answers it.
TEST_F(NachUebertragungTest, ToolsAfterATransferReportsOnlyADeleteItMade)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        const QString n = QString::number(&t - kTypen);
        for (const bool senden : {true, false}) {
            SCOPED_TRACE(senden ? "after a send" : "after a read");
            if (!senden)
                neu();
            uebertrage(senden);
            EXPECT_TRUE(oeffneTools(QStringLiteral("Tools-nach-%1-%2").arg(senden ? "Senden" : "Lesen", n)).empty())
                << "no box while nothing was deleted";
            EXPECT_EQ(controller->geloescht(), 0);
            schliesseTools();
        }

        // A real delete, confirmed with "Ja", ends in its report.
        ASSERT_TRUE(oeffneTools(QStringLiteral("Tools-vor-Loeschen-%1").arg(n)).empty());
        FormTools->findChild<QRadioButton*>(QStringLiteral("RadioButtonDaten"))->click();
        {
            kvtest::ScriptedMessageBoxes frage;
            frage.expect(14000, MsgBoxAnswer::Ja);
            FormTools->findChild<QPushButton*>(QStringLiteral("BitBtnClear"))->click();
            EXPECT_EQ(frage.pending(), 0);
        }
        EXPECT_EQ(naechsteMeldung(QStringLiteral("Löschen")).toStdString(), LoadStr(14002).toStdString());
        EXPECT_EQ(controller->geloescht(), 1);
        schliesseTools();
    }
}

// A pulled cable after every record was acknowledged leaves a complete data set in the
// controller; one pulled during the send leaves part of one and says so.
TEST_F(NachUebertragungTest, APullAfterACompleteSendAsksForNoResendAPullHalfwayDoes)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        for (const bool fertig : {true, false}) {
            SCOPED_TRACE(fertig ? "pulled after Fertig" : "pulled at record 200");
            plane(t);
            planen(t);
            // The box shows its lines without the table's carriage returns.
            const QString keineVerbindung = LoadStr(UstNum == 2 ? 11623 : 11624).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Halfway, the smaller VTR set too.
            auflegenBei = fertig ? 0 : std::min(200, DSZahl(true) / 2);
            kvtest::ScriptedMessageBoxes boxes;
            boxes.expectContaining(QStringLiteral("Bitte Anlagentyp"), MsgBoxAnswer::Ok);
            TFormSenden* d = starte(true);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(bisFertig(d), fertig);
            if (fertig) {
                EXPECT_EQ(DSCount, DSZahl(true));
                EXPECT_EQ(boxes.pending(), 1);
                line->hangUp();
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 10000));
            main->IO->stop();
            const QString text = boxes.shown().empty() ? QString() : boxes.shown()[0].text;
            if (fertig) {
                EXPECT_EQ(text.toStdString(), keineVerbindung.toStdString());
                continue;
            }
            EXPECT_LT(DSCount, DSZahl(true));
            EXPECT_EQ(text.toStdString(),
                      (keineVerbindung
                       + QStringLiteral("\n\nDie Übertragung wurde nach Datensatz %1 von %2 unterbrochen.\n"
                                        "Die Daten in der Steuerung können unvollständig sein,\n"
                                        "bitte die Daten erneut senden !")
                             .arg(DSCount)
                             .arg(DSZahl(true)))
                          .toStdString());
        }
    }
}

// A controller whose firmware is not the plan's stops the send at record 1, after the send
// switched it off: the technician learns both versions and that the junction is dark now.
TEST_F(NachUebertragungTest, AFirmwareMismatchNamesBothVersionsAndThatTheControllerIsOff)
{
    for (const Typ& t : {kTypen[0], kTypen[1]}) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        controller->setFirmware("7.40");
        const QString zeile = QStringLiteral("Versionen stimmen nicht überein: geplant 7.5x, Steuerung 7.40");
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Versionen"), MsgBoxAnswer::Ok);
        boxes.setInspector([&](TMsgBox& box) { kvtest::saveScreenshot(&box, QStringLiteral("Versionen-%1").arg(t.atyp)); });
        TFormSenden* d = starte(true);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000));
        main->IO->stop();
        EXPECT_EQ(boxes.shown()[0].text.toStdString(),
                  (zeile
                   + QStringLiteral(" !\n\nDie Steuerung wurde für die Übertragung ausgeschaltet und ist jetzt aus.\n"
                                    "Zum Einschalten die Versionseinstellung auf die Version der Steuerung\n"
                                    "stellen und die Daten erneut senden, oder die Steuerung vor Ort einschalten."))
                      .toStdString());
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelMeldung"))->text().toStdString(), zeile.toStdString());
        EXPECT_EQ(controller->taken(), 1) << "nothing after record 1";
        kvtest::saveScreenshot(d, QStringLiteral("Senden-Versionen-%1").arg(t.atyp));
        d->hide();
    }
}

// A VTR names no firmware: it judges the version the send states, or, before 6.00, answers
// in a short form that knows no verdict. Either way the send stops by record 1, and a VTR is
// never switched for a send, and the technician learns the plan's version, what the controller said
// and that its data are untouched.
TEST_F(NachUebertragungTest, AVTRThatRefusesThePlannedFirmwareSaysWhatItFoundAndThatItWasNotSwitched)
{
    const struct {
        const char* name;
        bool kurz;
        const char* gefunden;
    } faelle[] = {
        {"a verdict in its status record", false, "meldet eine andere Version"},
        {"the short status record before 6.00", true, "vor 6.00"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        plane(kTypen[2]);
        planen(kTypen[2]);
        controller->setFirmware("5.04");
        controller->setKurzerStatus(f.kurz);
        const QString zeile =
            QStringLiteral("Versionen stimmen nicht überein: geplant 6.00, Steuerung ") + QString::fromLatin1(f.gefunden);
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Versionen"), MsgBoxAnswer::Ok);
        boxes.setInspector([&](TMsgBox& box) { kvtest::saveScreenshot(&box, QStringLiteral("Versionen-VTR-%1").arg(f.kurz)); });
        TFormSenden* d = starte(true);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000));
        main->IO->stop();
        EXPECT_EQ(boxes.shown()[0].text.toStdString(),
                  (zeile
                   + QStringLiteral(" !\n\nDie Steuerung wurde nicht umgeschaltet, ihre Daten sind unverändert.\n"
                                    "Zum Übertragen die Versionseinstellung auf die Version der Steuerung\n"
                                    "stellen und die Daten erneut senden."))
                      .toStdString());
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelMeldung"))->text().toStdString(), zeile.toStdString());
        // The short form answers the ready query in the same way, so the send stops before record 1.
        EXPECT_EQ(controller->taken(), f.kurz ? 0 : 1) << "nothing of the data set";
        kvtest::saveScreenshot(d, QStringLiteral("Senden-Versionen-VTR-%1").arg(f.kurz));
        d->hide();
    }
}

// "Fertig": Return takes the finished transfer, whichever button the focus is on; it never
// starts the code entry again.
TEST_F(NachUebertragungTest, ReturnClosesAFinishedTransfer)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        for (const bool senden : {true, false}) {
            SCOPED_TRACE(senden ? "send" : "read");
            kvtest::ScriptedMessageBoxes keine;
            TFormSenden* d = starte(senden);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(bisFertig(d));
            QApplication::setActiveWindow(d);
            QWidget* fokus = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(fokus, Qt::Key_Return);
            EXPECT_FALSE(d->isVisible()) << "focus on " << fokus->objectName().toStdString();
            EXPECT_EQ(S_Sch, 0);
            EXPECT_EQ(E_Sch, 0);
            EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("EditCode"))->isVisible()) << "no code is asked again";
            main->IO->stop();
        }
    }
}

// A read whose line is pulled halfway names the record after which it stopped, as a send
// does.
TEST_F(NachUebertragungTest, APullHalfwayThroughAReadNamesTheRecordAfterWhichItStopped)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        uebertrage(true);
        neu();
        const QString keineVerbindung = LoadStr(UstNum == 2 ? 11623 : 11624).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        auflegenBei = telegramme + DSZahl(false) / 2;
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Bitte Anlagentyp"), MsgBoxAnswer::Ok);
        TFormSenden* d = starte(false);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(bisFertig(d)) << "the pull ends the read";
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 10000));
        main->IO->stop();
        ASSERT_GT(DSCount, 0);
        EXPECT_LT(DSCount, DSZahl(false));
        EXPECT_EQ(boxes.shown().empty() ? std::string() : boxes.shown()[0].text.toStdString(),
                  (keineVerbindung
                   + QStringLiteral("\n\nDas Lesen wurde nach Datensatz %1 von %2 unterbrochen.").arg(DSCount).arg(DSZahl(false)))
                      .toStdString());
    }
}

// The name a controller returns is padded to its field; the main window's caption names it
// without the padding.
TEST_F(NachUebertragungTest, TheNameReadFromTheControllerCarriesNoPaddingIntoTheCaption)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        // The planned set saved under its name, as a data file command leaves it.
        DataSetOrigin::setDirDaten(dir.filePath(QStringLiteral("Ost.kvd")));
        setSteuerungGelesen(false);
        uebertrage(true);
        neu();
        uebertrage(false);
        EXPECT_EQ(ProgCaption.toStdString(), "Ost");
        EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral("Ost"))) << main->windowTitle().toStdString();
    }
    DataSetOrigin::setDirDatenStandard();
    setSteuerungGelesen(false);
}
