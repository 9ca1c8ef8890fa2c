#include "app/HandbuchBilder.h"

#include "app/Haupt.h"
#include "app/PrintDispatch.h"
#include "app/DataSetGate.h"
#include "app/ProgramForms.h"
#include "app/TreeIcons.h"
#include "common/AppGlobals.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupKinds.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using H = TFormHaupt;

// The data folder as the status bar shows it to a user, not the generator's own home.
const QString kDatenordner = QStringLiteral(" ~/Korvalinde.UserData/Korvalinde 1.00/Korvalindedaten");

// A fixed text field as the program keeps it: filled with blanks.
void text(int8_t* field, size_t size, const char* ascii)
{
    std::memset(field, ' ', size);
    std::memcpy(field, ascii, std::min(size, std::strlen(ascii)));
}

// A crossroads of a main and a side road: K1/K3 along the main road, K2/K4 from the side
// road, and a pedestrian crossing over each, in two programs of 60 s and 75 s whose greens
// keep every intergreen in both directions.
void beispielDatensatz()
{
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 15;
    AD.phasenzahl = 6;
    AD.StartProg = 1;
    text(AD.standort1, sizeof AD.standort1, "Bahnhofplatz / Lindenweg");
    text(AD.standort2, sizeof AD.standort2, "Musterstadt");
    text(AD.auftrag, sizeof AD.auftrag, "Stadt Musterstadt, Tiefbauamt");
    text(AD.Bauwerksnummer, sizeof AD.Bauwerksnummer, "LSA 17");
    text(AD.PlanNr, sizeof AD.PlanNr, "LSA 17");
    text(AD.Bauvorhaben, sizeof AD.Bauvorhaben, "Umbau Knoten Lindenweg");
    text(AD.Sachbearbeiter, sizeof AD.Sachbearbeiter, "Planung Verkehrstechnik");
    AD.ZwiBer = 0;

    struct Gruppe {
        const char* name;
        int art;
    };
    const Gruppe gruppen[6] = {{"K1", 0}, {"K2", 0}, {"K3", 0}, {"K4", 0}, {"F1", 1}, {"F2", 1}};
    for (int g = 0; g < 32; ++g)
        AD.GrpAktiv[g] = g < 6;
    for (int g = 0; g < 6; ++g) {
        STAMM_TYP& s = SigGrpStamm[g];
        GroupKinds::ArtVorgaben(s, gruppen[g].art, VORSTAMM);
        text(s.Bezeichnung, sizeof s.Bezeichnung, gruppen[g].name);
        s.KFBP = gruppen[g].art;
        s.MinGr = gruppen[g].art == 0 ? 5 : 6;
    }

    // Who conflicts with whom, with the intergreen from the left group to the right one.
    struct Konflikt {
        int raeumt, kommt, zeit;
    };
    const Konflikt konflikte[] = {{0, 1, 5}, {0, 3, 5}, {2, 1, 5}, {2, 3, 5}, {1, 0, 6}, {3, 0, 6},
                                  {1, 2, 6}, {3, 2, 6}, {4, 1, 9}, {4, 3, 9}, {1, 4, 4}, {3, 4, 4},
                                  {5, 0, 8}, {5, 2, 8}, {0, 5, 4}, {2, 5, 4}};
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    const int umlauf[2] = {60, 75};
    for (int p = 0; p < 2; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = umlauf[p];
        const int mehr = p == 0 ? 0 : 10; // the longer program gives the main road more
        const int von[6] = {3, 38 + mehr, 3, 38 + mehr, 5, 38 + mehr};
        const int bis[6] = {28 + mehr, 55 + mehr, 28 + mehr, 55 + mehr, 18 + mehr, 50 + mehr};
        for (int g = 0; g < 6; ++g) {
            P.gruenvon1[g] = von[g];
            P.gruenbis1[g] = bis[g];
        }
        for (const Konflikt& k : konflikte) {
            ZWI[p][k.raeumt][k.kommt] = k.zeit;
            GRV[p][k.raeumt][k.kommt] = 1;
        }
    }
}

