// Every grid cell and every time field a user types into, in every window of the trees as the
// program builds them: a real click on a cell (the chosen one and another), a click on it
// again, the grid entered by Tab, each followed by typed digits, shows what was typed and
// never the old value joined with it; OK and a reopening show it stored. Time fields the
// same, those shown only while an entry is edited included.

#include "AppFixture.h"
#include "TreeWindows.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "widgets/DrawGrid.h"
#include "widgets/TimeField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace kvtest_gitter {

using kvtest::eintragOeffnen;
using kvtest::jedesFensterDerBaeume;

// A paint device that keeps the texts painted on it with where they were put: what a grid's
// owner-drawn cells show, read the way the user reads them.
class TextAufnahme : public QPaintEngine {
public:
    TextAufnahme() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & QPaintEngine::DirtyTransform)
            m_transform = s.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texte.push_back({m_transform.map(p), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<std::pair<QPointF, QString>> texte;

private:
    QTransform m_transform;
};

class TextGeraet : public QPaintDevice {
public:
    explicit TextGeraet(QSize groesse) : m_groesse(groesse) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<std::pair<QPointF, QString>>& texte() const { return m_engine.texte; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_groesse.width();
        case PdmHeight: return m_groesse.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmWidthMM: return m_groesse.width() * 254 / 960;
        case PdmHeightMM: return m_groesse.height() * 254 / 960;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_groesse;
    mutable TextAufnahme m_engine;
};

// What every cell in view shows: its painted texts from left to right.
std::map<std::pair<int, int>, QString> zellenTexte(TDrawGrid* g)
{
    TextGeraet geraet(g->viewport()->size());
    g->viewport()->render(&geraet);
    std::map<std::pair<int, int>, std::vector<std::pair<double, QString>>> teile;
    for (const auto& [p, t] : geraet.texte()) {
        int c = -1, r = -1;
        // By the text's baseline, which lies within its cell.
        if (g->mouseToCell(QPoint(int(p.x()) + 1, int(p.y()) - 2), c, r))
            teile[{c, r}].push_back({p.x(), t});
    }
    std::map<std::pair<int, int>, QString> texte;
    for (auto& [zelle, stuecke] : teile) {
        std::sort(stuecke.begin(), stuecke.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QString text;
        for (const auto& [x, t] : stuecke)
            text += t;
        texte[zelle] = text.trimmed();
    }
    return texte;
}

QString zelle(TDrawGrid* g, int c, int r)
{
    if (g->cellRect(c, r).isEmpty())
        return QStringLiteral("(scrolled away)");
    const auto texte = zellenTexte(g);
    const auto it = texte.find({c, r});
    return it == texte.end() ? QString() : it->second;
}

QString ziffern(const QString& s)
{
    QString z;
    for (QChar c : s) {
        if (c.isDigit())
            z += c;
    }
    return z;
}

// A value of the cell's own shape that differs from what it shows: its last digit moved by one.
QString neuerWert(const QString& alt)
{
    QString z = ziffern(alt);
    if (z.isEmpty())
        return QStringLiteral("1");
    const int d = z.back().digitValue();
    z.back() = QChar(u'0' + (d >= 2 ? d - 1 : d + 1));
    return z;
}

bool nimmtKlicks(const QWidget* f)
{
    return f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus);
}



// As a hand clicks: what the press starts (the field left) runs before the release.
void handKlick(QAbstractButton* b)
{
    QTest::mousePress(b, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}


void klickAuf(TDrawGrid* g, int c, int r)
{
    // Past the double-click interval: a second click on the cell is a click of its own.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(c, r).center(), 600);
}

struct Zelle {
    QString gitter;
    int c = 0, r = 0;
    QString zeigt;
};

// The cells swept in a grid: the one chosen as the window opens, and another near it that
// shows a value, as a user edits one.
std::vector<std::pair<int, int>> zellen(TDrawGrid* g)
{
    std::vector<std::pair<int, int>> liste;
    const auto gueltig = [g](int c, int r) {
        return c >= g->fixedCols() && r >= g->fixedRows() && c < g->colCount() && r < g->rowCount()
            && !g->cellRect(c, r).isEmpty();
    };
    if (gueltig(g->col(), g->row()))
        liste.emplace_back(g->col(), g->row());
    const auto texte = zellenTexte(g);
    for (int r = g->fixedRows(); r < g->rowCount() && liste.size() < 3; ++r) {
        for (int c = g->fixedCols(); c < g->colCount(); ++c) {
            const auto it = texte.find({c, r});
            if (!gueltig(c, r) || (c == g->col() && r == g->row()) || it == texte.end() || ziffern(it->second).isEmpty())
                continue;
            liste.emplace_back(c, r);
            break;
        }
    }
    return liste;
}

// The time fields of the window a user types into; those shown only while an entry is edited
// come up by a double click on the entry, the first row of the window's grids.
std::vector<TTimeField*> zeitFelder(QWidget* w)
{
    const auto sichtbare = [w] {
        std::vector<TTimeField*> liste;
        for (TTimeField* t : w->findChildren<TTimeField*>()) {
            if (t->window() == w && nimmtKlicks(t) && !t->isReadOnly())
                liste.push_back(t);
        }
        return liste;
    };
    std::vector<TTimeField*> liste = sichtbare();
    if (!liste.empty() || w->findChildren<TTimeField*>().isEmpty())
        return liste;
    for (TDrawGrid* g : w->findChildren<TDrawGrid*>()) {
        if (g->window() != w || !nimmtKlicks(g) || g->rowCount() <= g->fixedRows())
            continue;
        const QPoint p = g->cellRect(g->fixedCols(), g->fixedRows()).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p, 600);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        liste = sichtbare();
        if (!liste.empty())
            break;
    }
    return liste;
}

// The time with one section (0: hours) moved on by one.
QTime weiter(QTime t, int abschnitt)
{
    if (abschnitt == 0)
        return QTime((t.hour() + 1) % 24, t.minute(), t.second());
    if (abschnitt == 1)
        return QTime(t.hour(), (t.minute() + 1) % 60, t.second());
    return QTime(t.hour(), t.minute(), (t.second() + 1) % 60);
}

int abschnittWert(QTime t, int abschnitt)
{
    return abschnitt == 0 ? t.hour() : abschnitt == 1 ? t.minute() : t.second();
}

class GridEntrySweepTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(forms = showProgramAnd());
        DefAlles();
        AD.phasenzahl = 4;
        AD.ZwiBer = 0; // intergreens by hand, so the matrix takes them
        for (int g = 0; g < 4; ++g)
            PutString10(QStringLiteral("K%1").arg(g + 1), SigGrpStamm[g].Bezeichnung);
        ZWI[0][0][1] = ZWI[0][1][0] = 7;
        ZWI[0][2][3] = ZWI[0][3][2] = 5;
        kvtest::setFuerAlleFenster();
        std::memset(SCH_ERW.WoPlan, 1, sizeof SCH_ERW.WoPlan);
    }
    std::unique_ptr<TProgramForms> showProgramAnd()
    {
        std::unique_ptr<TProgramForms> f;
        showProgram(f);
        return f;
    }
    void TearDown() override
    {
        FProgPlanung = 0;
        forms.reset();
        MainWindowTest::TearDown();
    }

    void sweep(int typ);

    std::unique_ptr<TProgramForms> forms;
};

