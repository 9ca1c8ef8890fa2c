// Printing in the program as main() builds it, on a machine without a system printer: the
// print dialog's PDF file, a print after a failed or cancelled one, the printer setup's
// choice across a restart, and every printout of a filled data set checked for texts that
// run into each other or off the page.

#include "AppFixture.h"
#include "support/PageChecks.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/AppExceptions.h"
#include "app/ProgramForms.h"
#include "app/PrintDispatch.h"
#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FWahlMaxSignal.h"
#include "dialogs/ModalRunner.h"
#include "groups/SignalgeberausstattungData.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/DataSetHost.h"
#include "model/DataFile.h"
#include "model/DetectorRecords.h"
#include "model/GroupMatrices.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/TimeSwitching.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "printing/IDrucken.h"
#include "printing/PrintContributors.h"
#include "printing/Printer.h"
#include "text/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCheckBox>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <vector>

using kvtest::ScriptedDialogs;
namespace PC = PrintContributors;

namespace {

// A text field as the editors store it: blanks behind the text.
void text(int8_t* field, size_t size, const char* value)
{
    std::memset(field, ' ', size);
    std::memcpy(field, value, std::min(size, std::strlen(value)));
}

// Groups 1 to n named "K01" … with their red-amber, amber and minimum green.
void nameGroups(int n)
{
    for (int g = 0; g < n; ++g) {
        char name[12];
        std::snprintf(name, sizeof name, "K%02d", g + 1);
        text(SigGrpStamm[g].Bezeichnung, sizeof SigGrpStamm[g].Bezeichnung, name);
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 5;
    }
}

// A data set with something in every part the printouts read most: twelve named groups,
// three released programs with greens, the plan header, and controller-wide functions set
// away from their defaults on a firmware with both pages of that printout.
void fillDataSet()
{
    DefAlles();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 15;
    AD.phasenzahl = 12;
    text(AD.PlanNr, 32, "Plan 4711-2026");
    AD.PlanNr[31] = 0;
    text(AD.standort1, sizeof AD.standort1, "Kreuzung Nord / Hauptstrasse");
    nameGroups(12);
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    for (int p = 0; p < 3; ++p) {
        AD.ProgDa[p] = 1;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = 80 + 10 * p;
        for (int g = 0; g < 12; ++g) {
            PD[p].gruenvon1[g] = 2 + 3 * g;
            PD[p].gruenbis1[g] = 30 + 3 * g;
        }
    }
    AD.Stoer1Imp = 1;
    AD.StoerAus1 = 5;
    AD.SynAus1 = 120;
    AD.StoerFrei = 14;
    AD.NeustartNach = 10;
    AD.MaxNeustart = 3;
}

// Signal-head equipment stored for five groups, so that its printout fills a page up to the
// frame and begins a second one; one head with a contrast screen.
void storeEquipment()
{
    Database* db = hostDatabase();
    ASSERT_NE(db, nullptr);
    SignalgeberausstattungDataGruppeVector ausstattung;
    for (int g = 0; g < 5; ++g) {
        ausstattung.emplace_back(g);
        for (auto& head : ausstattung.back().Signalgeber)
            head.setBezeichnung(QStringLiteral("K%1").arg(g + 1));
    }
    ausstattung[0].Signalgeber.back().setKontrastblende(true);
    db->SaveData(&ausstattung);
    EXPECT_TRUE(db->SignalgeberausstattungDatenVorhanden());
}

// The program's forms on a machine the toolkit sees no printer on.
class PrintProgramTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "this machine has a system printer";
        start();
        Druckerauswahl = 1;
        fillDataSet();
        storeEquipment();
    }
    void TearDown() override
    {
        forms.reset();
        MainWindowTest::TearDown();
    }
    void start() { forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")}); }
    void restart()
    {
        forms.reset();
        start();
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    // The print dialog: the PDF file is the only target there is and is chosen already.
    static void printToPdf(ScriptedDialogs& dialogs)
    {
        dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) {
            auto* targets = d.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(targets, nullptr);
            ASSERT_EQ(targets->count(), 1) << "no system printer: the PDF file alone";
            EXPECT_EQ(targets->currentIndex(), 0);
            EXPECT_EQ(static_cast<QPrintDialog&>(d).printer()->outputFormat(), QPrinter::PdfFormat);
            d.accept();
        });
    }
    static void nameFile(ScriptedDialogs& dialogs, const QString& file)
    {
        dialogs.expect(QStringLiteral("PrintFileDialog"), [file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
            chooser.selectFile(file);
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        });
    }
    static void cancel(ScriptedDialogs& dialogs, const char* name)
    {
        dialogs.expect(QString::fromLatin1(name), [](QDialog& d) { d.done(QDialog::Rejected); });
    }

    void printPlan() { FormHaupt->Druck().DMin1Click(FormHaupt->Druck().menu().DMinItems[0]); }

    QTemporaryDir dir;
    std::unique_ptr<TProgramForms> forms;
};

QStringList pdfPages(const QString& pdf) { return kvtest::pdfText(pdf, false).split(u'\f', Qt::SkipEmptyParts); }

// A printout with a name of its own, a protocol: one line and its name.
class EigenerName : public IDrucken {
public:
    void SetKopieen(bool, int) override {}
    void Drucken(IPrinter& P) override { P.canvas().textOut(100, 100, QStringLiteral("Protokollzeile")); }
    QString dokumentName() const override { return QStringLiteral("PROG P-0042"); }
};

// The PDF file of a printout with its own name is proposed under that name beside the last
// one; the data set's printouts are proposed where they were before.
TEST_F(PrintProgramTest, APrintoutWithItsOwnNameIsProposedUnderIt)
{
    const auto vorschlag = [](ScriptedDialogs& dialogs, QString* name, const QString& ziel) {
        dialogs.expect(QStringLiteral("PrintFileDialog"), [name, ziel](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            if (!chooser.selectedFiles().isEmpty())
                *name = chooser.selectedFiles().constFirst();
            chooser.selectFile(ziel);
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        });
    };
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Plan.pdf")));
        printPlan();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    QString vorgeschlagen;
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        vorschlag(dialogs, &vorgeschlagen, file(QStringLiteral("PROG P-0042.pdf")));
        EigenerName protokoll;
        FormHaupt->Druck().Drucken(&protokoll);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(QFileInfo(vorgeschlagen).fileName(), QStringLiteral("PROG P-0042.pdf"));
    EXPECT_EQ(QFileInfo(vorgeschlagen).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("PROG P-0042.pdf"))));
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        vorschlag(dialogs, &vorgeschlagen, file(QStringLiteral("Plan.pdf")));
        printPlan();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(QFileInfo(vorgeschlagen).fileName(), QStringLiteral("Plan.pdf")) << "the protocol's name stays its own";
}

TEST_F(PrintProgramTest, ThePlanAndEverythingGoThroughTheDialogsPdfFileWithTheDefaultSettings)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Plan.pdf")));
        printPlan();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    const QString plan = file(QStringLiteral("Plan.pdf"));
    ASSERT_TRUE(QFile::exists(plan));
    EXPECT_EQ(kvtest::pdfPageCount(plan), 1);
    const QString first = pdfPages(plan).value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("Signalzeitenplan Programm 1"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Plan 4711-2026")));
    EXPECT_TRUE(first.contains(QStringLiteral("K12")));
    kvtest::pdfPageToScreenshot(plan, 1, QStringLiteral("DruckSignalzeitenplan"), 80);

    // "Alles Drucken": every part it prints begins on a page of its own, in one file.
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Alles.pdf")));
        FormHaupt->Druck().DAllesDruckenClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    const QString alles = file(QStringLiteral("Alles.pdf"));
    ASSERT_TRUE(QFile::exists(alles));
    const QStringList pages = pdfPages(alles);
    ASSERT_EQ(pages.size(), kvtest::pdfPageCount(alles));
    EXPECT_GE(pages.size(), 4) << "at least the three plans and the group data";
    for (int n = 0; n < pages.size(); ++n)
        EXPECT_TRUE(pages[n].contains(QStringLiteral("Erstellt mit "))) << "page " << n + 1 << " is a printed page";
    EXPECT_TRUE(pages.constFirst().contains(QStringLiteral("Plan 4711-2026"))) << "the info block of the first page";
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(pages.join(u'\f').contains(QStringLiteral("Signalzeitenplan Programm %1").arg(p)));

}

