#pragma once
// "Parameterlisten Dehnzeit 1" and "... 2": the extension times (0 to 240) of groups 1 to 24
// in each of the 24 parameter lists of one extension point, typed or stepped in a grid, and
// printed. The main window makes one window per extension point on first use; the data test
// and the printout also work before that.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "common/GrowingVectors.h"

#include <QStringList>

class IPrinter;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFlagGrid;
class TUpDown;

class TFormDehnzeitParameterlisten : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    static constexpr int kGruppen = 24;
    static constexpr int kListen = 24;
    static constexpr int kMaxWert = 240;

    // dehnzeitNr 1 or 2: the extension point and the stored matrix's id.
    explicit TFormDehnzeitParameterlisten(int dehnzeitNr);

    int DehnzeitNr() const { return m_DehnzeitNr; }

    // Some time is not 0: in the working copy of a showing window, else in the stored matrix.
    static bool DatenVorhanden(TFormDehnzeitParameterlisten* pDlg, int DehnzeitNr);
    static void Drucken(TFormDehnzeitParameterlisten* pDlg, int DehnzeitNr, IPrinter& P, int Kopieen);
    bool DatenVorhanden() override { return DatenVorhanden(this, m_DehnzeitNr); }

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonLoeschenClick();

    // The working copy, for tests: group g, list l, both 0-based.
    int wert(int g, int l) { return data[g][l]; }
    int colMerk() const { return ColMerk; }
    int rowMerk() const { return RowMerk; }

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static IntIntVector gespeichert(int DehnzeitNr);
    static QStringList listenNamen();
    bool GridKeyDown(QKeyEvent* event);
    void GridKeyPress(int ziffer);
    // The check when leaving a cell; false keeps the selection where it is.
    bool bereichPruefen();
    void setzeZelle(int value);
    void zeigeAuswahl(int col, int row);
    void fehlerAnzeigen(bool zuGross);

    IntIntVector data;
    int m_DehnzeitNr;
    bool WasDrin = false;
    int Temp = 0;
    int InputCol = 0;
    int InputRow = 0;
    bool NeuSelect = true;
    bool ZuGross = false;
    int ColMerk = 1;
    int RowMerk = 1;
    QStringList m_namen;

    TFlagGrid* Grid = nullptr;
    QPlainTextEdit* MemoWert = nullptr;
    TUpDown* UpDownWert = nullptr;
    QLabel* LabelFehler = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonLoeschen = nullptr;
};
