#pragma once
// The base of the editors that set one yes/no flag per signal group (columns) and signal
// program (rows): the grid, "Löschen", "Abbrechen" and "Ok", the close question and the
// printed table. It owns no data: a subclass supplies the matrix, loads and stores it, names
// the dialog and says whether anything is stored.

#include "dialogs/EditorForm.h"

#include <QRect>
#include <QString>

class BoolVectorVector;
class IPrinter;
class QFrame;
class QPushButton;
class TFlagGrid;

class TFormGridBase : public TEditorForm {
    Q_OBJECT
public:
    // The grid: the heading and 24 groups, the heading and 12 programs.
    static constexpr int kSpalten = 25;
    static constexpr int kZeilen = 13;

    TFormGridBase(const QString& entryKey, const QString& designCaption);
    ~TFormGridBase() override;

    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // Prints the stored matrix Kopieen times into the started job; an open dialog's edit
    // stays as it is.
    void Drucken(IPrinter& P);

    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;

    int maxGrp() const { return MaxGrp; }
    int maxRow() const { return MaxRow; }

    // Sets the matrix to the subclass's cleared state.
    virtual void ClearData() = 0;
    // Replaces the matrix by a copy of the stored data and points m_pDataVector at it.
    virtual void LoadData() = 0;
    // Stores the matrix into the data set.
    virtual void SaveData() = 0;
    // With true the start of the window caption while a cell is selected, with false the
    // headline of the printout.
    virtual QString GetCaption(bool dialogCaption) = 0;
    // Whether there is anything stored to print.
    virtual bool GetChanged() = 0;

protected:
    // The stored matrix, into a matrix of the caller's.
    virtual void LadeGespeichert(BoolVectorVector& target) = 0;
    // The texts of the corner cell, of the group part of the caption and of the printed
    // table's first header cell.
    virtual QString EckText() const;
    virtual QString GruppeText() const;
    virtual QString DruckEckText() const;

    void FormShow() override;
    void FormHide() override;

    TFlagGrid* Grid = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    int MaxGrp = 0;
    int MaxRow = 0;
    int Kopieen = 1;
    QRect Rechteck1;
    BoolVectorVector* m_pDataVector = nullptr;

private:
    bool flag(int col, int row) const;
    // The flag of group g and program p (both from 0) the matrix holds.
    bool gesetzt(int g, int p) const;
    void zeigeAuswahl(int col, int row);
};