// "Alles Drucken" is one job with one numbering, "Seite n von N" from the first page to the
// last, and it carries every part the set holds: the site plan and the active groups too.
TEST_F(PrintProgramTest, AllesDruckenNumbersItsPagesOnceThroughTheJobWithTheSitePlan)
{
    const QString data = file(QStringLiteral("Alles.kvd"));
    ASSERT_EQ(AllesSpeichernMitKommentar(data, file(QStringLiteral("Alles.txt")), QByteArrayLiteral("Kommentar\r\n")),
              PaarErgebnis::Ganz);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(file(QStringLiteral("Alles.jpg")), "JPG"));
    {
        kvtest::ScriptedMessageBoxes boxes;
        const auto previous = ModalRunner::install([](QDialog& d) {
            d.done(QDialog::Rejected);
            return d.result();
        });
        FormHaupt->DatenLaden(data);
        ModalRunner::install(previous);
    }
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Alles.pdf")));
        FormHaupt->Druck().DAllesDruckenClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    const QString alles = file(QStringLiteral("Alles.pdf"));
    const QStringList pages = pdfPages(alles);
    const int n = kvtest::pdfPageCount(alles);
    ASSERT_EQ(pages.size(), n);
    ASSERT_GE(n, 6);
    for (int k = 1; k <= n; ++k) {
        const QString own = QStringLiteral("Seite %1 von %2").arg(k).arg(n);
        EXPECT_TRUE(pages[k - 1].contains(own)) << "page " << k << ":\n" << pages[k - 1].right(300).toStdString();
    }
    EXPECT_EQ(pages.join(u'\f').count(QStringLiteral("Seite 1 von")), 1) << "one numbering, not one per part";
    EXPECT_TRUE(pages.join(u'\f').contains(QStringLiteral("Lageplan (nicht massstabsgerecht)")));
    EXPECT_TRUE(pages.join(u'\f').contains(QStringLiteral("Aktive Gruppen")));
    kvtest::pdfPageToScreenshot(alles, n, QStringLiteral("AllesDruckenLetzteSeite"), 60);
}

// "Gruppendaten" prints as soon as the set has groups, before any program exists, and puts
// every master value the group editor shows on paper, each in the unit the editor shows it
// in; the structure number stands with the site in the info block.
TEST_F(PrintProgramTest, GroupDataPrintsEveryMasterValueOfASetWithoutPrograms)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    struct Row {
        int32_t kind, rg, ge, minGr;
        float rv;
        bool rvKmh;
        int32_t tue;
        float ev;
        bool evKmh;
        float laenge;
        bool blinken, anf;
        int32_t farbfolge;
        const char* zeile; // the row as the paper reads it
    };
    const Row rows[] = {
        {0, 1, 3, 5, 40, true, 2, 36, false, 6, true, false, 104,
         "1 K01 KFZ, LKW, Bus 1 3 5 40 km/h 2 10 m/s 6 x x Rotgelb 1 / Gelb 3"},
        {1, 0, 2, 7, 5.4f, false, 0, 3.6f, true, 5, false, true, 0,
         "2 K02 Fußgänger (FG/RF) 0 2 7 1,5 m/s 0 3,6 km/h x Rotgelb 0 / Gelb 0"},
        {2, 2, 4, 9, 30, true, 3, 25, true, 30, false, false, 12,
         "3 K03 Straßenbahn 2 4 9 30 km/h 3 25 km/h 30 Rotgelb 3 / Gelb 5"},
        {4, 1, 2, 6, 18, false, 1, 14.4f, false, 2, true, true, 107,
         "4 K04 Radfahrer 1 2 6 5 m/s 1 4 m/s 2 x x x Rotgelb 2 / Gelb 3"},
    };
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    AD.phasenzahl = int32_t(std::size(rows));
    AD.ZwiBer = 1;
    ZB.MitFahrzeuglaenge = 1;
    text(AD.Bauwerksnummer, sizeof AD.Bauwerksnummer, "BW 17-0815");
    for (size_t g = 0; g < std::size(rows); ++g) {
        const Row& r = rows[g];
        STAMM_TYP& s = SigGrpStamm[g];
        s.KFBP = r.kind;
        s.RG = r.rg;
        s.Ge = r.ge;
        s.MinGr = r.minGr;
        s.Rv = r.rv;
        s.DimkmhRv = r.rvKmh;
        s.Tue = r.tue;
        s.Ev = r.ev;
        s.DimkmhEv = r.evKmh;
        s.FLang = r.laenge;
        s.StBlinken = r.blinken;
        s.Anf = r.anf;
        s.Farbfolge = r.farbfolge;
    }
    FormHaupt->Druck().SetDruckMenu();
    QAction* alle = FormHaupt->Druck().menu().DGrpDatAlle;
    ASSERT_NE(alle, nullptr);
    ASSERT_TRUE(alle->isEnabled()) << "the groups are there, so is their printout";
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Gruppendaten.pdf")));
        alle->trigger();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    const QString pdf = file(QStringLiteral("Gruppendaten.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(kvtest::pdfPageCount(pdf), 1) << "no program, so the master values alone";
    const QString page = kvtest::pdfText(pdf, true).simplified();
    EXPECT_TRUE(page.contains(QStringLiteral("Gruppendaten: Stammdaten"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Bauwerksnummer: BW 17-0815"))) << page.toStdString();
    for (const Row& r : rows)
        EXPECT_TRUE(page.contains(QString::fromUtf8(r.zeile))) << r.zeile << "\n" << page.toStdString();
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("DruckGruppendatenStammdaten"), 80);
}

TEST_F(PrintProgramTest, TheControllerWideFunctionsPrintBothColumnsOnALandscapePage)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString pdf = file(QStringLiteral("Anlagenfunktionen.pdf"));
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, pdf);
        FormHaupt->Druck().DAnlagenfunktionenClick();
    }
    ASSERT_EQ(kvtest::pdfPageCount(pdf), 2);
    const QString first = kvtest::pdfText(pdf, true).split(u'\f').value(0);
    // Laid out as printed: the left column's line and the right column's heading side by side.
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("nach 14 Minuten\\(n\\) +Unterspannungsüberwachung :"))))
        << first.toStdString();
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("DruckAnlagenfunktionen"), 80);
}

TEST_F(PrintProgramTest, AFailedOrCancelledPrintLeavesThePrinterFreeForTheNext)
{
    const QString good = file(QStringLiteral("Danach.pdf"));
    const auto printsAfterwards = [&] {
        QFile::remove(good);
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, good);
        printPlan();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(QFile::exists(good)) << "the next print is written";
        EXPECT_FALSE(FormHaupt->Druck().Busy(false));
    };

    {
        SCOPED_TRACE("a file that cannot be written");
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("fehlt/Plan.pdf")));
        EXPECT_THROW(printPlan(), EPrinter) << "reported as the printer not being ready";
        EXPECT_FALSE(FormHaupt->Druck().Busy(false));
    }
    printsAfterwards();

    {
        SCOPED_TRACE("the print dialog cancelled");
        ScriptedDialogs dialogs;
        cancel(dialogs, "PrintDialog");
        printPlan();
    }
    printsAfterwards();

    {
        SCOPED_TRACE("the file dialog cancelled");
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        cancel(dialogs, "PrintFileDialog");
        printPlan();
    }
    printsAfterwards();

    {
        SCOPED_TRACE("a page that fails");
        const PC::Contributor real = *PC::find(PC::Anlagenfunktionen);
        PC::Contributor failing = real;
        failing.print = [](IPrinter& printer, PrintChoice) {
            printer.canvas().textOut(100, 100, QStringLiteral("halb"));
            throw Exception(QStringLiteral("Seite misslungen"));
        };
        PC::add(PC::Anlagenfunktionen, failing);
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, file(QStringLiteral("Halb.pdf")));
        EXPECT_THROW(FormHaupt->Druck().DAnlagenfunktionenClick(), Exception);
        PC::add(PC::Anlagenfunktionen, real);
        EXPECT_FALSE(FormHaupt->Druck().Busy(false));
    }
    printsAfterwards();

}

