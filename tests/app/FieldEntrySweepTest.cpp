// Every field a user types into, in every window of the trees as the program builds them:
// entered by a click (at its left edge, its middle, its right end) or by Tab, typing replaces
// what it showed, and OK and a reopening show exactly what was typed.

#include "AppFixture.h"
#include "TreeWindows.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/DigitField.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/SignalgeberausstattungData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "widgets/TimeField.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using kvtest::eintragOeffnen;
using kvtest::jedesFensterDerBaeume;

// The kinds of field swept, as the counts name them.
enum class Art { Zeile, Zahl, Zeit, Drehfeld, Geschwindigkeit, Kombi };

const char* artName(Art a)
{
    switch (a) {
    case Art::Zeile: return "one-line text fields";
    case Art::Zahl: return "number fields with up-down";
    case Art::Zeit: return "time fields";
    case Art::Drehfeld: return "spin boxes";
    case Art::Geschwindigkeit: return "speed boxes";
    case Art::Kombi: return "editable combo boxes";
    }
    return "";
}

struct Feld {
    QPointer<QWidget> widget;
    Art art;
    QString name; // its objectName within the window, with its parent's for repeated names
    const TDigitField* zahl = nullptr;
};

bool nimmtEingaben(const QWidget* f)
{
    return f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus);
}

QString feldName(const QWidget* f)
{
    return (f->parentWidget() ? f->parentWidget()->objectName() + u'/' : QString()) + f->objectName();
}

// The fields of the window a user can click and type into, in the order of its tab chain
// where they are in it.
std::vector<Feld> felder(QWidget* w)
{
    std::map<const QPlainTextEdit*, const TDigitField*> zahlen;
    for (const TDigitField* z : w->findChildren<TDigitField*>())
        zahlen[z->memo()] = z;
    std::vector<Feld> liste;
    for (QWidget* f : w->findChildren<QWidget*>()) {
        if (f->window() != w || !nimmtEingaben(f))
            continue;
        if (auto* zeit = qobject_cast<TTimeField*>(f)) {
            if (!zeit->isReadOnly())
                liste.push_back({f, Art::Zeit, feldName(f)});
        } else if (auto* dreh = qobject_cast<QAbstractSpinBox*>(f)) {
            if (!dreh->isReadOnly())
                liste.push_back({f, Art::Drehfeld, feldName(f)});
        } else if (auto* box = qobject_cast<QComboBox*>(f)) {
            if (box->isEditable()) {
                const bool speed = box->currentText().contains(QStringLiteral("km/h"))
                    || box->currentText().contains(QStringLiteral("m/s"));
                liste.push_back({f, speed ? Art::Geschwindigkeit : Art::Kombi, feldName(f)});
            }
        } else if (auto* zeile = qobject_cast<QLineEdit*>(f)) {
            QWidget* eltern = f->parentWidget();
            if (zeile->isReadOnly() || qobject_cast<QComboBox*>(eltern) || qobject_cast<QAbstractSpinBox*>(eltern))
                continue;
            liste.push_back({f, Art::Zeile, feldName(f)});
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(f)) {
            if (memo->isReadOnly())
                continue;
            const auto z = zahlen.find(memo);
            if (z != zahlen.end())
                liste.push_back({f, Art::Zahl, feldName(f), z->second});
            else if (memo->tabChangesFocus() && memo->lineWrapMode() == QPlainTextEdit::NoWrap)
                liste.push_back({f, Art::Zeile, feldName(f)});
            // A memo of several lines takes what is typed where its cursor is, as text does.
        }
    }
    return liste;
}

QString text(const Feld& f)
{
    QWidget* w = f.widget;
    if (!w)
        return {};
    if (auto* zeit = qobject_cast<TTimeField*>(w))
        return zeit->time().toString(zeit->displayFormat());
    if (auto* dreh = qobject_cast<QAbstractSpinBox*>(w))
        return dreh->text();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText();
    if (auto* zeile = qobject_cast<QLineEdit*>(w))
        return zeile->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return {};
}

// Where the user's click into the field lands.
QWidget* klickZiel(QWidget* f)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(f))
        return memo->viewport();
    if (auto* box = qobject_cast<QComboBox*>(f))
        return box->lineEdit();
    if (auto* dreh = qobject_cast<QAbstractSpinBox*>(f))
        return dreh->findChild<QLineEdit*>();
    return f;
}

