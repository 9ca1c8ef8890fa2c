#pragma once
// "Ausgänge verwalten": the lamp outputs of groups 1 to 24 that are wired to another group's
// output or switched off, one line each, started, changed and deleted through the editor
// "Ausgang verschieben", and printed. Changes go straight into the data set; without the
// keyword the list can only be looked at.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class IPrinter;
class QListWidget;
class QPushButton;
class QToolButton;
class TFormVerschieben2;

// Groups whose outputs can be re-routed.
inline constexpr int kRangierGruppen = 24;

// A group's name for the re-routing texts; "x" for an unnamed group.
QString RangierGrpBez(int group);

class TFormVerschieben1 : public TEditorForm, public EditorOpeners::IKeywordEditor {
    Q_OBJECT
public:
    TFormVerschieben1();

    void SetPass(bool Wert) override { PassOk = Wert; }
    // Rebuilds the list from the data set; the editor calls it after writing an entry.
    void ListBoxNeu();
    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // Prints every re-routing of the data set, whether the window is open or not.
    void Drucken(IPrinter& P);
    // The printed lines, in their order.
    static QStringList DruckZeilen();

    void SNeuClick();
    void SChangeClick();
    void SClearClick();
    void ButtonOkClick() override;
    void ButtonCancelClick();

    int umleitungen() const { return Umleitungen; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    // The dialog that enters one re-routing.
    static TFormVerschieben2* eingabeDialog();
    int VerschiebungDa();
    void EnableButtons();
    // The entry of list line x; false when the line is not in the list.
    bool GetGAI(int x);
    static QString GetAusgang(int a);
    int selectedLine() const;

    QListWidget* ListBox = nullptr;
    QToolButton* SNeu = nullptr;
    QToolButton* SChange = nullptr;
    QToolButton* SClear = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOk = nullptr;
    bool PassOk = false;
    int Umleitungen = 0;
    // The (group, output) of each list line, fixed when the list is built: the line numbers
    // stored in the data set may be stale after loading a file.
    std::vector<std::pair<int, int>> m_zeilen;
    int m_gefundenG = 0;
    int m_gefundenA = 0;
    QRect Rechteck1;
    int Kopieen = 1;
    bool Collate = true;
    int ZA = 34;
};

extern TFormVerschieben1* FormVerschieben1;