// The folders as a user's home shows them: the generator runs in a temporary home of its own,
// whose name changes with every build, and a picture shows "~" where a folder lies in it.
void homeAlsTilde(QWidget* window)
{
    const QString home = QDir::homePath();
    const auto tilde = [&home](const QString& text) {
        return text.startsWith(home) ? u'~' + text.mid(home.size()) : text;
    };
    for (QPlainTextEdit* feld : window->findChildren<QPlainTextEdit*>())
        if (feld->toPlainText().startsWith(home))
            feld->setPlainText(tilde(feld->toPlainText()));
    for (QComboBox* liste : window->findChildren<QComboBox*>())
        for (int i = 0; i < liste->count(); ++i)
            if (liste->itemText(i).startsWith(home))
                liste->setItemText(i, tilde(liste->itemText(i)));
    // The file dialog's places name the home by its folder's name.
    if (auto* dialog = qobject_cast<QFileDialog*>(window))
        dialog->setSidebarUrls({QUrl::fromLocalFile(QDir::rootPath())});
}

// A window as the desktop shows it: a title bar with its caption above its contents.
QImage framed(QWidget* window)
{
    homeAlsTilde(window);
    const QPixmap content = window->grab();
    const int bar = 22;
    QImage picture(content.width() + 2, content.height() + bar + 1, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    QPainter p(&picture);
    p.fillRect(QRect(1, 0, content.width(), bar), QColor(0, 84, 166));
    QFont font = window->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, content.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    p.drawPixmap(1, bar, content);
    return picture;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown.insert(w);
    }
    return shown;
}

// The window's name without what its caption says of the shown data ("- Programm 1, …").
QString fensterName(QWidget* window)
{
    if (window == FormHaupt)
        return QStringLiteral("Hauptfenster – Toolbox");
    QString name = window->windowTitle();
    for (const QString& ende : {QStringLiteral(" - "), QStringLiteral(",")}) {
        if (name.contains(ende))
            name = name.left(name.indexOf(ende));
    }
    static const QRegularExpression nummer(QStringLiteral("\\s+\\d+$"));
    return name.remove(nummer).trimmed();
}

// The tool buttons of the window that show a picture, once per window and name.
void collectTools(QWidget* window, HandbuchBilder::Ergebnis& ergebnis)
{
    HandbuchBilder::SymbolGruppe gruppe{fensterName(window), {}};
    QSet<QString> seen;
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
        if (b->icon().isNull() || b->objectName().isEmpty())
            continue;
        const QString name = b->toolTip().isEmpty() ? b->text() : b->toolTip();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        gruppe.symbole.append({b->icon().pixmap(QSize(32, 32)).toImage(), name});
    }
    if (gruppe.symbole.isEmpty())
        return;
    for (const HandbuchBilder::SymbolGruppe& g : ergebnis.werkzeuge) {
        if (g.titel == gruppe.titel)
            return;
    }
    ergebnis.werkzeuge.append(gruppe);
}

// The nodes of the tree by the picture they show now.
void collectTreeUse(HandbuchBilder::Ergebnis& ergebnis)
{
    for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it) {
        const int image = TreeIcons::imageIndex(*it);
        const int n = int(std::find(IndIcons.begin(), IndIcons.end(), image) - IndIcons.begin());
        if (image < 0 || n >= 32)
            continue;
        QStringList& nodes = ergebnis.baumKnoten[n];
        if (!nodes.contains((*it)->text(0)))
            nodes << (*it)->text(0);
    }
}

