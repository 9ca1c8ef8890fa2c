// The error list window: its two modes and the answer a waiting caller gets, the document
// that follows the lines, and the landscape printout.

#include "../printing/PrintFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fehlerliste.h"
#include "model/GroupMasterData.h"
#include "support/PdfTools.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "text/TextFields.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMap>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace EO = EditorOpeners;

// Stands in for the timing plan editor's confirmation.
class FakePlanEditor : public QWidget, public EO::IPlanEditorClose {
public:
    int confirmed = 0;
    bool OkZumachen() override
    {
        ++confirmed;
        return true;
    }
};

class FehlerlisteTest : public kvtest::PrintTest {
protected:
    void SetUp() override
    {
        kvtest::PrintTest::SetUp();
        EO::add(EO::FPhasenplan, {[this]() -> QWidget* { return &plan; }, {}, {}});
    }
    void TearDown() override
    {
        EO::remove(EO::FPhasenplan);
        kvtest::PrintTest::TearDown();
    }

    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // A block of findings for program 1.
    void fuellen(int findings)
    {
        TFehlerListe& list = form.Fehlerliste();
        list.ErsteAusgabe = true;
        list.ProgUeber = false;
        list.GrpUeber = false;
        list.BlockUeberschrift = QStringLiteral("Gruppen bezogene Hinweise - Programm ");
        for (int i = 0; i < findings; ++i)
            list.FehlerEintragen(0, 0, QStringLiteral("Dehnpunkt 1 in Gelb %1").arg(i + 1));
    }

    FakePlanEditor plan;
    TFehlerListe model;
    TFormFehlerliste form{model};
};

TEST_F(FehlerlisteTest, ModesSetCaptionsButtonsAndTheAnswer)
{
    form.MitAbbrechen();
    EXPECT_EQ(button("ButtonOk")->text(), QStringLiteral("&Ignorieren"));
    EXPECT_FALSE(button("ButtonAbbruch")->isHidden());
    EXPECT_EQ(button("ButtonDrucken")->x(), 563);
    form.show();
    kvtest::saveScreenshot(&form, QStringLiteral("TFormFehlerliste_MitAbbrechen"));
    form.hide();

    // Each showing answers for itself: the button the user left it by, the close box as
    // "Abbrechen"; only "Ignorieren" confirms the plan editor's OK.
    struct Fall {
        const char* name;
        bool mitAbbrechen;
        const char* knopf; // null: the close box
        EO::PruefAntwort antwort;
        int bestaetigt;
    };
    const Fall faelle[] = {
        {"abgebrochen", true, "ButtonAbbruch", EO::PruefAntwort::Abbrechen, 0},
        {"ignoriert", true, "ButtonOk", EO::PruefAntwort::Ignorieren, 1},
        {"Schliessfeld", true, nullptr, EO::PruefAntwort::Abbrechen, 0},
        {"ohne Abbrechen", false, "ButtonOk", EO::PruefAntwort::Ignorieren, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        plan.confirmed = 0;
        bool abbruchSichtbar = false;
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormFehlerliste"), [&](QDialog& d) {
            abbruchSichtbar = !button("ButtonAbbruch")->isHidden();
            if (fall.knopf)
                button(fall.knopf)->click();
            else
                d.close();
        });
        EXPECT_EQ(form.Fragen(fall.mitAbbrechen), fall.antwort);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(abbruchSichtbar, fall.mitAbbrechen);
        EXPECT_EQ(plan.confirmed, fall.bestaetigt);
        EXPECT_FALSE(form.isVisible());
    }

    form.OhneAbbrechen();
    EXPECT_EQ(button("ButtonOk")->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(button("ButtonAbbruch")->isHidden());
    EXPECT_EQ(button("ButtonDrucken")->x(), 640);

    // Shown without waiting it offers to cancel as well.
    form.FragenOffen();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(button("ButtonOk")->text(), QStringLiteral("&Ignorieren"));
    button("ButtonOk")->click();
    EXPECT_EQ(plan.confirmed, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FehlerlisteTest, DocumentFollowsTheLinesWithTheirFormatting)
{
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    form.Fehlerliste().Zeile(QStringLiteral("vorher"));
    fuellen(2);
    TFehlerListe& list = form.Fehlerliste();
    list.SetFarbe(TFehlerListe::Blau);
    list.Zeile(QStringLiteral("Zusammenfassung:"));
    auto* edit = form.findChild<QPlainTextEdit*>(QStringLiteral("Liste"));
    ASSERT_TRUE(edit);
    // The document takes the lines once the writer has returned to the event loop.
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Gruppen bezogene Hinweise - Programm 1:\n \nGruppe 1 (K1)        \n"
                                                  "Dehnpunkt 1 in Gelb 1\nDehnpunkt 1 in Gelb 2\nZusammenfassung:"));
    const auto format = [](const QTextBlock& block) { return block.begin().fragment().charFormat(); };
    const QTextBlock heading = edit->document()->firstBlock();
    EXPECT_EQ(format(heading).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(format(heading).fontPointSize(), 12);
    EXPECT_EQ(format(heading.next().next()).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(format(edit->document()->lastBlock()).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(edit->document()->blockCount(), int(list.lines().size()));
    form.show();
    kvtest::saveScreenshot(&form, QStringLiteral("TFormFehlerliste"));
    // The user can select the lines and copy them out.
    edit->selectAll();
    edit->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), edit->toPlainText());
    list.ListeLoeschen();
    list.Zeile(QStringLiteral("neu"));
    form.Abgleichen();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("neu"));
}