QStringList headlines(const QString& pdf);

// Two collated copies are two whole documents, each numbered from "Seite 1 von N" to its last
// page, for "Alles Drucken" and for a printout alone; without "Sortieren" each page follows
// itself once and the job still counts one copy's pages.
TEST_F(PrintProgramTest, CollatedCopiesAreWholeDocumentsEachNumberedFromOne)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    const auto twoCopies = [](ScriptedDialogs& dialogs, bool collate) {
        dialogs.expect(QStringLiteral("PrintDialog"), [collate](QDialog& d) {
            auto* copies = d.findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* sort = d.findChild<QCheckBox*>(QStringLiteral("collate"));
            ASSERT_NE(copies, nullptr);
            ASSERT_NE(sort, nullptr);
            copies->setValue(2);
            sort->setChecked(collate);
            d.accept();
        });
    };
    const std::vector<std::pair<const char*, std::function<void()>>> prints{
        {"Alles Drucken", [] { FormHaupt->Druck().DAllesDruckenClick(); }},
        {"the group data of every program", [] { FormHaupt->Druck().DGrpDat1Click(FormHaupt->Druck().menu().DGrpDatAlle); }},
    };
    for (const auto& [name, print] : prints) {
        int single = 0;
        {
            SCOPED_TRACE(std::string(name) + ", one copy");
            const QString pdf = file(QStringLiteral("eine.pdf"));
            ScriptedDialogs dialogs;
            printToPdf(dialogs);
            nameFile(dialogs, pdf);
            print();
            single = kvtest::pdfPageCount(pdf);
            ASSERT_GE(single, 2);
        }
        for (bool collate : {true, false}) {
            SCOPED_TRACE(std::string(name) + (collate ? ", two copies collated" : ", two copies uncollated"));
            const QString pdf = file(collate ? QStringLiteral("sortiert.pdf") : QStringLiteral("unsortiert.pdf"));
            ScriptedDialogs dialogs;
            twoCopies(dialogs, collate);
            nameFile(dialogs, pdf);
            print();
            EXPECT_EQ(dialogs.pending(), 0);
            const QStringList pages = pdfPages(pdf);
            ASSERT_EQ(pages.size(), 2 * single);
            for (int k = 0; k < pages.size(); ++k) {
                const int own = collate ? k % single + 1 : k / 2 + 1;
                EXPECT_TRUE(pages[k].contains(QStringLiteral("Seite %1 von %2").arg(own).arg(single)))
                    << "page " << k + 1 << ":\n" << pages[k].right(200).toStdString();
            }
            if (collate) {
                EXPECT_EQ(headlines(pdf).mid(0, single), headlines(pdf).mid(single)) << "the second copy is the first";
            }
        }
    }
}

// The print dialog offers no page choice a printout would not honour: "Pages from", a page list,
// the current page and a selection are greyed and "all" is chosen, for a single printout,
// "Alles Drucken" and the error list alike, even after the user clicks the greyed choice.
TEST_F(PrintProgramTest, ThePrintDialogOffersNoPageRangeItWouldIgnore)
{
    int looked = 0;
    const auto inspect = [&looked](ScriptedDialogs& dialogs, const QString& target) {
        dialogs.expect(QStringLiteral("PrintDialog"), [&looked](QDialog& d) {
            for (const char* choice : {"printRange", "pagesRadioButton", "printCurrentPage", "printSelection"}) {
                auto* button = d.findChild<QAbstractButton*>(QString::fromLatin1(choice));
                ASSERT_NE(button, nullptr) << choice;
                EXPECT_FALSE(button->isEnabled()) << choice;
                button->click();
                EXPECT_FALSE(button->isChecked()) << choice;
            }
            auto* all = d.findChild<QAbstractButton*>(QStringLiteral("printAll"));
            ASSERT_NE(all, nullptr);
            EXPECT_TRUE(all->isChecked());
            ++looked;
            d.accept();
        });
        nameFile(dialogs, target);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> prints{
        {"a plan", [this] { printPlan(); }},
        {"Alles Drucken", [] { FormHaupt->Druck().DAllesDruckenClick(); }},
        {"the error list", [] { FormHaupt->Druck().DruckFehlerliste(); }},
    };
    for (const auto& [name, print] : prints) {
        SCOPED_TRACE(name);
        ScriptedDialogs dialogs;
        inspect(dialogs, file(QString::fromLatin1(name).replace(u' ', u'_') + QStringLiteral(".pdf")));
        print();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(looked, 3);
}

// A volume of its own over a folder, seen by this test process alone: a mount namespace of its
// own (root only), in which the tmpfs goes with the process. False where none can be made.
bool mountOwnVolume(const QString& folder, unsigned long flags)
{
    static const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!own)
        return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, "size=64k") == 0;
}

// The user's earlier "Plan.pdf" in the folder.
void earlierPlan(const QString& folder)
{
    QFile old(folder + QStringLiteral("/Plan.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
}

// Fills the volume the file lies on to its last block.
void fillUp(const QString& path)
{
    QFile filler(path);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// A print into a file is printed only when the whole file is on disk: on a full volume, into a
// read-only folder and into one that does not exist the box names the file and the system's
// cause, the user's earlier file stays as it was and nothing else is left in the folder; a
// print into a good folder afterwards is written whole. Each print goes through the job's own
// end, "Alles Drucken" and a single printout alike.
TEST_F(PrintProgramTest, APrintIntoAFileThatCannotBeWrittenWholeSaysWhichAndWhy)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    struct Row {
        const char* name;
        QString folder;
        std::function<bool(const QString& folder)> prepare;
        QString cause;
        bool alles;
    };
    const std::vector<Row> rows{
        {"a volume that fills up, one plan", file(QStringLiteral("voll1")),
         [](const QString& folder) {
             if (!mountOwnVolume(folder, 0))
                 return false;
             earlierPlan(folder);
             fillUp(folder + QStringLiteral("/fueller"));
             return true;
         },
         QString::fromLocal8Bit(std::strerror(ENOSPC)), false},
        {"a volume that fills up, Alles Drucken", file(QStringLiteral("voll2")),
         [](const QString& folder) {
             if (!mountOwnVolume(folder, 0))
                 return false;
             earlierPlan(folder);
             QFile part(folder + QStringLiteral("/fueller"));
             part.open(QIODevice::WriteOnly);
             part.write(QByteArray(40 * 1024, 'x'));
             return true;
         },
         QString::fromLocal8Bit(std::strerror(ENOSPC)), true},
        {"a read-only folder", file(QStringLiteral("nurlesen")),
         [](const QString& folder) {
             earlierPlan(folder);
             if (::geteuid() != 0)
                 return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
             // Root writes into any folder whatever its rights: a volume mounted read-only
             // over a copy of the old file stands in.
             if (!mountOwnVolume(folder, 0))
                 return false;
             earlierPlan(folder);
             return ::mount("none", QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         QString::fromLocal8Bit(std::strerror(::geteuid() == 0 ? EROFS : EACCES)), false},
        {"a folder that does not exist", file(QStringLiteral("fehlt/tiefer")), [](const QString&) { return true; },
         QString::fromLocal8Bit(std::strerror(ENOENT)), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.folder.endsWith(QStringLiteral("tiefer"))) {
            ASSERT_TRUE(QDir().mkpath(row.folder));
        }
        if (!row.prepare(row.folder)) {
            ADD_FAILURE() << "the folder could not be prepared (no mount namespace here)";
            continue;
        }
        const QString target = row.folder + QStringLiteral("/Plan.pdf");
        const QStringList before = QDir(row.folder).entryList(QDir::Files | QDir::Hidden);
        const QByteArray oldBytes = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QDir::toNativeSeparators(target), 1);
        {
            ScriptedDialogs dialogs;
            printToPdf(dialogs);
            nameFile(dialogs, target);
            try {
                if (row.alles)
                    FormHaupt->Druck().DAllesDruckenClick();
                else
                    printPlan();
                ADD_FAILURE() << "the print was reported as printed";
            } catch (const EPrinter& e) {
                AppExceptions::handle(nullptr, e);
            }
            EXPECT_EQ(dialogs.pending(), 0);
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        const QString said = boxes.shown()[0].text;
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(target))) << said.toStdString();
        EXPECT_TRUE(said.contains(row.cause)) << said.toStdString() << " / " << row.cause.toStdString();
        EXPECT_NE(said, LoadStr(11921));
        QFile now(target);
        EXPECT_EQ(now.open(QIODevice::ReadOnly) ? now.readAll() : QByteArray(), oldBytes)
            << "the earlier file stays as it was";
        EXPECT_EQ(QDir(row.folder).entryList(QDir::Files | QDir::Hidden), before) << "no partial file is left";
        EXPECT_FALSE(FormHaupt->Druck().Busy(false));
    }
    // The printer is free and writes the next job whole.
    const QString good = file(QStringLiteral("Danach.pdf"));
    {
        ScriptedDialogs dialogs;
        printToPdf(dialogs);
        nameFile(dialogs, good);
        FormHaupt->Druck().DAllesDruckenClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(isWholePdf(written.readAll()));
    EXPECT_GE(kvtest::pdfPageCount(good), 4);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Danach.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Danach.pdf")});
}

// Whether a PDF is whole is read off its trailer: every cut of a document the printer wrote
// fails, the document itself passes.
TEST(WholePdf, EveryCutOfAWrittenDocumentFails)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&sink);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Seite 1"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Seite 2"));
    }
    const QByteArray pdf = sink.data();
    ASSERT_TRUE(isWholePdf(pdf));
    int passed = 0;
    for (qsizetype cut = 0; cut < pdf.size(); ++cut)
        passed += isWholePdf(pdf.left(cut)) ? 1 : 0;
    EXPECT_EQ(passed, 0);
}

