#pragma once
// Preparing the printout of individual maximum signal timing plans: which programs, whose
// extension points count, and the page headline. "Drucken" hands the choices to the
// timing-plan printout and lets the main window print; the dialog stays open until
// "Schließen". Every showing starts cleared.

#include "SmallDialog.h"

#include <QPixmap>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TDrawGrid;

// Where the choices go: the timing-plan form keeps them, the main window prints with them.
// The main window registers it; there is none before.
class IIndMaxSignalPrint {
public:
    virtual ~IIndMaxSignalPrint() = default;
    virtual void SetPListIndMax(int program, bool value) = 0;
    virtual void SetDListIndMax(int group, bool value) = 0;
    virtual void TextUeberschrift(const QString& text) = 0;
    // Checks that data exist, reports missing programs, asks for the printer and prints.
    virtual void IndMaxSignalPrint() = 0;
};

IIndMaxSignalPrint* indMaxSignalPrint();
void setIndMaxSignalPrint(IIndMaxSignalPrint* target);

class TFormWahlMaxSignal : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormWahlMaxSignal(QWidget* parent = nullptr);

    void ButtonClearClick();
    void ButtonDruckenClick();
    void ButtonOkClick();
    void ButtonDruckenEnable();
    // Inverts the choice of the grid's current group and repaints its cell.
    void Wechsel();
    void GridDblClick();

    bool dehnWahl(int group) const { return DehnWahl[group]; }
    bool kannWechsel() const { return KannWechsel; }
    int maxGrp() const { return MaxGrp; }

protected:
    void FormShow() override;
    void FormHide() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    bool GridSelectCell(int col, int row) const;
    void GridMouseDown(const QPoint& pos);
    void showSelectedGroup();

    TDrawGrid* Grid = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonDrucken = nullptr;
    QPushButton* ButtonOk = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* MemoUeberschrift = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CheckBoxP = nullptr;
    QTimer* TimerED = nullptr;
    QCheckBox* PCheckBoxP[12] = {};
    QPixmap JaBitmap;
    bool DehnWahl[32] = {};
    bool KannWechsel = false;
    int MaxGrp = 0;
    int MaxRow = 1;
};

// The one print options dialog, made at its first use; null before.
extern TFormWahlMaxSignal* FormWahlMaxSignal;