// Runs what the user does and grabs the window it opened: a modal dialog while it runs, a
// message box as it is asked, else the window that is shown now and was not before.
class Grabber {
public:
    Grabber()
    {
        m_previousRunner = ModalRunner::install([this](QDialog& d) {
            d.show();
            settle();
            if (m_dialog.isNull())
                m_dialog = framed(&d);
            // Where the picture needs the way on, a list of findings is passed by.
            if (m_jaSagen) {
                for (QPushButton* b : d.findChildren<QPushButton*>()) {
                    if (QString(b->text()).remove(u'&') == QStringLiteral("Ignorieren") && b->isVisible()) {
                        b->click();
                        settle();
                        m_dialog = QImage();
                        return d.result();
                    }
                }
            }
            d.hide();
            return int(QDialog::Rejected);
        });
        m_previousPresenter = TMsgBox::setPresenter([this](TMsgBox& box) {
            box.show();
            settle();
            // What the window asks on closing is no finding of the picture.
            if (!m_closing) {
                if (m_message.isNull())
                    m_message = framed(&box);
                m_messages << box.messageText();
            }
            box.hide();
            // No to a question, so nothing is changed or saved and a close goes on; yes where
            // the picture needs the way on.
            const int first = m_jaSagen && !m_closing ? MsgBoxAnswer::Ja : MsgBoxAnswer::Nein;
            for (int answer : {first, int(MsgBoxAnswer::Nein), int(MsgBoxAnswer::Ok), int(MsgBoxAnswer::Abbrechen)}) {
                if (box.buttonFor(answer))
                    return answer;
            }
            return int(MsgBoxAnswer::Ok);
        });
    }
    ~Grabber()
    {
        ModalRunner::install(m_previousRunner);
        TMsgBox::setPresenter(m_previousPresenter);
    }

    QImage open(const std::function<void()>& action, bool jaSagen, HandbuchBilder::Ergebnis& ergebnis)
    {
        m_jaSagen = jaSagen;
        m_dialog = m_message = QImage();
        m_messages.clear();
        const QSet<QWidget*> before = shownWindows();
        action();
        settle();
        // The window the action opened (the largest, as an editor may show its hint panel
        // too), else the dialog it ran, else the question it asked.
        QWidget* opened = nullptr;
        for (QWidget* w : shownWindows()) {
            if (!before.contains(w) && (!opened || w->width() * w->height() > opened->width() * opened->height()))
                opened = w;
        }
        if (QWidget* w = opened) {
            settle();
            QImage picture = framed(w);
            collectTools(w, ergebnis);
            m_closing = true;
            // Closed as the user closes it, so the main window knows it is no longer open.
            w->close();
            settle();
            if (w->isVisible())
                w->hide();
            m_closing = false;
            return picture;
        }
        return m_dialog.isNull() ? m_message : m_dialog;
    }

    QStringList messages() const { return m_messages; }

private:
    QImage m_dialog;
    QImage m_message;
    bool m_closing = false;
    bool m_jaSagen = false;
    QStringList m_messages;
    ModalRunner::Runner m_previousRunner;
    TMsgBox::Presenter m_previousPresenter;
};

void choose(int H::*node)
{
    QTreeWidgetItem* item = FormHaupt->TreeNode(FormHaupt->*node);
    if (!item)
        return;
    FormHaupt->TreeView->clearSelection();
    item->setSelected(true);
    FormHaupt->TreeViewClick(FormHaupt->TreeView);
}

struct Bild {
    const char* name; // null: a step on the way that makes no picture
    std::function<void()> oeffnen;
    bool jaSagen = false;
};

std::function<void()> knoten(int H::*node)
{
    return [node] { choose(node); };
}

// The example enters its intergreens by hand; the calculation window is shown in the
// calculating mode, and the matrix it fills from its empty calculations is put back after.
int32_t gemerkteMatrix[12][32][32];

void intergreenMode(bool berechnen)
{
    AD.ZwiBer = berechnen ? 1 : 0;
    FormHaupt->SetData();
    FormHaupt->AssembleTreeView(TFormHaupt::BaumStand::Neu);
    FormHaupt->AlleKnotenoeffnenClick();
}