TEST_F(PrintProgramTest, ThePdfFileChosenInThePrinterSetupIsWrittenAfterARestartWithoutAsking)
{
    const QString target = file(QStringLiteral("Eingerichtet.pdf"));
    {
        // Without the question and without a file named yet, the file alone is asked for.
        Druckerauswahl = 0;
        ScriptedDialogs dialogs;
        nameFile(dialogs, file(QStringLiteral("Ungefragt.pdf")));
        printPlan();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("Ungefragt.pdf"))));
        Druckerauswahl = 1;
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("PrinterSetupDialog"), [](QDialog& d) {
            EXPECT_TRUE(static_cast<QPrintDialog&>(d).testOption(QAbstractPrintDialog::PrintToFile));
            d.accept();
        });
        nameFile(dialogs, target);
        FormHaupt->Druck().DruckerEinrichtenClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("SecStrings/DRUCKER_PDFDATEI")),
              target)
        << "kept in the settings at once";

    restart();
    fillDataSet();
    Druckerauswahl = 0;
    {
        ScriptedDialogs dialogs; // any dialog fails the test
        printPlan();
    }
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(FormHaupt->Druck().Busy(false));

    // With the question on, the dialog starts from the chosen file.
    Druckerauswahl = 1;
    ScriptedDialogs dialogs;
    printToPdf(dialogs);
    dialogs.expect(QStringLiteral("PrintFileDialog"), [&](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        ASSERT_FALSE(chooser.selectedFiles().isEmpty());
        EXPECT_EQ(chooser.selectedFiles().constFirst(), target);
        d.done(QDialog::Rejected);
    });
    printPlan();
}

// Every printout the print menu offers, with what it is asked for there.
struct Printout {
    const QString* key;
    PrintChoice what;
    int typ = 0; // the plan kind of the switch programs
};

