// The whole data set check in the program as main() builds it: every check runs on the stored
// programs, none is left out for want of a window, and a fault in a released program that no
// editor shows is listed after a load and before a save or a send.

#include "AppFixture.h"
#include "support/CheckDataSets.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/DataSetGate.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FMessageBox.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/RecordImage.h"
#include "model/UebergangsprogrammeData.h"
#include "text/Texts.h"
#include "timeplans/FormGrafik.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::sauberesPaar;
using kvtest::vollerDatensatz;
namespace EO = EditorOpeners;

namespace {

QString gruppen(int a, const char* mitte, int b)
{
    const QString leer(12, u' ');
    return QStringLiteral("Gruppe %1 ").arg(a, 2) + leer + QString::fromLatin1(mitte) + QStringLiteral("%1 ").arg(b, 2) +
           leer;
}

// The main window of the whole program after its first showing, its timers held still.
class WholeCheckTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        ASSERT_NE(FormHaupt, nullptr);
        ASSERT_NE(FormFehlerliste, nullptr);
        FSpeichern = 1;
        AutoOeffnen = 0;
        FormHaupt->ShowInitExecuted = true;
        FormHaupt->FormShowInit();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
    }
    void TearDown() override
    {
        FSpeichern = 0;
        forms.reset();
        MainWindowTest::TearDown();
    }

    static QStringList liste() { return FormFehlerliste->Fehlerliste().text().split(u'\n'); }
    static QStringList pruefe()
    {
        FormHaupt->Pruefung().Pruefen();
        return FormFehlerliste->Fehlerliste().WasDa() ? liste() : QStringList();
    }
    static QString konsole() { return FormConsole ? FormConsole->text() : QString(); }

    // The list as the user sees it, then the button the user presses on it.
    static ScriptedDialogs::Action lesen(QStringList& gesehen, bool& mitAbbrechen, const char* knopf)
    {
        return [&gesehen, &mitAbbrechen, knopf](QDialog& d) {
            gesehen = liste();
            FormFehlerliste->Abgleichen();
            kvtest::saveScreenshot(&d, QStringLiteral("FormFehlerlisteFehlerImProgramm2"));
            auto* abbrechen = d.findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"));
            mitAbbrechen = abbrechen && abbrechen->isVisibleTo(&d);
            d.findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
        };
    }

    QTemporaryDir folder;
    std::unique_ptr<TProgramForms> forms;
};

bool keinAuslassen(const QStringList& zeilen)
{
    for (const QString& z : zeilen) {
        if (z.contains(u"übersprungen") || z.contains(u"nicht vorhanden")) {
            ADD_FAILURE() << z.toStdString();
            return false;
        }
    }
    return true;
}

TEST_F(WholeCheckTest, EveryCheckRunsOnTheDefaultAndOnAFullDataSet)
{
    const QStringList standard = pruefe();
    EXPECT_TRUE(keinAuslassen(standard));

    vollerDatensatz(*hostDatabase());
    const QStringList voll = pruefe();
    ASSERT_FALSE(voll.isEmpty());
    EXPECT_TRUE(keinAuslassen(voll));
    EXPECT_TRUE(keinAuslassen(konsole().split(u'\n')));
    // The blocks of the editors' tests and of the plan checks are there for the last program.
    for (const char* kopf : {"Signalzeitenplan - Programm 12:", "Einschaltprogramm - Programm 12:",
                             "Ausschaltprogramm - Programm 12:", "Gruppen bezogene Hinweise - Programm 12:"})
        EXPECT_TRUE(voll.contains(QString::fromUtf8(kopf))) << kopf << "\n" << voll.join(u'\n').toStdString();
    EXPECT_EQ(FormFehlerliste->Fehlerliste().PlanTyp(), 0);
}

struct Fehlerfall {
    const char* name;
    std::function<void()> einbauen; // into program 2, which no editor shows
    QString kopf;                   // the block it is listed under ("" for the general block)
    QString zeile;
    // Step forms are a KSL 48's of the firmware that keeps them: a VTR holds none.
    bool schrittform = false;
};