// A check run again writes its lines anew; the hidden list keeps the lines its document shares
// with them and ends up exactly as if built afresh, whichever of text, colour and size differs.
TEST_F(FehlerlisteTest, ARunAgainKeepsTheSameLinesAndShowsEveryChange)
{
    struct Zeile {
        const char* text;
        uint32_t colour;
        int size;
    };
    const std::vector<Zeile> basis = {{"Kopf", TFehlerListe::Rot, 12},
                                      {" ", TFehlerListe::Schwarz, 10},
                                      {"Befund 1", TFehlerListe::Schwarz, 10},
                                      {"", TFehlerListe::Schwarz, 10},
                                      {"Befund 2", TFehlerListe::Blau, 10}};
    TFehlerListe& list = form.Fehlerliste();
    const auto schreiben = [&list](const std::vector<Zeile>& zeilen) {
        list.ListeLoeschen();
        for (const Zeile& z : zeilen) {
            list.SetFarbe(z.colour);
            list.SetGroesse(z.size);
            list.Zeile(QString::fromUtf8(z.text));
        }
        QCoreApplication::processEvents();
    };
    auto* edit = form.findChild<QPlainTextEdit*>(QStringLiteral("Liste"));
    ASSERT_TRUE(edit);
    QTextDocument* doc = edit->document();
    // Every block the line of its number, in its colour and size.
    const auto wieDieZeilen = [&](const std::vector<Zeile>& zeilen) {
        ASSERT_EQ(doc->blockCount(), int(std::max<size_t>(zeilen.size(), 1)));
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const QTextBlock block = doc->findBlockByNumber(int(i));
            SCOPED_TRACE(i);
            EXPECT_EQ(block.text(), QString::fromUtf8(zeilen[i].text));
            for (auto f = block.begin(); !f.atEnd(); ++f) {
                EXPECT_EQ(f.fragment().charFormat().foreground().color(), QColor::fromRgb(zeilen[i].colour));
                EXPECT_EQ(f.fragment().charFormat().fontPointSize(), zeilen[i].size);
            }
        }
    };

    schreiben(basis);
    wieDieZeilen(basis);
    const int revision = doc->revision();
    schreiben(basis);
    wieDieZeilen(basis);
    EXPECT_EQ(doc->revision(), revision) << "the same lines are not written into the document again";

    struct Fall {
        const char* name;
        std::vector<Zeile> zeilen;
    };
    std::vector<Fall> faelle = {{"text", basis},    {"colour", basis}, {"size", basis},
                                {"first line", basis}, {"shorter", basis}, {"longer", basis}, {"empty", {}}};
    faelle[0].zeilen[2].text = "Befund 3";
    faelle[1].zeilen[2].colour = TFehlerListe::Blau;
    faelle[2].zeilen[4].size = 12;
    faelle[3].zeilen[0].text = "Anderer Kopf";
    faelle[4].zeilen.resize(3);
    faelle[5].zeilen.push_back({"Befund 4", TFehlerListe::Schwarz, 10});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each from the same list, so a single difference is all there is to see.
        schreiben(basis);
        schreiben(fall.zeilen);
        wieDieZeilen(fall.zeilen);
        EXPECT_EQ(edit->toPlainText(), list.text());
    }

    // Shown, the list starts at its top and offers what it holds.
    schreiben(basis);
    form.show();
    EXPECT_EQ(edit->textCursor().position(), 0);
    wieDieZeilen(basis);
    form.hide();
}

// The page order of a printout of two pages in two copies, read from the page foots.
QStringList seitenfolge(const QString& pdf)
{
    QStringList order;
    for (const QString& page : kvtest::pdfText(pdf, false).split(u'\f', Qt::SkipEmptyParts)) {
        for (const char* foot : {"Seite 1 von 2", "Seite 2 von 2"}) {
            if (page.contains(QString::fromLatin1(foot)))
                order << QString::fromLatin1(foot).left(7);
        }
    }
    return order;
}