TEST_F(PrintProgramTest, NoPrintoutWritesTextIntoTextOrOffThePage)
{
    const Printout printouts[] = {
        {&PC::Kommentar, {}},
        {&PC::AktiveGruppen, {}},
        {&PC::Programmfreigabe, {}},
        {&PC::Verriegelungsmatrix, PrintChoice::allReleased()},
        {&PC::Zwischenzeitberechnung, {}},
        {&PC::Zwischenzeitmatrix, PrintChoice::allReleased()},
        {&PC::Signalgeberausstattung, {}},
        {&PC::GruenBlinken, {}},
        {&PC::MaxGruen, {}},
        {&PC::Signalzeitenplanautomatik, PrintChoice::allReleased()},
        {&PC::AutoUmlauf, {}},
        {&PC::Gruppendaten, PrintChoice::allReleased()},
        {&PC::SignalgeberVTR, {}},
        {&PC::RotUeber, {}},
        {&PC::Ueberwachung, {}},
        {&PC::GrueneWelle, {}},
        {&PC::ZuordnungMelder, PrintChoice::allReleased()},
        {&PC::AutoMelder, {}},
        {&PC::VorgespAnfLoeschen, {}},
        {&PC::VerknuepfteAnfBeiGruenLoeschen, {}},
        {&PC::Daueranforderungen, {}},
        {&PC::MaxGruenDehnpunkt1, {}},
        {&PC::MaxGruenDehnpunkt2, {}},
        {&PC::Meldereingaenge, {}},
        {&PC::AnforderungenUnterdruecken, {}},
        {&PC::PwD, {}},
        {&PC::PwD_VTR, {}},
        {&PC::PwDErweitert, {}},
        {&PC::DvAb, {}},
        {&PC::AllVor, {}},
        {&PC::Zu12, {}},
        {&PC::Rangier, {}},
        {&PC::Dehnzeit1, {}},
        {&PC::Dehnzeit2, {}},
        {&PC::OptionenParameterlisten, {}},
        {&PC::SchaltpunkteDunkelBlinken, {}},
        {&PC::WochenautomatikDCF, {}},
        {&PC::Anlagenfunktionen, {}},
        {&PC::ZuordnungUebergang, {}},
        {&PC::Abnahmeprotokoll, {}},
        {&PC::Signalzeiten, PrintChoice::allReleased().plans(PlanKind::Both)},
        {&PC::SchaltprogrammeIntervall, PrintChoice::allReleased(), 101},
        {&PC::SchaltprogrammeSchritt, PrintChoice::allReleased(), 101},
        {&PC::SchaltprogrammeIntervall, PrintChoice::allReleased(), 104},
    };
    kvtest::ScriptedMessageBoxes boxes;
    int checked = 0;
    for (const Printout& p : printouts) {
        SCOPED_TRACE(qPrintable(*p.key));
        const PC::Contributor* c = PC::find(*p.key);
        ASSERT_NE(c, nullptr) << "registered by the whole program";
        ASSERT_TRUE(bool(c->print)) << "prints into a job";
        if (c->setPlanTyp && p.typ)
            c->setPlanTyp(p.typ);
        if (c->missing && c->missing(p.what) > 12)
            continue;
        if (c->setCopies)
            c->setCopies(false, 1);
        // A landscape A4 page as a PDF file gives it, and the printable area of a printer that
        // keeps 5 mm from the paper's edges.
        for (const int margin : {0, 118}) {
            SCOPED_TRACE(testing::Message() << "margins " << margin);
            kvtest::TRecordingPrinter printer(7016 - 2 * margin, 4960 - 2 * margin, false);
            c->print(printer, p.what);
            const QSize page(printer.pageWidth(), printer.pageHeight());
            for (size_t n = 0; n < printer.pages().size(); ++n) {
                SCOPED_TRACE(n + 1);
                EXPECT_EQ(kvtest::textCollisions(printer.pages()[n]).join(u'\n').toStdString(), "");
                EXPECT_EQ(kvtest::textsOnFrame(printer.pages()[n], page).join(u'\n').toStdString(), "");
                EXPECT_EQ(kvtest::outsidePage(printer.pages()[n], page).join(u'\n').toStdString(), "");
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, 20) << "most printouts have something to print";
}

// The dialog of the individual maximum plans hands its choices to the plan editor; the plan
// printout, which the editor does not own, takes them from there each time it counts and
// prints, so a later choice is the one printed.
TEST_F(PrintProgramTest, TheIndividualMaximumPlansPrintWhatTheirDialogChoseLast)
{
    IIndMaxSignalPrint* target = indMaxSignalPrint();
    ASSERT_NE(target, nullptr);
    const PC::Contributor* c = PC::find(PC::IndMaxSignal);
    ASSERT_NE(c, nullptr);
    for (int p = 0; p < 12; ++p)
        target->SetPListIndMax(p, p == 0 || p == 5); // program 6 has no plan
    target->TextUeberschrift(QStringLiteral("Morgenspitze"));
    EXPECT_EQ(c->missing({}), 1) << "one chosen program without a plan";

    target->SetPListIndMax(0, false);
    target->SetPListIndMax(1, true);
    target->TextUeberschrift(QStringLiteral("Abendspitze"));
    EXPECT_EQ(c->missing({}), 1);
    c->setCopies(false, 1);
    kvtest::TRecordingPrinter printer(7016, 4960, false);
    c->print(printer, {});
    ASSERT_EQ(printer.pages().size(), 1u);
    const QString title = printer.texts(0).filter(QStringLiteral("Max. Signalzeitenplan")).join(u'|');
    EXPECT_TRUE(title.contains(QStringLiteral("Programm 2"))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("Abendspitze"))) << title.toStdString();

    target->SetPListIndMax(1, false);
    target->SetPListIndMax(5, false);
    EXPECT_EQ(c->missing({}), PC::kNichts) << "no program chosen";
}

// Every entry of the print menu printed through the program's own path into a PDF file of its
// own. scripts/print-text.sh names the folder in KV_PRINT_TEXT_DIR and compares the texts of
// two runs; what an entry showed instead (a message, a dialog) is kept beside the files, so an
// entry that stops printing is seen too. Without the variable the files go to a scratch
// folder. Either way every entry that neither was disabled nor said why must have printed.
// Prints every entry of the print menu, each into a PDF file of its own in `out`, and returns
// what the other entries did instead (a box, a dialog, disabled); an entry that neither printed
// nor said why fails the calling test.
QStringList printEveryEntry(const QString& out, QStringList* printed = nullptr)
{
    auto* menu = FormHaupt->findChild<QMenu*>(QStringLiteral("DruckenMenu"));
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return {};

    // The entries in menu order; the requests to the controller need a link, and the printer
    // setup and the print options change settings.
    const QStringList skipped = {QStringLiteral("DruckSteuer"), QStringLiteral("DruckerEinrichten"),
                                 QStringLiteral("DKonfig")};
    std::vector<QAction*> entries;
    std::function<void(QMenu*)> collect = [&](QMenu* m) {
        emit m->aboutToShow();
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || skipped.contains(a->objectName()))
                continue;
            if (QMenu* sub = a->menu()) {
                if (!skipped.contains(sub->objectName()))
                    collect(sub);
            } else if (!a->objectName().isEmpty()) {
                entries.push_back(a);
            }
        }
    };
    FormHaupt->Druck().SetDruckMenu();
    collect(menu);
    EXPECT_GE(entries.size(), 40u);

    QStringList log; // what each entry did besides printing
    QString current;
    const auto previousRunner = ModalRunner::install([&](QDialog& d) {
        d.setResult(0);
        d.show();
        if (d.objectName() == QStringLiteral("PrintDialog")) {
            d.accept();
        } else if (d.objectName() == QStringLiteral("PrintFileDialog")) {
            static_cast<QFileDialog&>(d).selectFile(QDir(out).filePath(current + QStringLiteral(".pdf")));
            d.done(QDialog::Accepted);
        } else {
            log << current + QStringLiteral(": dialog ") + d.objectName();
            d.done(QDialog::Rejected);
        }
        d.hide();
        return d.result();
    });
    const auto previousPresenter = TMsgBox::setPresenter([&](TMsgBox& box) {
        log << current + QStringLiteral(": box ") + box.windowTitle() + QStringLiteral(": ")
                   + box.messageText().simplified();
        for (int answer : {MsgBoxAnswer::Ok, MsgBoxAnswer::Nein, MsgBoxAnswer::Abbrechen}) {
            if (QPushButton* b = box.buttonFor(answer)) {
                b->click();
                return box.result();
            }
        }
        return int(MsgBoxAnswer::Abbrechen);
    });
    // The error list's entry shows the list as its preview while the print preview is on.
    const QStringList previews = {QStringLiteral("DFehlerliste")};
    QStringList silent; // entries that neither printed nor said why
    for (QAction* a : entries) {
        current = a->objectName();
        if (!a->isEnabled()) {
            log << current + QStringLiteral(": disabled");
            continue;
        }
        const qsizetype before = log.size();
        try {
            a->trigger();
        } catch (const std::exception& e) {
            log << current + QStringLiteral(": failed ") + QString::fromUtf8(e.what());
        }
        const QFileInfo pdf(QDir(out).filePath(current + QStringLiteral(".pdf")));
        const bool madePdf = pdf.isFile() && pdf.size() > 0;
        if (madePdf && printed)
            *printed << pdf.filePath();
        if (log.size() == before && !previews.contains(current) && !madePdf)
            silent << current;
    }
    EXPECT_TRUE(silent.isEmpty()) << silent.join(u' ').toStdString();
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QStringLiteral(": failed "))) << line.toStdString();
    ModalRunner::install(previousRunner);
    TMsgBox::setPresenter(previousPresenter);
    return log;
}