const Fehlerfall kFehler[] = {
    {"conflicting greens overlap",
     [] {
         PD[1].gruenvon1[1] = 20;
         PD[1].gruenbis1[1] = 40;
     },
     QStringLiteral("Signalzeitenplan - Programm 2:"), gruppen(1, " mit Gruppe ", 2)},
    {"intergreen shorter than the matrix", [] { kvtest::planZuKnapp(1); },
     QStringLiteral("Signalzeitenplan - Programm 2:"), gruppen(1, " zu Gruppe ", 2)},
    {"minimum green cut", [] { PD[1].gruenbis1[0] = 8; }, QStringLiteral("Gruppen bezogene Hinweise - Programm 2:"),
     QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe 1 ") + QString(12, u' ')},
    {"switch-on program too close to the plan",
     [] {
         EP_P[1].Dauer = 5;
         EP_P[1].GruenV[0] = 0;
         EP_P[1].GruenB[0] = 5;
         PD[1].ezp = 35;
     },
     QStringLiteral("Bei Einschaltprogramm nach Signalzeitenplan - Programm 2:"), gruppen(1, " zu Gruppe ", 2)},
    // The controller runs its fault switch-off program on a fault: a file or a read-back can
    // carry greens into it that its editor cannot draw.
    {"conflicting greens together in the fault switch-off program",
     [] {
         AP2_P[1].Dauer = 12;
         for (int g = 0; g < 2; ++g) {
             AP2_P[1].GruenV[g] = 0;
             AP2_P[1].GruenB[g] = 12;
         }
     },
     QStringLiteral("Ausschaltprogramm bei Störung - Programm 2:"), gruppen(1, " mit Gruppe ", 2)},
    {"an intergreen cut short in the fault switch-off program's steps",
     [] {
         AGD.KSLVersion = 10; // the firmware that keeps step programs
         kvtest::zuKnapp(AP2_S[1]);
     },
     QStringLiteral("Ausschaltprogramm bei Störung - Programm 2:"), gruppen(1, " zu Gruppe ", 2), true},
    {"the fault switch-off program too close to the plan",
     [] {
         AP2_P[1].Dauer = 10;
         AP2_P[1].GruenV[1] = 0;
         AP2_P[1].GruenB[1] = 10;
         PD[1].azp = 25;
     },
     QStringLiteral("Bei Signalzeitenplan nach Ausschaltprogramm bei Störung - Programm 2:"), gruppen(1, " zu Gruppe ", 2)},
    {"unequal program change points", [] { PD[1].gsp[0] = 15; }, QString(),
     QStringLiteral("Die GSP's in den freigegebenen Programmen stimmen nicht überein !")},
    {"a group that lost its interlocks, green with others",
     [] {
         ZWI[1][1][0] = ZWI[1][0][1] = 0;
         GRV[1][1][0] = GRV[1][0][1] = 0;
     },
     QString(),
     QStringLiteral("Gruppe  2 ") + QString(12, u' ')
         + QStringLiteral(" ist zu keiner Gruppe feindlich, in Programm 2 aber gleichzeitig mit Gruppe(n) 3, 4 grün !")},
};

// The line follows its block heading; an empty heading is the general block.
bool gelistet(const QStringList& zeilen, const Fehlerfall& f)
{
    const qsizetype kopf = zeilen.indexOf(f.kopf.isEmpty() ? QStringLiteral("Allgemeine Hinweise") : f.kopf);
    return kopf >= 0 && zeilen.indexOf(f.zeile, kopf) > kopf;
}

TEST_F(WholeCheckTest, AFaultOfAProgramNoEditorShowsIsListedBeforeSaveAndSendAndAfterLoad)
{
    int nr = 0;
    for (const int typ : {int(ATypKSL48), int(ATypVTRKabel)}) {
    SCOPED_TRACE(typ);
    const auto paar = [typ] {
        sauberesPaar();
        AGD.ATyp = typ;
    };
    paar();
    const QStringList ohne = pruefe();
    for (const Fehlerfall& f : kFehler)
        ASSERT_FALSE(gelistet(ohne, f)) << f.name << " is found without the fault";

    for (const Fehlerfall& f : kFehler) {
        SCOPED_TRACE(f.name);
        if (f.schrittform && typ != ATypKSL48)
            continue;
        paar();
        f.einbauen();
        ASSERT_FALSE(FormGrafik && FormGrafik->isVisible()) << "the timing plan editor is closed";
        const QString datei = folder.filePath(QStringLiteral("fall%1.kvd").arg(++nr));
        QStringList gesehen;
        bool mitAbbrechen = false;

        // Save: the list with its cancel button; "Abbrechen" stores nothing, "Ignorieren" stores.
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), lesen(gesehen, mitAbbrechen, "ButtonAbbruch"));
            EXPECT_FALSE(FormHaupt->DatenSpeichernUnter(true));
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(gelistet(gesehen, f)) << "before the save:\n" << gesehen.join(u'\n').toStdString();
        EXPECT_TRUE(mitAbbrechen);
        EXPECT_FALSE(QFileInfo::exists(datei));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), lesen(gesehen, mitAbbrechen, "ButtonOk"));
            dialogs.expect(QStringLiteral("SaveDialogDaten"), [datei](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(datei);
                d.done(QDialog::Accepted);
            });
            EXPECT_TRUE(FormHaupt->DatenSpeichernUnter(true));
            EXPECT_EQ(dialogs.pending(), 0);
        }
        ASSERT_TRUE(QFileInfo::exists(datei));

        // Load: the list after the file was read, with OK only.
        RecordImage::zero(PD);
        {
            kvtest::ScriptedMessageBoxes boxes;
            boxes.expect(11707, MsgBoxAnswer::Nein); // the data set in memory is dropped
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("OpenDialogDaten"), [datei](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(datei);
                d.done(QDialog::Accepted);
            });
            dialogs.expect(QStringLiteral("FormFehlerliste"), lesen(gesehen, mitAbbrechen, "ButtonOk"));
            FormHaupt->MDatenLadenClick();
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(gelistet(gesehen, f)) << "after the load:\n" << gesehen.join(u'\n').toStdString();
        EXPECT_FALSE(mitAbbrechen);

        // Send: the list with its cancel button; "Abbrechen" starts no transfer.
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), lesen(gesehen, mitAbbrechen, "ButtonAbbruch"));
            FormHaupt->SpeedButtonSendenClick();
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(gelistet(gesehen, f)) << "before the send:\n" << gesehen.join(u'\n').toStdString();
        EXPECT_TRUE(mitAbbrechen);
        QWidget* transfer = EO::existingWindow(EO::FSend);
        EXPECT_FALSE(transfer && transfer->isVisible()) << "no transfer after Abbrechen";
        EXPECT_TRUE(keinAuslassen(gesehen));
    }
    }
    EXPECT_TRUE(keinAuslassen(konsole().split(u'\n')));
}

} // namespace