TEST_F(FehlerlisteTest, PrintsLandscapePagesWithBoldHeadingsInTheCollationOrder)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    DataSetOrigin::setDirDaten(QStringLiteral("/daten/Plan.kvd"));
    fuellen(36); // 39 lines: a heading, a blank, the subheading and 36 findings
    form.Fehlerliste().SetPlanTyp(100);
    ASSERT_EQ(form.GetSeiten(), 39);

    QTemporaryDir dir;
    for (const bool collate : {false, true}) {
        const QString file = dir.filePath(collate ? QStringLiteral("sortiert.pdf") : QStringLiteral("ungeordnet.pdf"));
        form.SetKopieen(collate, 2);
        QPdfWriter writer(file);
        ASSERT_TRUE(form.Drucken(writer));
        EXPECT_EQ(kvtest::pdfPageCount(file), 4);
        EXPECT_EQ(seitenfolge(file), collate ? (QStringList{"Seite 1", "Seite 2", "Seite 1", "Seite 2"})
                                              : (QStringList{"Seite 1", "Seite 1", "Seite 2", "Seite 2"}));
        const QString text = kvtest::pdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Aktuelle Fehlerliste (Signalzeitenpläne)")));
        EXPECT_TRUE(text.contains(QStringLiteral("Dehnpunkt 1 in Gelb 31")));
        const QString fonts = kvtest::pdfFonts(file);
        EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono-Bold"))) << fonts.toStdString();
        EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("LiberationMono\\s")))) << fonts.toStdString();
        if (!collate) {
            EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("TFormFehlerliste_Druck"), 60).isEmpty());
        }
    }
    // Landscape: the first page is wider than high.
    QPdfWriter probe(dir.filePath(QStringLiteral("leer.pdf")));
    form.Fehlerliste().ListeLoeschen();
    EXPECT_EQ(form.GetSeiten(), 0);
    EXPECT_TRUE(form.Drucken(probe));
    EXPECT_EQ(probe.pageLayout().orientation(), QPageLayout::Landscape);
}

// Findings longer than a printed row wrap: every character of every line is on the paper in
// its order, none beyond the frame's right line, at a blank where the line has one and inside a
// word only where a word alone is wider than the row; a line that fits stays one row.
TEST_F(FehlerlisteTest, LongLinesWrapOnThePaperAndKeepEveryWord)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString lang = QStringLiteral(
        "Programm 1 nach Programm 2 (Wechsel auf Anforderung aus Sekunde 39 in Sekunde 56) - ermittelte "
        "Zwischenzeit = 0 Sek. (erforderlich = 6 Sek.) Gruppe 12 (Fußgänger Nordarm über die Hauptstraße) zu "
        "Gruppe 3 (Rechtsabbieger aus der Bahnhofstraße in die Hauptstraße), Gruppe 4 zu Gruppe 5");
    const QString wort = QString(u'X').repeated(140) + QStringLiteral("ENDE");
    const QString kurz = QStringLiteral("Gruppe 1 zu Gruppe 2");
    TFehlerListe& list = form.Fehlerliste();
    const QStringList zeilen = {QStringLiteral("Zwischenzeitfehler bei Programmwechsel:"), lang, wort, kurz};
    for (const QString& z : zeilen)
        list.Zeile(z);
    ASSERT_GT(form.GetSeiten(), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lang.pdf"));
    form.SetKopieen(false, 1);
    QPdfWriter writer(file);
    ASSERT_TRUE(form.Drucken(writer));
    const QList<kvtest::PdfWord> words = kvtest::pdfWords(file);
    ASSERT_FALSE(words.isEmpty());

    // The page's words in reading order hold the lines' characters one after the other.
    QString papier;
    for (const kvtest::PdfWord& w : words)
        papier += w.text;
    QString erwartet = zeilen.join(QString());
    erwartet.remove(u' ');
    EXPECT_TRUE(papier.contains(erwartet)) << papier.toStdString();

    const double rechts = words.front().pageSize.width() * (1.0 - 0.071);
    QMap<double, QStringList> reihen; // the list's rows by their top
    for (const kvtest::PdfWord& w : words) {
        EXPECT_LE(w.box.right(), rechts + 0.5) << w.text.toStdString();
        reihen[std::round(w.box.top())] << w.text;
    }
    // Where a blank allows, the cut is at a blank: every word of the long line stands whole.
    for (const QString& teil : lang.split(u' '))
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.text == teil; }))
            << teil.toStdString();
    // The short line after the long ones on a row of its own, the long line on more than one.
    EXPECT_TRUE(std::any_of(reihen.begin(), reihen.end(), [&](const QStringList& r) { return r.join(u' ') == kurz; }));
    EXPECT_FALSE(std::any_of(reihen.begin(), reihen.end(), [&](const QStringList& r) {
        return r.join(u' ').contains(QStringLiteral("Anforderung")) && r.join(u' ').contains(QStringLiteral("Bahnhofstraße"));
    }));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("TFormFehlerliste_Umbruch"), 60).isEmpty());
}

} // namespace