TEST_F(PrintProgramTest, EveryPrintMenuEntryIntoAPdfFileOfItsOwn)
{
    QTemporaryDir scratch;
    QString out = qEnvironmentVariable("KV_PRINT_TEXT_DIR");
    if (out.isEmpty()) {
        ASSERT_TRUE(scratch.isValid());
        out = scratch.path();
    }
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList log = printEveryEntry(out);
    QFile file(QDir(out).filePath(QStringLiteral("entries.log")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((log.join(u'\n') + u'\n').toUtf8());
}

// Every group red for the first half of the program and green for the rest.
void redThenGreen(EAP_TYP& p)
{
    p.Dauer = 40;
    for (int g = 0; g < 12; ++g) {
        p.RotV[g] = 0;
        p.RotB[g] = 20;
        p.GruenV[g] = 20;
        p.GruenB[g] = 40;
    }
}

// A transition program in the interval form, the form the set keeps them in.
void storeTransitionProgram(int index)
{
    Database* db = hostDatabase();
    ASSERT_NE(db, nullptr);
    UebergangsprogrammeData programs;
    db->LoadData(&programs);
    redThenGreen(programs[index]);
    db->SaveData(&programs);
}

// The filled set of the type, saved and loaded again as a user loads it.
void loadAs(const QString& folder, int32_t typ, const std::function<void()>& more = {})
{
    fillDataSet();
    storeEquipment();
    storeTransitionProgram(0);
    if (more)
        more();
    AGD.ATyp = typ;
    const QString data = QDir(folder).filePath(QStringLiteral("Typ%1.kvd").arg(typ));
    const QString comment = QDir(folder).filePath(QStringLiteral("Typ%1.txt").arg(typ));
    ASSERT_EQ(AllesSpeichernMitKommentar(data, comment, QByteArrayLiteral("Kommentar\r\n")), PaarErgebnis::Ganz);
    DefAlles();
    {
        // The set's hints come up after the load as they do for a user, who closes them.
        kvtest::ScriptedMessageBoxes boxes;
        const auto previous = ModalRunner::install([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("FormFehlerliste"));
            d.done(QDialog::Rejected);
            return d.result();
        });
        FormHaupt->DatenLaden(data);
        ModalRunner::install(previous);
    }
    ASSERT_EQ(AGD.ATyp, typ);
}

// The controller types a user documents, with their name as the printout's type cell shows it.
struct TypeRow {
    int32_t typ;
    const char* name;
};
const TypeRow kTypes[] = {
    {ATypKSL48, "KSL 48"},
    {ATypKSL24, "KSL 24"},
    {ATypKSL12MasterSlave, "KSL 12 M + S"},
    {ATypVTRKabel, "VTR 8000 / 8800 Kabel"},
    {ATypVTR88M, "VTR 88 M"},
    {ATypKSL3900, "KSL 3900 / 700 / 5000R"},
    {ATypNurPlanung, "Nur Programmplanung"},
};

// Every entry of the print menu, for every type, as one job: its pages are numbered "Seite n
// von N" once through the job whatever the printout or the programs in it, none is blank, and
// every page names the planned controller as the type list does, on the info block, once the
// data set was loaded as a user loads it: a printout that says only "Version 7.5x" fits four
// controllers.
TEST_F(PrintProgramTest, EveryPrintJobNamesTheTypeAndNumbersItsPagesOnceOnEveryType)
{
    int jobs = 0, multiPage = 0;
    for (const TypeRow& row : kTypes) {
        SCOPED_TRACE(row.name);
        loadAs(dir.path(), row.typ);
        const QString out = file(QStringLiteral("Typ%1").arg(row.typ));
        ASSERT_TRUE(QDir().mkpath(out));
        QStringList printed;
        printEveryEntry(out, &printed);
        EXPECT_GE(printed.size(), 20);
        for (const QString& pdf : printed) {
            const std::string entry = QFileInfo(pdf).fileName().toStdString();
            const QStringList pages = pdfPages(pdf);
            EXPECT_EQ(pages.size(), kvtest::pdfPageCount(pdf)) << entry << ": a page without a word";
            const qsizetype n = pages.size();
            for (qsizetype k = 0; k < n; ++k) {
                EXPECT_TRUE(pages[k].contains(QString::fromUtf8(row.name))) << entry << " page " << k + 1;
                EXPECT_TRUE(pages[k].contains(QStringLiteral("Seite %1 von %2").arg(k + 1).arg(n)))
                    << entry << " page " << k + 1 << " of " << n << ":\n" << pages[k].toStdString();
            }
            const QString all = pages.join(u'\f');
            EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Seite \\d+ von"))), n) << entry << ": one footer a page";
            ++jobs;
            multiPage += n > 1 ? 1 : 0;
        }
    }
    std::printf("print jobs read back: %d, of them with several pages: %d\n", jobs, multiPage);
}

// Beyond the filled set: the matrices, the switch programs in the interval form, the
// functions on detectors, program change, priority, re-routed outputs, the week plan and the
// assignment of the transition program, for the released programs.
void fillTheFurtherParts()
{
    for (int p = 0; p < 3; ++p) {
        GRV[p][0][1] = GRV[p][1][0] = 1;
        ZWI[p][0][1] = ZWI[p][1][0] = 5;
        redThenGreen(EP_P[p]);
        redThenGreen(AP1_P[p]);
        redThenGreen(AP2_P[p]);
        ANF_LOE[0][p] = 1;
        PWD.PZIEL[p] = 2;
        DVB[p].DAB[0] = 1;
        ALLVOR[p].SprungInSek = 5;
    }
    RANGIER[0][0].GrpZiel = 2;
    SCH_ERW.WoPlan[0] = 1;
    Database* db = hostDatabase();
    ASSERT_NE(db, nullptr);
    ZuordnungUebergangsProgData assignment;
    assignment[0].Von = 1;
    assignment[0].Nach = 2;
    assignment[0].Uebergangsprogramm = 1;
    assignment[0].Gsp = 1;
    db->SaveData(&assignment);
}

// A transition program is kept in the interval form on every type: where a set holds one,
// its own entry prints it as "Alle Übergangsprogramme" does, on a VTR and a KSL 3900 too,
// whose menu does not offer them; a program the set does not hold is said to be missing
// rather than printed as a blank page.
TEST_F(PrintProgramTest, ATransitionProgramPrintsAsAllOfThemDoOnEveryType)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const int32_t typ : {ATypVTRKabel, ATypKSL3900, ATypKSL48}) {
        SCOPED_TRACE(typ);
        loadAs(dir.path(), typ);
        const auto print = [&](const QString& name, const std::function<void()>& entry) {
            ScriptedDialogs dialogs;
            printToPdf(dialogs);
            nameFile(dialogs, file(name));
            entry();
            EXPECT_EQ(dialogs.pending(), 0);
            return pdfPages(file(name));
        };
        TPrintDispatch& druck = FormHaupt->Druck();
        const QStringList one =
            print(QStringLiteral("Ueber1-%1.pdf").arg(typ), [&] { druck.DUeberProgClick(druck.menu().DUeberProgItems[0]); });
        const QStringList all = print(QStringLiteral("UeberAlle-%1.pdf").arg(typ), [&] { druck.DUeberProgAlleClick(); });
        ASSERT_EQ(one.size(), 1);
        ASSERT_EQ(all.size(), 1);
        // The footer tells the time of the print, to the second.
        static const QRegularExpression footer(QStringLiteral("[^\\n]*Seite \\d+ von \\d+[^\\n]*"));
        EXPECT_EQ(QString(one[0]).remove(footer), QString(all[0]).remove(footer));
        EXPECT_TRUE(one[0].contains(QStringLiteral("Übergangsprogramm 1"))) << one[0].toStdString();
        EXPECT_TRUE(one[0].contains(QStringLiteral("Seite 1 von 1")));

        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(11791, MsgBoxAnswer::Ok);
        druck.DUeberProgClick(druck.menu().DUeberProgItems[1]);
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Ueber2-%1.pdf").arg(typ))));
    }
}

// The entry is offered: enabled and shown, and so is every submenu on the way to it.
bool offeredInMenu(const QAction* entry)
{
    if (!entry->isEnabled() || !entry->isVisible())
        return false;
    for (QObject* o : entry->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu->objectName() == QStringLiteral("DruckAusPC") || offeredInMenu(menu->menuAction());
    }
    return false;
}