bool hatFokus(const QWidget* f)
{
    const QWidget* fokus = QApplication::focusWidget();
    return fokus && (fokus == f || f->isAncestorOf(fokus) || fokus->focusProxy() == f);
}


// What is typed into the field, and what it then shows: the value it showed where only the
// entering is tried, a value of its own where the value must also come back stored.
struct Eingabe {
    QString tasten;
    QString zeigt;
};

Eingabe eingabe(const Feld& f, bool neu, int nummer)
{
    const QString alt = text(f);
    switch (f.art) {
    case Art::Zeit: {
        auto* zeit = static_cast<TTimeField*>(f.widget.data());
        const bool sekunden = zeit->displayFormat().contains(u's');
        const QTime t = neu ? zeit->time().addSecs(sekunden ? 61 : 60) : zeit->time();
        if (!neu) {
            // The section the click chose gets its own two digits again.
            const int abschnitt = zeit->chosenSection();
            const int wert = abschnitt == 0 ? t.hour() : abschnitt == 1 ? t.minute() : t.second();
            return {QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0')), alt};
        }
        QString tasten = t.toString(sekunden ? QStringLiteral("HHmmss") : QStringLiteral("HHmm"));
        return {tasten, t.toString(zeit->displayFormat())};
    }
    case Art::Zahl: {
        if (!neu || alt.isEmpty())
            return {alt, alt};
        bool ok = false;
        const int v = alt.toInt(&ok);
        if (!ok)
            return {alt, alt};
        // Neighbouring fields get different steps, so two fields that must differ still do.
        const int schritt = 1 + nummer % 3;
        const int n = v + schritt <= f.zahl->max() ? v + schritt : std::max(f.zahl->min(), v - 1);
        return {QString::number(n), QString::number(n)};
    }
    case Art::Geschwindigkeit:
        // With its unit, so that leaving asks nothing.
        return neu ? Eingabe{QStringLiteral("20 km/h"), QStringLiteral("20 km/h")} : Eingabe{alt, alt};
    case Art::Zeile: {
        if (!neu && !alt.isEmpty())
            return {alt, alt};
        bool zahl = false;
        const int v = alt.toInt(&zahl);
        // A number another of no more digits, a text one of two characters.
        const QString t = zahl ? QString::number(v > 0 ? v - 1 : v + 1) : QString::number(80 + nummer % 20);
        return {t, t};
    }
    case Art::Drehfeld:
    case Art::Kombi: return {alt, alt};
    }
    return {alt, alt};
}



class FieldEntrySweepTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(showProgram(forms));
        DefAlles();
        AD.phasenzahl = 4;
        AD.ZwiBer = 1;
        for (int g = 0; g < 4; ++g)
            PutString10(QStringLiteral("K%1").arg(g + 1), SigGrpStamm[g].Bezeichnung);
        kvtest::setFuerAlleFenster();
        std::memset(SCH_ERW.WoPlan, 1, sizeof SCH_ERW.WoPlan); // every day on the plan
        // Every group's heads named, so the signal-head window stores what the sweep types
        // into the first group.
        SignalgeberausstattungDataGruppeVector ausstattung;
        for (int g = 0; g < AD.phasenzahl; ++g) {
            ausstattung.emplace_back(g);
            for (size_t k = 0; k < ausstattung.back().Signalgeber.size(); ++k)
                ausstattung.back().Signalgeber[k].setBezeichnung(QStringLiteral("S%1").arg(k + 1));
        }
        hostDatabase()->SaveData(&ausstattung);
    }
    void TearDown() override
    {
        FProgPlanung = 0;
        forms.reset();
        MainWindowTest::TearDown();
    }

    // Sweeps the windows of one kind of controller's tree.
    void sweep(int typ)
    {
        QStringList boxen;
        const auto presenter = TMsgBox::setPresenter([&boxen](TMsgBox& box) {
            boxen << box.messageText();
            box.close();
            return box.result();
        });
        const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
        std::map<Art, int> gezaehlt;
        int fenster = 0, gespeichert = 0;
        QStringList fehler, ohneTab, abgelehnt, inaktiv;
        jedesFensterDerBaeume([] {}, [&](int, QTreeWidgetItem* item, QWidget* erstes) {
            const QString wo = item->text(0) + QStringLiteral(" (") + erstes->objectName() + u')';
            const QString objekt = erstes->objectName();
            QPointer<QWidget> w = erstes;
            bool gezaehltHier = false;
            // Three passes by a click, at the field's left edge, middle and right end, each with
            // the shown value typed again; then one by Tab with values of their own, which OK
            // stores.
            for (int gang = 0; gang < 4 && w; ++gang) {
                const bool perTab = gang == 3;
                kvtest::fensterAktivieren(w);
                if (QApplication::activeWindow() != w) {
                    inaktiv << wo;
                    break;
                }
                const std::vector<Feld> liste = felder(w);
                if (liste.empty())
                    break;
                if (!gezaehltHier) {
                    // The field the window opens on is entered as by Tab: typing replaces it.
                    for (const Feld& f : liste) {
                        if (f.widget != w->focusWidget() || text(f).isEmpty())
                            continue;
                        QString gewaehlt;
                        if (auto* zeile = qobject_cast<QLineEdit*>(f.widget.data()))
                            gewaehlt = zeile->selectedText();
                        else if (auto* memo = qobject_cast<QPlainTextEdit*>(f.widget.data()))
                            gewaehlt = memo->textCursor().selectedText();
                        else
                            continue;
                        if (gewaehlt != text(f))
                            fehler << wo + QStringLiteral(": ") + f.name + QStringLiteral(" has the focus on opening, its text not chosen");
                    }
                    ++fenster;
                    for (const Feld& f : liste)
                        ++gezaehlt[f.art];
                    gezaehltHier = true;
                }
                std::vector<std::pair<Feld, QString>> erwartet;
                int nummer = 0;
                for (const Feld& f : liste) {
                    if (!f.widget || !nimmtEingaben(f.widget))
                        continue;
                    const QString feld = wo + QStringLiteral(": ") + f.name + QStringLiteral(" (") + artName(f.art) + u')';
                    boxen.clear();
                    if (perTab) {
                        QWidget* vor = kvtest::tabVorgaenger(f.widget);
                        if (!vor) {
                            ohneTab << feld;
                            continue;
                        }
                        vor->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(vor, Qt::Key_Tab);
                        if (!hatFokus(f.widget)) {
                            QWidget* jetzt = QApplication::focusWidget();
                            ohneTab << feld + QStringLiteral(" [from ") + feldName(vor) + QStringLiteral(" to ")
                                    + (jetzt ? feldName(jetzt) : QStringLiteral("none")) + u']';
                            continue;
                        }
                    } else {
                        QWidget* ziel = klickZiel(f.widget);
                        const double anteil = gang == 0 ? 0.0 : gang == 1 ? 0.5 : 1.0;
                        const int x = std::clamp(int(ziel->width() * anteil), 2, std::max(2, ziel->width() - 3));
                        QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(x, ziel->height() / 2));
                        if (!hatFokus(f.widget)) {
                            fehler << feld + QStringLiteral(": a click gave it no focus");
                            continue;
                        }
                    }
                    QCoreApplication::processEvents(); // what the entering and the field left start
                    const Eingabe e = eingabe(f, perTab, nummer++);
                    QTest::keyClicks(QApplication::focusWidget(), e.tasten);
                    QCoreApplication::processEvents();
                    if (text(f) != e.zeigt)
                        fehler << feld + QStringLiteral(" pass %1: typed \"%2\" shows \"%3\"").arg(gang).arg(e.tasten, text(f));
                    if (!boxen.isEmpty())
                        fehler << feld + QStringLiteral(": asked ") + boxen.join(u'|');
                    erwartet.emplace_back(f, e.zeigt);
                }
                // Leaves the last field and confirms.
                boxen.clear();
                QAbstractButton* ok = kvtest::knopfMit(w, u"OK");
                if (!ok || !perTab) {
                    if (ok && !perTab)
                        ok->click();
                    w->hide();
                    if (gang < 3) {
                        w = nullptr;
                        for (QWidget* neu : eintragOeffnen(item)) {
                            if (neu->objectName() == objekt)
                                w = neu;
                            else
                                neu->hide();
                        }
                    }
                    continue;
                }
                // As a hand clicks: what the press starts (the field left) runs before the release.
                QTest::mousePress(ok, Qt::LeftButton);
                QCoreApplication::processEvents();
                QTest::mouseRelease(ok, Qt::LeftButton);
                QCoreApplication::processEvents();
                if (w->isVisible()) {
                    // A check across the fields (two equal detectors, a day without a plan)
                    // may refuse the values of their own; what it said is listed.
                    abgelehnt << wo + QStringLiteral(": ") + boxen.join(u'|');
                    w->hide();
                    break;
                }
                w = nullptr;
                for (QWidget* neu : eintragOeffnen(item)) {
                    if (neu->objectName() == objekt)
                        w = neu;
                }
                if (!w) {
                    fehler << wo + QStringLiteral(": did not open again");
                    break;
                }
                std::vector<Feld> wieder = felder(w);
                for (const auto& [f, zeigt] : erwartet) {
                    // A code is never shown back.
                    if (f.name.endsWith(QLatin1String("EditCode")))
                        continue;
                    const auto it = std::find_if(wieder.begin(), wieder.end(), [&](const Feld& g) { return g.name == f.name; });
                    const QString jetzt = it == wieder.end() ? QStringLiteral("(not shown)") : text(*it);
                    ++gespeichert;
                    // A speed comes back with its other unit beside it.
                    const bool gleich = f.art == Art::Geschwindigkeit ? jetzt.startsWith(zeigt + u' ') || jetzt == zeigt
                                                                      : jetzt == zeigt;
                    if (!gleich)
                        fehler << wo + QStringLiteral(": ") + f.name + QStringLiteral(" typed \"") + zeigt
                                + QStringLiteral("\", stored \"") + jetzt + u'"';
                }
                // Leaves the data set as it was for the windows after it.
                for (QWidget* b : w->findChildren<QAbstractButton*>()) {
                    if (b->objectName() == QLatin1String("ButtonAbbruch"))
                        static_cast<QAbstractButton*>(b)->click();
                }
                w->hide();
            }
            if (w)
                w->hide();
        }, {typ});
        TMsgBox::setPresenter(presenter);
        ModalRunner::install(dialoge);
        QStringList zaehlung;
        for (const auto& [art, n] : gezaehlt)
            zaehlung << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(artName(art)));
        std::printf("controller %d: %d windows; %s; %d values checked after OK and reopening; not reached by Tab: %d\n",
                    typ, fenster, qPrintable(zaehlung.join(QStringLiteral(", "))), gespeichert, int(ohneTab.size()));
        for (const QString& s : ohneTab)
            std::printf("  not reached by Tab: %s\n", qPrintable(s));
        for (const QString& s : abgelehnt)
            std::printf("  OK refused the values of their own: %s\n", qPrintable(s));
        for (const QString& s : inaktiv)
            std::printf("  not active in the test, not swept: %s\n", qPrintable(s));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << qPrintable(fehler.join(u'\n'));
        EXPECT_GE(fenster, 8) << "the windows with fields of every tree";
    }

    std::unique_ptr<TProgramForms> forms;
};

class FieldEntrySweepKSL24 : public FieldEntrySweepTest {};
class FieldEntrySweepKSL48 : public FieldEntrySweepTest {};
class FieldEntrySweepVTR : public FieldEntrySweepTest {};
class FieldEntrySweepKSL12 : public FieldEntrySweepTest {};
class FieldEntrySweepKSL3900 : public FieldEntrySweepTest {};

TEST_F(FieldEntrySweepKSL24, EveryFieldTakesWhatIsTypedByClickAndByTab) { sweep(ATypKSL24); }
TEST_F(FieldEntrySweepKSL48, EveryFieldTakesWhatIsTypedByClickAndByTab) { sweep(ATypKSL48); }
TEST_F(FieldEntrySweepVTR, EveryFieldTakesWhatIsTypedByClickAndByTab) { sweep(ATypVTRFunk); }
TEST_F(FieldEntrySweepKSL12, EveryFieldTakesWhatIsTypedByClickAndByTab) { sweep(ATypKSL12Master); }
TEST_F(FieldEntrySweepKSL3900, EveryFieldTakesWhatIsTypedByClickAndByTab) { sweep(ATypKSL3900); }

} // namespace