namespace {

// The list shown before a save or a send and after a load is answered by keys alone: Esc is
// "Abbrechen" (after a load, which has nothing to cancel, it closes the list), Return presses
// the focused button, and every button has its letter of its own, there as everywhere.
TEST_F(WholeCheckTest, TheListBeforeASaveOrASendAndAfterALoadIsAnsweredByKeys)
{
    sauberesPaar();
    kFehler[0].einbauen();
    enum class Weg { Esc, ReturnAufAbbrechen, AltA, ReturnAufOk, AltI };
    QStringList buchstaben;
    // Works the list as a user would; tells whether the list closed by that.
    const auto beantworten = [&buchstaben](Weg weg, bool& zu) {
        return [&buchstaben, weg, &zu](QDialog& d) {
            d.activateWindow();
            (void)QTest::qWaitForWindowActive(&d, 1000);
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
            auto* abbruch = d.findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"));
            buchstaben.clear();
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                if (!b->isHidden())
                    buchstaben << b->text();
            }
            switch (weg) {
            case Weg::Esc: QTest::keyClick(d.findChild<QWidget*>(QStringLiteral("Liste")), Qt::Key_Escape); break;
            case Weg::ReturnAufAbbrechen:
                abbruch->setFocus(Qt::TabFocusReason);
                QTest::keyClick(abbruch, Qt::Key_Return);
                break;
            case Weg::AltA: QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); break;
            case Weg::ReturnAufOk:
                ok->setFocus(Qt::TabFocusReason);
                QTest::keyClick(ok, Qt::Key_Return);
                break;
            case Weg::AltI: QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier); break;
            }
            // A letter presses its button as a click does, which lets go a moment later.
            zu = QTest::qWaitFor([&d] { return !d.isVisible(); }, 1000);
            if (!zu)
                d.close();
        };
    };
    const auto eigeneBuchstaben = [](const QStringList& texte) {
        QSet<QChar> gesehen;
        for (const QString& t : texte) {
            const qsizetype i = t.indexOf(u'&');
            if (i < 0 || i + 1 >= t.size() || gesehen.contains(t[i + 1].toLower()))
                return false;
            gesehen.insert(t[i + 1].toLower());
        }
        return true;
    };
    int nr = 0;
    for (const Weg weg : {Weg::Esc, Weg::ReturnAufAbbrechen, Weg::AltA, Weg::ReturnAufOk, Weg::AltI}) {
        SCOPED_TRACE(int(weg));
        const bool speichert = weg == Weg::ReturnAufOk || weg == Weg::AltI;
        const QString datei = folder.filePath(QStringLiteral("tasten%1.kvd").arg(++nr));
        bool zu = false;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), beantworten(weg, zu));
            if (speichert) {
                dialogs.expect(QStringLiteral("SaveDialogDaten"), [datei](QDialog& d) {
                    static_cast<QFileDialog&>(d).selectFile(datei);
                    d.done(QDialog::Accepted);
                });
            }
            EXPECT_EQ(FormHaupt->DatenSpeichernUnter(true), speichert);
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(zu) << "the keys answer the list before the save";
        EXPECT_EQ(buchstaben.size(), 3);
        EXPECT_TRUE(eigeneBuchstaben(buchstaben)) << buchstaben.join(u'|').toStdString();
        EXPECT_EQ(QFileInfo::exists(datei), speichert);
        if (speichert)
            continue;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), beantworten(weg, zu));
            FormHaupt->SpeedButtonSendenClick();
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(zu) << "the keys answer the list before the send";
        EXPECT_TRUE(eigeneBuchstaben(buchstaben)) << buchstaben.join(u'|').toStdString();
        QWidget* transfer = EO::existingWindow(EO::FSend);
        EXPECT_FALSE(transfer && transfer->isVisible()) << "no transfer after Abbrechen";
    }

    // After a load the list has OK alone: Esc, Return on it and its letter close it.
    const QString datei = folder.filePath(QStringLiteral("tasten4.kvd"));
    ASSERT_TRUE(QFileInfo::exists(datei));
    for (const auto& [name, tasten] : std::vector<std::pair<const char*, std::function<void(QDialog&)>>>{
             {"Esc", [](QDialog& d) { QTest::keyClick(d.findChild<QWidget*>(QStringLiteral("Liste")), Qt::Key_Escape); }},
             {"Return", [](QDialog& d) {
                  auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
                  ok->setFocus(Qt::TabFocusReason);
                  QTest::keyClick(ok, Qt::Key_Return);
              }},
             {"Alt+O", [](QDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); }}}) {
        SCOPED_TRACE(name);
        bool zu = false;
        QStringList texte;
        kvtest::ScriptedMessageBoxes boxes; // the data set was just saved: nothing is asked
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogDaten"), [datei](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(datei);
            d.done(QDialog::Accepted);
        });
        dialogs.expect(QStringLiteral("FormFehlerliste"), [&, f = tasten](QDialog& d) {
            d.activateWindow();
            (void)QTest::qWaitForWindowActive(&d, 1000);
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                if (!b->isHidden())
                    texte << b->text();
            }
            f(d);
            zu = QTest::qWaitFor([&d] { return !d.isVisible(); }, 1000);
            if (!zu)
                d.close();
        });
        FormHaupt->MDatenLadenClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(zu);
        EXPECT_EQ(texte.size(), 2);
        EXPECT_TRUE(eigeneBuchstaben(texte)) << texte.join(u'|').toStdString();
    }
}

} // namespace