const std::vector<Bild>& bilder()
{
    static const std::vector<Bild> liste = {
        {"einstellungen", knoten(&H::iTNAllgemein)},
        {"einstellungen-datenablage", knoten(&H::iTNDatenablage)},
        {"einstellungen-drucken", knoten(&H::iTNDrucken)},
        {"einstellungen-stamm", knoten(&H::iTNEinstellStamm)},
        {"steuerung-senden", knoten(&H::iTNDatensenden), true},
        {"steuerung-auslesen", knoten(&H::iTNDatenauslesen)},
        {"steuerung-ausgaenge", knoten(&H::iTNAusgänge)},
        {"steuerung-uhrzeit", knoten(&H::iTNDatumUhrzeit)},
        {"steuerung-notsteuerung", knoten(&H::iTNNotsteuerung)},
        {"kommentar", knoten(&H::iTNProgrammkommentar)},
        {"allgemeine-daten", knoten(&H::iTNAllgemeineDaten)},
        {"stammdaten", knoten(&H::iTNSignalgruppenStammdaten)},
        {"signalgeberausstattung", knoten(&H::iTNSignalgeberausstattung)},
        {"gruenblinken", knoten(&H::iTNGruenBlinken)},
        {"programmfreigabe", knoten(&H::iTNStandardProgFrei)},
        {"zwangsumlauf", knoten(&H::iTNZwangsumlauf)},
        {"aktive-gruppen", knoten(&H::iTNAktiveGruppen)},
        {"lageplan", knoten(&H::iTNLageplan)},
        {"verriegelung", knoten(&H::iTNVerriegelungsmatrix)},
        {nullptr,
         [] {
             std::memcpy(gemerkteMatrix, ZWI, sizeof ZWI);
             intergreenMode(true);
         }},
        {"zwischenzeitberechnung", knoten(&H::iTNZwischenzeitenberechnen)},
        {nullptr,
         [] {
             std::memcpy(ZWI, gemerkteMatrix, sizeof ZWI);
             intergreenMode(false);
         }},
        {"zwischenzeitmatrix", knoten(&H::iTNZwischenzeitmatrix)},
        {"umlauf-automatisch", [] { FormHaupt->FAutoUmlaufClick(); }},
        {"uebergangsprogramme", [] { FormHaupt->FUebergangsprogrammeClick(); }},
        // What the tree's entries call once their guards have passed.
        {"plan-editor", [] { FormHaupt->Signalzeiten(); }},
        {"einschaltprogramm", [] { FormHaupt->Einschaltprog(); }},
        {"ausschaltprogramm", [] { FormHaupt->Ausschaltprog1(); }},
        {"melderzuordnung", knoten(&H::iTNZuordnungMelder)},
        {"meldervorspeicherung", knoten(&H::iTNAutomatischeMelder)},
        {"programmwechsel", knoten(&H::iTNProgrammwechselAufAnforderung)},
        {"dehnung-beenden", knoten(&H::iTNDehnungvorzeitigbeenden)},
        {"ausgaenge-verwalten", knoten(&H::iTNAusgaengeverwalten)},
        {"parameterlisten", knoten(&H::iTNParameterlistenDehnzeit1)},
        {"signalsicherung", knoten(&H::iTNSignalsicherung)},
        {"syn-eingaenge", knoten(&H::iTNSynEingänge)},
        {"funkuhr", knoten(&H::iTNFunkuhrParameter)},
        {"wochenautomatik", knoten(&H::iTNWochenautomatik)},
        {"tagesplaene", knoten(&H::iTNTageWochen)},
        {"feiertage", [] { FormHaupt->FFeierTageClick(); }},
        {"anlagenfunktionen", knoten(&H::iTNAnlagenfunktionen)},
        {"simulation", knoten(&H::iTNSimulation)},
        {"mitschreiben", knoten(&H::iTNDruckist)},
        {"mitschreiben-auswerten", knoten(&H::iTNDruckistAuswerten)},
        {"druckdaten", [] { FormHaupt->FDruckIstDruckdatenClick(); }},
        {"sicherung-pruefen", knoten(&H::iTNSignalsicherungPruefen)},
        {"sicherung-auswerten", knoten(&H::iTNSignalsicherungAuswerten)},
        // The whole check with a fault built in for the picture: program 2 lets K2 begin green
        // two seconds after K1 ends it.
        {"fehlerliste",
         [] {
             const int32_t vorher = PD[1].gruenvon1[1];
             PD[1].gruenvon1[1] = PD[1].gruenbis1[0] + 2;
             FormHaupt->Pruefung().PruefeAlles(false);
             PD[1].gruenvon1[1] = vorher;
         }},
        {"info", [] { FormHaupt->About->trigger(); }},
        {nullptr, [] { FormHaupt->StatusBarPanels[2]->setText(kDatenordner); }},
    };
    return liste;
}