// The print menu offers the printout of a part exactly where the tree shows the part's
// editor, for every type: a VTR has no transition programs to print.
TEST_F(PrintProgramTest, ThePrintMenuOffersWhatTheTreeShowsForEveryType)
{
    using H = TFormHaupt;
    const struct {
        const char* entry;
        int H::*node;
        int H::*other = nullptr; // a second editor of the same part
    } rows[] = {
        {"DKommentar", &H::iTNProgrammkommentar},
        {"DLageplan", &H::iTNLageplan},
        {"DProgrammfreigabe", &H::iTNStandardProgFrei},
        {"DAktiveGruppen", &H::iTNAktiveGruppen},
        {"DGruenBlinken", &H::iTNGruenBlinken},
        {"DMaxGrn", &H::iTNMaxGruenzeiten},
        {"DAutoUmlauf", &H::iTNAutoUmlauf},
        {"DPlanautoAlle", &H::iTNSignalzeitenplanautomatik},
        {"DPlanauto1", &H::iTNSignalzeitenplanautomatik},
        {"DEinAlle", &H::iTNEinschaltprogramme},
        {"DAus1Alle", &H::iTNGezAusschaltprogramme},
        {"DAus2Alle", &H::iTNStörAusschaltprogramme},
        {"D1Aus2", &H::iTNStörAusschaltprogramme},
        {"DUeberProg1", &H::iTNUebergangsprogramme},
        {"DUeberProg12", &H::iTNUebergangsprogramme},
        {"DUeberProgAlle", &H::iTNUebergangsprogramme},
        {"DUeberZuordnung", &H::iTNZuordnungUebergangsprogramme},
        {"DSignalgeber", &H::iTNSignalgeberVTR},
        {"DSignalsicherung", &H::iTNSignalsicherung, &H::iTNRotlampenUeberwachung},
        {"DGrueneWelle", &H::iTNFunkuhrGrüneWelle},
        {"DErwSchalt", &H::iTNWochenautomatikErweitert},
        {"DAnlagenfunktionen", &H::iTNAnlagenfunktionen},
        {"DZuAnfAlle", &H::iTNZuordnungMelder},
        {"DAutoMeldervorsp", &H::iTNAutomatischeMelder},
        {"DVorgespLoeschen", &H::iTNVorgespAnfLoeschen},
        {"DSFVerknuepfteAnfBeiGruenLoeschen", &H::iTNVerknuepfteAnforderungenBeiGruenLoeschen},
        {"DSFAnforderungenUnterdruecken", &H::iTNAnforderungenUnterdruecken},
        {"DSFDaueranforderungensetzen", &H::iTNDaueranforderungenSetzen},
        {"DSFMaxGruenschaltenDehnpunkt1", &H::iTNMaxGruenShaltenDehnpunkt1},
        {"DSFMaxGruenschaltenDehnpunkt2", &H::iTNMaxGruenShaltenDehnpunkt2},
        {"DSFMeldereingaengesetzen", &H::iTNMeldereingaengeSetzen},
        {"DrPWechselAnf", &H::iTNProgrammwechselAufAnforderung, &H::iTNProgrammwechselAufAnforderungVTR},
        {"DSVPWechselErweitert", &H::iTHSonderProgWechselErweitert},
        {"DruckDVB", &H::iTNDehnungvorzeitigbeenden},
        {"DruckAllVor", &H::iTNAllrotVorrang},
        {"DrZu12", &H::iTNGruppenzuordnungsliste},
        {"DRangier", &H::iTNAusgaengeverwalten},
        {"DPDehnzeit1", &H::iTNParameterlistenDehnzeit1},
        {"DPDehnzeit2", &H::iTNParameterlistenDehnzeit2},
        {"DPOptionen", &H::iTNParameterlistenOptionen},
    };
    auto* menu = FormHaupt->findChild<QMenu*>(QStringLiteral("DruckAusPC"));
    ASSERT_NE(menu, nullptr);
    for (const TypeRow& type : kTypes) {
        SCOPED_TRACE(type.name);
        loadAs(dir.path(), type.typ);
        FormHaupt->Druck().SetDruckMenu();
        emit menu->aboutToShow();
        int shown = 0;
        for (const auto& row : rows) {
            QAction* entry = nullptr;
            for (QAction* a : FormHaupt->findChildren<QAction*>(QString::fromLatin1(row.entry)))
                entry = a->menu() ? entry : a;
            ASSERT_NE(entry, nullptr) << row.entry;
            const bool inTree = FormHaupt->*row.node >= 0 || (row.other && FormHaupt->*row.other >= 0);
            EXPECT_EQ(offeredInMenu(entry), inTree) << row.entry;
            shown += inTree ? 1 : 0;
        }
        std::printf("%s: %d of %zu printouts offered, as the tree shows their editors\n", type.name, shown,
                    std::size(rows));
    }
}

// The headline of every page, as the page frame sets it in the band at the top.
QStringList headlines(const QString& pdf)
{
    QMap<int, QStringList> words;
    for (const kvtest::PdfWord& w : kvtest::pdfWords(pdf)) {
        const double mid = w.box.center().y() / w.pageSize.height();
        if (mid > 0.046 && mid < 0.076)
            words[w.page] << w.text;
    }
    const int pages = kvtest::pdfPageCount(pdf);
    QStringList lines;
    for (int k = 1; k <= pages; ++k)
        lines << words.value(k).join(u' ');
    return lines;
}

// "Alles Drucken" on a KSL 48 set documents every part the print menu prints alone: each
// page an entry prints of the whole set stands in the one job once, under its headline, and
// the job is numbered once through. The entries of one program print a page of the set's
// whole part, and of the plans the job takes the minimum ones.
// Whether the user reaches the entry from the top menu: it and every submenu on the way
// enabled and shown.
bool reachable(const QAction* entry, const QMenu* top)
{
    if (!entry->isEnabled() || !entry->isVisible())
        return false;
    for (QObject* o : entry->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(o))
            return m == top || reachable(m->menuAction(), top);
    }
    return false;
}

// The entries the print menu offers as the set was just loaded.
QSet<QString> offeredEntries()
{
    FormHaupt->Druck().SetDruckMenu();
    auto* top = FormHaupt->findChild<QMenu*>(QStringLiteral("DruckAusPC"));
    QSet<QString> names;
    for (QAction* a : top->findChildren<QAction*>()) {
        if (reachable(a, top))
            names.insert(a->objectName());
    }
    return names;
}

// "Alles Drucken" of the filled set loaded as the type holds exactly the pages of the entries
// the print menu offers for it, each once: a part the type does not have is in neither.
void allesDruckenHoldsWhatTheMenuOffers(const QString& folder, int32_t typ, int atLeast)
{
    DruckAbnahmeprotokoll = 1;
    loadAs(folder, typ, fillTheFurtherParts);
    const QString out = QDir(folder).filePath(QStringLiteral("Teile%1").arg(typ));
    ASSERT_TRUE(QDir().mkpath(out));
    const QSet<QString> offered = offeredEntries();
    QStringList printed;
    const QStringList log = printEveryEntry(out, &printed);

    static const QRegularExpression oneProgram(
        QStringLiteral("^(DMin|DMax|DBeide|DGrpDat|DEin|DZuAnf|DGrv|DZwi|DPlanauto|DUeberProg)\\d+$|^D\\d+Aus[12]$"));
    const QStringList notParts = {QStringLiteral("DMaxAlle"), QStringLiteral("DBeideAlle"),
                                  QStringLiteral("DFehlerliste"), QStringLiteral("DAllesDruckenStart")};
    auto* menu = FormHaupt->findChild<QMenu*>(QStringLiteral("DruckAusPC"));
    ASSERT_NE(menu, nullptr);
    QStringList expected, parts;
    for (const QString& pdf : printed) {
        const QString entry = QFileInfo(pdf).completeBaseName();
        if (oneProgram.match(entry).hasMatch() || notParts.contains(entry))
            continue;
        // One matrix for all programs: the entries of the hidden program menu print it too. An
        // entry under a submenu the type greys is not offered, whatever the entry says.
        bool shown = false;
        for (QMenu* m : FormHaupt->findChildren<QMenu*>()) {
            for (QAction* a : m->actions())
                if (a->objectName() == entry)
                    shown = a->isVisible() && (m == menu || m->menuAction()->isVisible());
        }
        shown = shown && offered.contains(entry);
        if (!shown)
            continue;
        parts << entry;
        expected << headlines(pdf);
    }
    EXPECT_GE(parts.size(), atLeast) << parts.join(u' ').toStdString() << "\n" << log.join(u'\n').toStdString();

    const QString alles = QDir(out).filePath(QStringLiteral("DAllesDruckenStart.pdf"));
    ASSERT_TRUE(printed.contains(alles));
    QStringList got = headlines(alles);
    const QStringList pages = pdfPages(alles);
    for (qsizetype k = 0; k < pages.size(); ++k)
        EXPECT_TRUE(pages[k].contains(QStringLiteral("Seite %1 von %2").arg(k + 1).arg(pages.size()))) << k + 1;
    QStringList missing = expected, extra = got;
    for (const QString& h : got)
        missing.removeOne(h);
    for (const QString& h : expected)
        extra.removeOne(h);
    EXPECT_TRUE(missing.isEmpty()) << "parts the job leaves out:\n" << missing.join(u'\n').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "pages no entry prints:\n" << extra.join(u'\n').toStdString();
    std::printf("type %d: parts printed alone: %lld, pages: %lld; pages of \"Alles Drucken\": %lld; parts: %s\n", int(typ),
                (long long)parts.size(), (long long)expected.size(), (long long)got.size(),
                qPrintable(parts.join(u' ')));
    DruckAbnahmeprotokoll = 0;
}