void GridEntrySweepTest::sweep(int typ)
{
    QStringList boxen;
    const auto presenter = TMsgBox::setPresenter([&boxen](TMsgBox& box) {
        boxen << box.messageText();
        box.close();
        return box.result();
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    int fenster = 0, perTab = 0, gitterGetippt = 0, gitterOhne = 0, zellenGetippt = 0, zeiten = 0, gespeichert = 0;
    QStringList fehler, mit, ohne, abgelehnt;
    jedesFensterDerBaeume([] {}, [&](int, QTreeWidgetItem* item, QWidget* erstes) {
        const QString wo = item->text(0) + QStringLiteral(" (") + erstes->objectName() + u')';
        const QString objekt = erstes->objectName();
        QPointer<QWidget> w = erstes;
        kvtest::fensterAktivieren(w);
        std::vector<TDrawGrid*> gitter;
        for (TDrawGrid* g : w->findChildren<TDrawGrid*>()) {
            if (g->window() == w && nimmtKlicks(g))
                gitter.push_back(g);
        }
        std::vector<Zelle> erwartet;
        for (TDrawGrid* g : gitter) {
            const QString name = wo + QStringLiteral(": ") + g->objectName();
            bool getippt = false;
            for (const auto& [c, r] : zellen(g)) {
                const QString hier = name + QStringLiteral(" cell %1,%2").arg(c).arg(r);
                const QString alt = zelle(g, c, r);
                const QString tasten = neuerWert(alt);
                boxen.clear();
                klickAuf(g, c, r);
                QTest::keyClicks(g, tasten);
                const QString erst = zelle(g, c, r);
                // A cell that takes no digits: a mark toggled by a click, a group with itself.
                if (erst == alt)
                    continue;
                getippt = true;
                ++zellenGetippt;
                if (ziffern(erst) != tasten)
                    fehler << hier + QStringLiteral(": showed \"%1\", typed \"%2\" after a click shows \"%3\"").arg(alt, tasten, erst);
                klickAuf(g, c, r);
                QTest::keyClicks(g, tasten);
                if (const QString zweit = zelle(g, c, r); zweit != erst)
                    fehler << hier + QStringLiteral(": clicked again, \"%1\" typed shows \"%2\"").arg(tasten, zweit);
                // Entered by Tab, the grid's chosen cell takes a new value as well.
                if (QWidget* vor = kvtest::tabVorgaenger(g)) {
                    vor->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(vor, Qt::Key_Tab);
                    if (QApplication::focusWidget() == g && g->col() == c && g->row() == r) {
                        ++perTab;
                        QTest::keyClicks(g, tasten);
                        if (const QString perTab = zelle(g, c, r); perTab != erst)
                            fehler << hier + QStringLiteral(": entered by Tab, \"%1\" typed shows \"%2\"").arg(tasten, perTab);
                    }
                }
                if (!boxen.isEmpty())
                    fehler << hier + QStringLiteral(": asked ") + boxen.join(u'|');
                erwartet.push_back({g->objectName(), c, r, erst});
            }
            getippt ? ++gitterGetippt : ++gitterOhne;
            (getippt ? mit : ohne) << name;
        }
        // The time fields: a click at the right end, the left edge and the middle chooses the
        // section under the pointer and two digits replace it; entered by Tab, the whole time
        // typed gives it.
        struct Zeit {
            QString name;
            QTime zeigt;
        };
        std::vector<Zeit> zeitErwartet;
        const std::vector<TTimeField*> zf = zeitFelder(w);
        for (TTimeField* t : zf) {
            const QString hier = wo + QStringLiteral(": ") + t->objectName();
            const bool sekunden = t->displayFormat().contains(u's');
            QLineEdit* zeile = t->findChild<QLineEdit*>();
            boxen.clear();
            // The right end first: a field that kept the section of its last entry fails.
            for (const double anteil : {1.0, 0.0, 0.5}) {
                const QTime vorher = t->time();
                const int x = std::clamp(int(zeile->width() * anteil), 2, zeile->width() - 3);
                QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(x, zeile->height() / 2), 600);
                if (!t->hasFocus()) {
                    fehler << hier + QStringLiteral(": a click gave it no focus");
                    continue;
                }
                // The section whose text the pointer is in, its separator counted to the left.
                const int pos = zeile->cursorPositionAt(QPoint(x, zeile->height() / 2));
                const int abschnitt = std::min(pos / 3, sekunden ? 2 : 1);
                const QTime soll = weiter(vorher, abschnitt);
                QTest::keyClicks(t, QStringLiteral("%1").arg(abschnittWert(soll, abschnitt), 2, 10, QLatin1Char('0')));
                if (t->time() != soll)
                    fehler << hier + QStringLiteral(": showed %1, clicked at %2 of its width, shows %3 instead of %4")
                                         .arg(vorher.toString(), QString::number(anteil), t->time().toString(), soll.toString());
            }
            const QTime soll = weiter(weiter(t->time(), 0), 1);
            if (QWidget* vor = kvtest::tabVorgaenger(t)) {
                vor->setFocus(Qt::TabFocusReason);
                QTest::keyClick(vor, Qt::Key_Tab);
                if (!t->hasFocus()) {
                    fehler << hier + QStringLiteral(": not reached by Tab");
                } else {
                    QTest::keyClicks(t, soll.toString(sekunden ? QStringLiteral("HHmmss") : QStringLiteral("HHmm")));
                    if (t->time() != soll)
                        fehler << hier + QStringLiteral(": entered by Tab, %1 typed shows %2").arg(soll.toString(), t->time().toString());
                }
            }
            if (!boxen.isEmpty())
                fehler << hier + QStringLiteral(": asked ") + boxen.join(u'|');
            ++zeiten;
            zeitErwartet.push_back({t->objectName(), t->time()});
            // An entry edited is taken into its list before OK.
            if (QAbstractButton* nimm = kvtest::knopfMit(w, u"Übernehmen"))
                handKlick(nimm);
        }
        if (!gitter.empty() || !zf.empty())
            ++fenster;
        if (erwartet.empty() && zeitErwartet.empty()) {
            w->hide();
            return;
        }
        boxen.clear();
        QAbstractButton* ok = kvtest::knopfMit(w, u"OK");
        if (!ok) {
            fehler << wo + QStringLiteral(": no OK to store the typed cells");
            w->hide();
            return;
        }
        handKlick(ok);
        if (w->isVisible()) {
            abgelehnt << wo + QStringLiteral(": ") + boxen.join(u'|');
            w->hide();
            return;
        }
        w = nullptr;
        for (QWidget* neu : eintragOeffnen(item)) {
            if (neu->objectName() == objekt)
                w = neu;
            else
                neu->hide();
        }
        if (!w) {
            fehler << wo + QStringLiteral(": did not open again");
            return;
        }
        kvtest::fensterAktivieren(w);
        for (const Zelle& z : erwartet) {
            ++gespeichert;
            auto* g = w->findChild<TDrawGrid*>(z.gitter);
            const QString jetzt = g ? zelle(g, z.c, z.r) : QStringLiteral("(no grid)");
            if (jetzt != z.zeigt)
                fehler << wo + QStringLiteral(": ") + z.gitter + QStringLiteral(" cell %1,%2 typed \"%3\", stored \"%4\"")
                                                                     .arg(z.c).arg(z.r).arg(z.zeigt, jetzt);
        }
        if (!zeitErwartet.empty()) {
            const std::vector<TTimeField*> wieder = zeitFelder(w);
            for (const Zeit& z : zeitErwartet) {
                ++gespeichert;
                const auto it = std::find_if(wieder.begin(), wieder.end(), [&](TTimeField* t) { return t->objectName() == z.name; });
                const QString jetzt = it == wieder.end() ? QStringLiteral("(not shown)") : (*it)->time().toString();
                if (jetzt != z.zeigt.toString())
                    fehler << wo + QStringLiteral(": ") + z.name + QStringLiteral(" typed %1, stored %2").arg(z.zeigt.toString(), jetzt);
            }
        }
        if (QAbstractButton* ab = kvtest::knopfMit(w, u"Abbrechen"))
            ab->click();
        w->hide();
    }, {typ});
    TMsgBox::setPresenter(presenter);
    ModalRunner::install(dialoge);
    std::printf("controller %d: %d windows with grids or time fields; %d grids typed into, %d cells (%d of them also "
                "entered by Tab); %d grids that take no digits; %d time fields; %d values checked after OK and reopening\n",
                typ, fenster, gitterGetippt, zellenGetippt, perTab, gitterOhne, zeiten, gespeichert);
    for (const QString& s : mit)
        std::printf("  typed into: %s\n", qPrintable(s));
    for (const QString& s : ohne)
        std::printf("  takes no digits: %s\n", qPrintable(s));
    for (const QString& s : abgelehnt)
        std::printf("  OK refused the typed values: %s\n", qPrintable(s));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << qPrintable(fehler.join(u'\n'));
    EXPECT_GE(gitterGetippt, 2) << "the grids that take typed numbers";
}

class GridEntrySweepKSL24 : public GridEntrySweepTest {};
class GridEntrySweepKSL48 : public GridEntrySweepTest {};
class GridEntrySweepVTR : public GridEntrySweepTest {};
class GridEntrySweepKSL12 : public GridEntrySweepTest {};
class GridEntrySweepKSL3900 : public GridEntrySweepTest {};

TEST_F(GridEntrySweepKSL24, EveryGridCellAndTimeFieldTakesWhatIsTyped) { sweep(ATypKSL24); }
TEST_F(GridEntrySweepKSL48, EveryGridCellAndTimeFieldTakesWhatIsTyped) { sweep(ATypKSL48); }
TEST_F(GridEntrySweepVTR, EveryGridCellAndTimeFieldTakesWhatIsTyped) { sweep(ATypVTRFunk); }
TEST_F(GridEntrySweepKSL12, EveryGridCellAndTimeFieldTakesWhatIsTyped) { sweep(ATypKSL12Master); }
TEST_F(GridEntrySweepKSL3900, EveryGridCellAndTimeFieldTakesWhatIsTyped) { sweep(ATypKSL3900); }

} // namespace kvtest_gitter
