#pragma once
// A main window with a fresh data set, its tree built for a chosen controller, and stand-in
// windows registered for the editors of areas that are not in the program yet, so the tests
// can watch what the tree and the openers bring up.

#include "AppFixture.h"

#include "checks/ErrorList.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/ModalRunner.h"

#include <QDialog>
#include <QList>

#include <map>
#include <memory>
#include <ostream>

class QAction;
class QTreeWidgetItem;

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(u'|').toStdString() << ']'; }

namespace kvtest {

// An editor as the later areas will have one: a window of its own that tells the main window
// when it is open, and records what its opener told it.
class StandInEditor : public QDialog,
                      public EditorOpeners::IPlanTypEditor,
                      public EditorOpeners::IKeywordEditor,
                      public EditorOpeners::IGroupAssignmentList,
                      public EditorOpeners::IErrorList,
                      public EditorOpeners::IPrintAnalysis,
                      public EditorOpeners::IAutoUmlaufDialog,
                      public EditorOpeners::IDataPresence,
                      public EditorOpeners::ITransferWindow,
                      public EditorOpeners::IIndMaxSignalChoices,
                      public EditorOpeners::IErrorListQuestion,
                      public EditorOpeners::ISignalPlanAdaptation,
                      public EditorOpeners::IIntervalProgramCheck,
                      public EditorOpeners::IStepProgramCheck,
                      public EditorOpeners::IMissingDataDialog,
                      public EditorOpeners::ICardSum {
public:
    explicit StandInEditor(const QString& key);

    // Every call of a check made on any stand-in, in order: "<key> <call>".
    static inline QStringList journal;
    void note(const QString& call) { journal << objectName() + u' ' + call; }

    // The error list: the main window's gate runs this in place of the whole check, and the
    // list answers with the result the test's dialog script left.
    void pruefe(TFehlerListe& liste)
    {
        ++checksRun;
        note(QStringLiteral("PruefeAlles"));
        liste.ListeLoeschen();
        if (listEntries)
            liste.Zeile(QStringLiteral("ein Befund"));
    }
    EditorOpeners::PruefAntwort Fragen(bool mitAbbrechen) override
    {
        OhneAbbrechen();
        withoutCancel = !mitAbbrechen;
        ModalRunner::run(*this);
        return result == 2 ? EditorOpeners::PruefAntwort::Abbrechen : EditorOpeners::PruefAntwort::Ignorieren;
    }
    void FragenOffen() override
    {
        withoutCancel = false;
        show();
    }
    // The plan and switch-program editors.
    void ProgrammModify(PD_TYP*) override { note(QStringLiteral("ProgrammModify ") + QString::number(planTyp)); }
    void ProgrammCheck(std::span<const EAP_TYP>) override { note(QStringLiteral("ProgrammCheck ") + QString::number(planTyp)); }
    void ProgrammCheck(EAS_TYP (*)[3]) override
    {
        note(QStringLiteral("ProgrammCheck ") + QString::number(planTyp));
        if (zeigtBeimCheck)
            zeigtBeimCheck->show();
    }
    // The list of missing data.
    void SetCallMode(int mode) override { callMode = mode; }
    // The monitoring editor.
    void ZeigeKartensumme() override { note(QStringLiteral("ZeigeKartensumme")); }

    bool DatenVorhanden() override { return hasData; }
    bool IstSenden() override { return sending; }
    bool LesenVollstaendig() override { return true; }
    void SetPListIndMax(int program, bool value) override { indMaxPrograms[program] = value; }
    void SetDListIndMax(int group, bool value) override { indMaxGroups[group] = value; }
    void TextUeberschrift(const QString& text) override { indMaxHeading = text; }

    void SetPlanTyp(int typ) override { planTyp = typ; }
    void SetPass(bool accepted) override { pass = accepted ? 1 : 0; }
    bool Check1Zu1() override { return oneToOne; }
    bool CheckZuord12(int source) override
    {
        zuord12Source = source;
        return assignmentConsistent;
    }
    void OhneAbbrechen() override
    {
        withoutCancel = true;
        result = 0;
    }
    TFehlerListe& Fehlerliste() override { return fehlerliste; }
    TFehlerListe fehlerliste;
    bool getShowPrintDataActive() override { return showsPrintData; }
    void ShowAnalysedData() override { ++analysed; }
    bool getShowAnalysedDataActive() override { return false; }
    void ShowPrintData() override { note(QStringLiteral("ShowPrintData")); }
    void setDisplayData(DisplayDataList*, bool) override {}
    void setOnFormClose(std::function<void()>) override {}
    void SetUMWNeu(bool neu) override { umwNeu = neu; }
    void SetShowInfo(bool show) override { showInfo = show; }

    int planTyp = 0;
    int pass = -1; // -1 never told
    // Shown by a step program check, as a real one shows the error list of what it found.
    QWidget* zeigtBeimCheck = nullptr;
    bool oneToOne = true;
    bool assignmentConsistent = true;
    int zuord12Source = 0;
    bool withoutCancel = false;
    bool showsPrintData = false;
    int analysed = 0;
    bool umwNeu = false;
    bool showInfo = true;
    bool hasData = false;
    bool sending = true;
    bool indMaxPrograms[12] = {};
    bool indMaxGroups[32] = {};
    QString indMaxHeading;
    int checksRun = 0;
    bool listEntries = false;
    int result = 0;
    int callMode = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

class OpenerTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a stand-in for the window of the key; while it is open the main window shows
    // the window-list entry of the same name, when it has one.
    StandInEditor* registerEditor(const QString& key);
    StandInEditor* editor(const QString& key) { return m_editors.at(key).get(); }
    // Stand-ins for every window the checks of loading, storing and sending ask, all content,
    // as the complete program has them: the error list, the program editors, the group
    // assignment and the day plan references.
    void registerCheckWindows();
    // The keys whose stand-ins are visible.
    QStringList openEditors() const;
    void hideEditors();

    // Sets the controller and rebuilds the tree.
    void build(int typ, int version, bool zwiBer = true);
    QTreeWidgetItem* node(int TFormHaupt::*member) const;
    // Selects the node and runs the tree's choose handler, as a click does.
    void choose(int TFormHaupt::*member);
    // The main window is locked for the moment after an opener.
    bool locked() const;
    void unlock();

    // Data a user enters, one step of the guards each; the master data with the speeds the
    // intergreen calculation needs.
    static void enterMasterData();
    static void enterIntergreens();
    static void enterInterlock(int from, int to);
    static void enterSignalPlan();

    std::unique_ptr<TFormHaupt> main;
    std::unique_ptr<TFormKey> keyDialog;

private:
    std::map<QString, std::unique_ptr<StandInEditor>> m_editors;
};

} // namespace kvtest
