#pragma once
// "Zuordnung Übergangsprogramme": which transition program bridges the change from one
// signal program to another at which sync point. A list of 30 rows, edited through an entry
// panel over the grid; stored at OK only. The printout reads what is stored.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/UebergangsprogrammeData.h"
#include "widgets/PanelEnable.h"

#include <QPoint>
#include <QRect>

class IPrinter;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class TDrawGrid;

class TFormZuordnungUebergangProg : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    static constexpr int kZeilen = 30;

    TFormZuordnungUebergangProg();

    // Loads the stored list for printing; whether some row of it is in use.
    bool DatenVorhanden() override;
    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // Every copy of the page of the list DatenVorhanden loaded; the number of copies.
    int Drucken(IPrinter& P);

    // The grid text of program nr (1-based): its number and its name when it has one.
    static QString GetProgrammUndName(int nr);

    // What the popup menu offers for the current row, then its entries.
    void PopupMenuPopup();
    void PopupNeuerEintragClick();
    void PopUpEintragBearbeitenClick();
    void PopUpEintragLoeschenClick();
    void ButtonPanelOkClick();
    void ButtonPanelAbbruchClick();
    void ComboBoxPanelVonChange();
    void ComboBoxPanelNachChange();
    void ButtonClearClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();

    // The list being edited, for tests.
    ZuordnungUebergangsProgData& liste() { return data; }
    bool panelOffen() const { return enablePanelEingabe.state() == 1; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OeffnePopupDialog();
    void panelBreiteAnpassen();
    void updateOkButton();
    void nummeriere();
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void SeiteDrucken(IPrinter& P);
    int DruckenTextWidth(IPrinter& P, bool bold, const QString& text);
    void PanelVerschieben(const QPoint& formPunkt);

    ZuordnungUebergangsProgData data;
    ZuordnungUebergangsProgData druckData;
    TPanelEnable enablePanelEingabe;
    int aktiveZeile = 0;
    bool neuerEintrag = false;
    QPoint MovePanelAktiv{-1, -1};
    QPoint MovePanelStart;
    int Kopieen = 1;
    bool Collate = false;
    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;

    TDrawGrid* Grid = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupNeuerEintrag = nullptr;
    QAction* PopUpEintragBearbeiten = nullptr;
    QAction* PopUpEintragLoeschen = nullptr;
    QAction* PopUpAbbrechen = nullptr;
    QFrame* PanelEingabe = nullptr;
    QComboBox* ComboBoxPanelUebergansprogramm = nullptr;
    QComboBox* ComboBoxPanelVon = nullptr;
    QComboBox* ComboBoxPanelNach = nullptr;
    QComboBox* ComboBoxPanelGsp = nullptr;
    QPushButton* ButtonPanelAbbruch = nullptr;
    QPushButton* ButtonPanelOk = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormZuordnungUebergangProg* FormZuordnungUebergangProg;