namespace {

// The lines naming a green inside a switch program shorter than its minimum, each with the
// program and group headings it stands under.
QStringList innereGruenzeiten(const QStringList& zeilen)
{
    QStringList befunde;
    QString programm, gruppe;
    for (const QString& zeile : zeilen) {
        const QString z = zeile.trimmed();
        if (z.startsWith(QStringLiteral("Einschaltprogramm - Programm"))
            || z.startsWith(QStringLiteral("Ausschaltprogramm - Programm")))
            programm = z;
        else if (z.startsWith(QStringLiteral("Gruppe ")) && z.endsWith(u':'))
            gruppe = z;
        else if (z.startsWith(QStringLiteral("Min Freigabezeit unterschritten: Grün ab")))
            befunde << programm + QStringLiteral(" / ") + gruppe + QStringLiteral(" / ") + z;
    }
    return befunde;
}

// The count of hints an editor's list ends with; -1 without one.
int hinweisZahl(const QStringList& zeilen)
{
    static const QRegularExpression zahl(QStringLiteral("^Hinweise +: (\\d+)$"));
    for (const QString& z : zeilen) {
        if (const QRegularExpressionMatch m = zahl.match(z); m.hasMatch())
            return m.captured(1).toInt();
    }
    return -1;
}

// Every program in the form a VTR keeps its switch programs in: three steps, all red but
// group 1, green for the 2 s of the middle step.
void gruenImZweitenSchritt(EAS_TYP (&programme)[12][3], int erster, int letzter)
{
    AGD.ATyp = ATypVTRFunk;
    AGD.VTRVersion = 2;
    for (EAS_TYP(&S)[3] : programme) {
        const int dauer[3] = {erster, 2, letzter};
        for (int i = 0; i < 3; ++i) {
            S[i].dauer = dauer[i];
            for (int g = 0; g < 4; ++g)
                S[i].rotan[g] = 1;
        }
        S[1].rotan[0] = 0;
        S[1].gruenan[0] = 1;
    }
}

struct InnererFall {
    const char* name;
    void (TFormHaupt::*oeffnen)();
    const QString* editor;
    bool* pruefen; // the main window's flag of the periodic check of this kind
    std::function<void()> einbauen; // into every program; two are released
    QString befund;
};

// A 2 s green of group 1, whose minimum is 5 s, inside the switch program of each program.
const InnererFall kInnen[] = {
    {"switch-on, interval form", &TFormHaupt::Einschaltprog, &EO::FEinProg, &CheckProgEin,
     [] {
         for (EAP_TYP& P : EP_P) {
             P.Dauer = 10;
             P.GruenV[0] = 2;
             P.GruenB[0] = 4;
         }
     },
     QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde 2 - ermittelte Grünzeit = 2 Sek. (erforderlich = 5 Sek.)")},
    {"switch-off, interval form", &TFormHaupt::Ausschaltprog1, &EO::FAus1Prog, &CheckProgAus1,
     [] {
         for (EAP_TYP& P : AP1_P) {
             P.Dauer = 10;
             P.GruenV[0] = 4;
             P.GruenB[0] = 6;
         }
     },
     QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde 4 - ermittelte Grünzeit = 2 Sek. (erforderlich = 5 Sek.)")},
    {"switch-on, step form", &TFormHaupt::Einschaltprog, &EO::FEinSchritt, &CheckProgEin,
     [] { gruenImZweitenSchritt(EP_S, 3, 5); },
     QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde 3 - ermittelte Grünzeit = 2 Sek. (erforderlich = 5 Sek.)")},
    {"switch-off, step form", &TFormHaupt::Ausschaltprog1, &EO::FAus1Schritt, &CheckProgAus1,
     [] { gruenImZweitenSchritt(AP1_S, 4, 4); },
     QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde 4 - ermittelte Grünzeit = 2 Sek. (erforderlich = 5 Sek.)")},
};

// A green inside a switch program shorter than its group's minimum green is the same hint,
// in the same words and counted once, in the editor's list at OK, in the main window's
// periodic check of the programs and in the whole list that gates a save or a send.
TEST_F(WholeCheckTest, AShortGreenInsideASwitchProgramIsOneHintInTheEditorsAndTheWholeList)
{
    for (const InnererFall& f : kInnen) {
        SCOPED_TRACE(f.name);
        sauberesPaar();
        f.einbauen();

        // The whole list, and its count of hints with the green at its minimum.
        const QStringList ganz = pruefe();
        const int hinweise = FormFehlerliste->Fehlerliste().Hinweise;
        SigGrpStamm[0].MinGr = 2;
        EXPECT_EQ(innereGruenzeiten(pruefe()), QStringList()) << "a green of its minimum is no hint";
        const int ohne = FormFehlerliste->Fehlerliste().Hinweise;
        SigGrpStamm[0].MinGr = 5;
        const QStringList befunde = innereGruenzeiten(ganz);
        ASSERT_EQ(befunde.size(), 2) << ganz.join(u'\n').toStdString();
        for (const QString& b : befunde)
            EXPECT_TRUE(b.endsWith(f.befund)) << b.toStdString();
        EXPECT_EQ(hinweise - ohne, 2) << "each green counts one hint";
        EXPECT_EQ(FormFehlerliste->Fehlerliste().ZwischenFehler, 0);

        // The editor the main window opens for the kind; OK lists the hints and asks.
        (FormHaupt->*f.oeffnen)();
        QWidget* editor = EO::existingWindow(*f.editor);
        ASSERT_TRUE(editor && editor->isVisible()) << qPrintable(*f.editor);
        QStringList amOk;
        bool mitAbbrechen = false;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"), [&](QDialog& d) {
                amOk = liste();
                kvtest::saveWindowScreenshot(&d, QStringLiteral("FormFehlerlisteGruenImSchaltprogramm"));
                auto* abbrechen = d.findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"));
                mitAbbrechen = abbrechen && abbrechen->isVisibleTo(&d);
                abbrechen->click();
            });
            editor->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            EXPECT_EQ(dialogs.pending(), 0) << "OK asks about the hints";
        }
        EXPECT_TRUE(mitAbbrechen);
        EXPECT_TRUE(editor->isVisible()) << "Abbrechen keeps the editor open";
        EXPECT_EQ(innereGruenzeiten(amOk), befunde) << amOk.join(u'\n').toStdString();
        EXPECT_EQ(hinweisZahl(amOk), 2) << amOk.join(u'\n').toStdString();
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormFehlerliste"),
                           [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click(); });
            editor->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_FALSE(editor->isVisible()) << "Ignorieren finishes the OK";

        // The main window's periodic check of the kind.
        CheckAlles = CheckPhasenplan = CheckProgEin = CheckProgAus1 = false;
        *f.pruefen = true;
        FormFehlerliste->Fehlerliste().ListeLoeschen();
        FormHaupt->mS250Timer();
        EXPECT_FALSE(*f.pruefen);
        EXPECT_TRUE(FormFehlerliste->isVisible()) << "the periodic check shows what it found";
        const QStringList periodisch = liste();
        EXPECT_EQ(innereGruenzeiten(periodisch), befunde) << periodisch.join(u'\n').toStdString();
        EXPECT_EQ(hinweisZahl(periodisch), 2) << periodisch.join(u'\n').toStdString();
        EO::existingWindow(EO::FFehlerHinweise)->hide();
        if (editor->isVisible())
            editor->hide();
    }
}

} // namespace
