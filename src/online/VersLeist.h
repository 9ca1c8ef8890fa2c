#pragma once
// "Leistungskarteninformation": the controller's inventory of lamp power cards, read card by
// card (request 5130, one record 121 per card) into one table per data bus. Made on first use;
// a lost link destroys it.

#include "online/OnlineWindow.h"

#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class TDrawGrid;

class TFormVersLeist : public TOnlineWindow {
    Q_OBJECT
public:
    TFormVersLeist();

    static constexpr int kKarten = 48;

    void StartLesen();
    void ClearListen();
    // The text of data column spalte (0..6) of record index of list 1 or, for any other
    // value, list 2.
    QString GetWert(int index, int spalte, int liste) const;
    // The text of one card record's data column.
    static QString Zelle(const char* karte, int spalte);

    void ButtonAktClick();
    void ButtonOkClick() override;

    int Vi1 = 0;
    int Vi2 = 0;

protected:
    void FormShow() override;
    void NeueDaten() override;
    void Tick() override;
    bool NimmtAntworten() const override { return Liest; }
    void HideLink() override;

private:
    void drawCell(TDrawGrid* grid, int liste, QPainter& painter, int col, int row, const QRect& rect, bool selected);
    void neuZeichnen();

    char VB1[kKarten][16] = {};
    char VB2[kKarten][16] = {};
    TDrawGrid* Grid1 = nullptr;
    TDrawGrid* Grid2 = nullptr;
    QPushButton* ButtonAkt = nullptr;
    QPushButton* ButtonOk = nullptr;
    QLabel* LabelVerbindung = nullptr;
    // The cards are being read: the window takes the replies.
    bool Liest = false;
};

extern TFormVersLeist* FormVersLeist;

void registerFormVersLeist();
void unregisterFormVersLeist();