bool save(const QImage& picture, const QString& folder, const QString& name, QStringList& written)
{
    if (picture.isNull() || !picture.save(folder + u'/' + name + QStringLiteral(".png")))
        return false;
    written << name;
    return true;
}

} // namespace

namespace HandbuchBilder {

Ergebnis grabAll(const QString& folder)
{
    QDir().mkpath(folder);
    Ergebnis ergebnis;
    for (int n = 1; n <= 32; ++n)
        ergebnis.baumBilder << TreeIcons::picture(QStringLiteral("Icon%1.ico").arg(n)).toImage();
    for (int n = 0; n < 32; ++n)
        ergebnis.baumKnoten << QStringList();

    Grabber grabber;
    auto forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
    FormHaupt->show();
    settle();
    FormHaupt->mS250->stop();
    FormHaupt->IO->stop();

    // The main window as it starts, with a new data set.
    FormHaupt->AlleKnotenoeffnen2();
    settle();
    collectTreeUse(ergebnis);
    FormHaupt->StatusBarPanels[2]->setText(kDatenordner);
    save(framed(FormHaupt), folder, QStringLiteral("hauptfenster-neu"), ergebnis.bilder);

    beispielDatensatz();
    FormHaupt->SetData();
    FormHaupt->AssembleTreeView(TFormHaupt::BaumStand::Neu);
    FormHaupt->AlleKnotenoeffnenClick();
    settle();
    collectTreeUse(ergebnis);
    collectTools(FormHaupt, ergebnis);

    // The controller's functions open as they do before the first telegram; no line is
    // opened, and the link's timer stands still.
    NoComSteu = false;
    NoComPrint = false;
    FormHaupt->SetECStatus();
    settle();
    FormHaupt->StatusBarPanels[2]->setText(kDatenordner);
    save(framed(FormHaupt), folder, QStringLiteral("hauptfenster"), ergebnis.bilder);
    for (const Bild& bild : bilder()) {
        if (!bild.name) {
            bild.oeffnen();
            settle();
            continue;
        }
        const QImage picture = grabber.open(bild.oeffnen, bild.jaSagen, ergebnis);
        const QString name = QString::fromLatin1(bild.name);
        const bool saved = save(picture, folder, name, ergebnis.bilder);
        if (!saved || !grabber.messages().isEmpty())
            ergebnis.fehlend << name + (saved ? QStringLiteral(" (gespeichert)") : QString()) + QStringLiteral(": ")
                                    + grabber.messages().join(u' ').simplified();
        FormHaupt->SetData();
        settle();
        collectTreeUse(ergebnis);
    }
    // The print menu as it drops down from the menu bar, with the main window free again.
    FormHaupt->setEnabled(true);
    FormHaupt->show();
    settle();
    FormHaupt->Druck().menu().DruckenMenu->popup(FormHaupt->mapToGlobal(QPoint(0, 0)));
    settle();
    save(FormHaupt->Druck().menu().DruckenMenu->grab().toImage(), folder, QStringLiteral("menue-drucken"), ergebnis.bilder);
    FormHaupt->Druck().menu().DruckenMenu->hide();

    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    forms.reset();
    return ergebnis;
}

} // namespace HandbuchBilder