TEST_F(PrintProgramTest, AllesDruckenHoldsEveryPartThePrintMenuPrintsAloneOnce)
{
    allesDruckenHoldsWhatTheMenuOffers(dir.path(), ATypKSL48, 25);
}

// The same for every other type a user documents, on the set filled for the largest one: the
// parts the menu does not offer there (the transition assignment, the radio-clock week plans,
// the active groups, the safety printout) are left out of the whole too.
class AllesDruckenJeTyp : public PrintProgramTest {};

TEST_F(AllesDruckenJeTyp, HoldsExactlyThePartsTheMenuOffersForTheType)
{
    for (const TypeRow& row : kTypes) {
        if (row.typ == ATypKSL48)
            continue;
        SCOPED_TRACE(row.name);
        allesDruckenHoldsWhatTheMenuOffers(dir.path(), row.typ, 8);
    }
}

// Every printout shows the groups the set has, as its editors do: a set filled on 24 groups and
// loaded as a 12-group VTR, a 16-group KSL 24 and a 24-group KSL 48, every entry printed. The
// group data list the set's groups, the matrices and every other printout no group beyond the
// type's count.
class GruppenJeSatz : public PrintProgramTest {};

TEST_F(GruppenJeSatz, NoPrintoutListsAGroupTheSetDoesNotHave)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    struct Row {
        int32_t typ;
        int gruppen;
        const char* name;
    };
    const Row rows[] = {{ATypVTRKabel, 12, "VTR, 12 groups"}, {ATypKSL24, 16, "KSL 24, 16 groups"},
                        {ATypKSL48, 24, "KSL 48, 24 groups"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadAs(dir.path(), row.typ, [&] {
            fillTheFurtherParts();
            AD.phasenzahl = row.gruppen;
            nameGroups(24);
            for (int g = 0; g < 24; ++g) {
                for (int p = 0; p < 3; ++p) {
                    PD[p].gruenvon1[g] = 2;
                    PD[p].gruenbis1[g] = 30;
                }
            }
            // The last pair the largest type holds, hostile with its intergreen.
            for (int p = 0; p < 3; ++p) {
                GRV[p][22][23] = GRV[p][23][22] = 1;
                ZWI[p][22][23] = ZWI[p][23][22] = 7;
            }
        });
        const int typGruppen = GetGrpTypLimit(AGD);
        const int satzGruppen = std::min(row.gruppen, typGruppen);
        const QString out = file(QStringLiteral("Gruppen%1").arg(row.typ));
        ASSERT_TRUE(QDir().mkpath(out));
        QStringList printed;
        printEveryEntry(out, &printed);
        ASSERT_FALSE(printed.isEmpty());
        static const QRegularExpression groupName(QStringLiteral("\\bK(\\d\\d)\\b"));
        int seen = 0;
        int matrices = 0;
        for (const QString& pdf : printed) {
            const QString entry = QFileInfo(pdf).completeBaseName();
            // The group data list the set's groups; the other printouts show what the editor
            // shows, the type's groups.
            const int limit = entry.startsWith(QStringLiteral("DGrpDat")) ? satzGruppen : typGruppen;
            const QString textOfPdf = kvtest::pdfText(pdf, false);
            int highest = 0;
            for (auto m = groupName.globalMatch(textOfPdf); m.hasNext();)
                highest = std::max(highest, m.next().captured(1).toInt());
            EXPECT_LE(highest, limit) << entry.toStdString();
            seen = std::max(seen, highest);
            // The matrices: the pair 23/24 holds an interlock and an intergreen of 7 s, which
            // only a type with 24 groups shows.
            const bool zwischen = entry.startsWith(QStringLiteral("DZwi")) || entry == QStringLiteral("DZwischenzeiten2");
            const bool verriegelung = entry.startsWith(QStringLiteral("DGrv")) || entry == QStringLiteral("DGrnverriegelungen2");
            if (!zwischen && !verriegelung)
                continue;
            const QStringList words = textOfPdf.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const int pages = kvtest::pdfPageCount(pdf);
            // The heads number the groups (7 among them) up to the type's last one.
            EXPECT_FALSE(words.contains(QString::number(typGruppen + 1))) << entry.toStdString();
            EXPECT_FALSE(words.contains(QStringLiteral("32"))) << entry.toStdString();
            if (zwischen)
                EXPECT_EQ(words.count(QStringLiteral("7")), (typGruppen >= 24 ? 4 : 2) * pages) << entry.toStdString();
            else
                EXPECT_EQ(words.count(QStringLiteral("X")), (typGruppen >= 24 ? 4 : 2) * pages) << entry.toStdString();
            ++matrices;
        }
        EXPECT_GE(matrices, 2);
        EXPECT_EQ(seen, typGruppen) << "the type's last group is printed";
    }
}

} // namespace

namespace {

// Texts set on a small page at the printer's resolution, as a printout sets them.
struct Gesetzt {
    const char* text;
    int x, y; // x < 0: right behind the text before, -x - 1 blanks further on
};

kvtest::Page setzen(std::initializer_list<Gesetzt> texte, int size = 6)
{
    kvtest::TRecordingPrinter printer(3000, 1500, false);
    ICanvas& c = printer.canvas();
    c.setFontName(QStringLiteral("Times New Roman"));
    c.setFontSize(size);
    int ende = 0;
    for (const Gesetzt& t : texte) {
        const QString s = QString::fromUtf8(t.text);
        const int x = t.x >= 0 ? t.x : ende + (-t.x - 1) * c.textWidth(QStringLiteral(" "));
        c.textOut(x, t.y, s);
        ende = x + c.textWidth(s);
    }
    return printer.pages().front();
}

} // namespace

// Texts of one line need at least half a blank between them to read as two; lines set at
// their pitch and the words of one text are no fault.
TEST(PageChecks, TextsOnOneLineStandApartByHalfABlank)
{
    const struct {
        const char* name;
        kvtest::Page page;
        bool found;
    } rows[] = {
        {"headings that abut", setzen({{"Maske", 100, 100}, {"Farbe", -1, 100}}), true},
        {"one blank apart", setzen({{"Maske", 100, 100}, {"Farbe", -2, 100}}), false},
        {"the blank is the first text's own", setzen({{"Maske ", 100, 100}, {"Farbe", -1, 100}}), false},
        {"one text with a blank inside", setzen({{"Maske Farbe", 100, 100}}), false},
        {"written into each other", setzen({{"Durchmesser", 100, 100}, {"Leucht-", 150, 100}}), true},
        {"lines set at their pitch", setzen({{"Durch-", 100, 100}, {"messer", 100, 100 + 58}}), false},
        {"the same text twice in one place", setzen({{"200", 100, 100}, {"200", 100, 100}}), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(!kvtest::textCollisions(r.page).isEmpty(), r.found) << r.name << ": "
                                                                    << kvtest::textCollisions(r.page).join(u'\n').toStdString();
}

// A text must keep clear of the long lines of the page frame; short lines inside the page
// are no part of the frame.
TEST(PageChecks, TextsKeepClearOfTheFrameLines)
{
    const QSize size(3000, 1500);
    const auto with = [&](int lineX, int lineFrom, int lineTo, kvtest::Page page) {
        kvtest::DrawOp line;
        line.kind = kvtest::DrawOp::Line;
        line.from = QPoint(lineX, lineFrom);
        line.to = QPoint(lineX, lineTo);
        line.penWidth = 2;
        page.push_back(line);
        return page;
    };
    kvtest::Page text = setzen({{"Leucht-", 2800, 700}});
    const int ende = text.front().from.x() + text.front().textSize.width();
    const struct {
        const char* name;
        kvtest::Page page;
        bool found;
    } rows[] = {
        {"up against the frame's right line", with(ende + 1, 50, 1450, text), true},
        {"across the frame's right line", with(ende - 10, 50, 1450, text), true},
        {"a blank before it", with(ende + text.front().blankWidth, 50, 1450, text), false},
        {"up against a short line", with(ende + 1, 650, 800, text), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(!kvtest::textsOnFrame(r.page, size).isEmpty(), r.found) << r.name;
}
