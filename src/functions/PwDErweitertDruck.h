#pragma once
// The printout of the extended program change on demand: one page of the stored record, laid
// out in millimetres of the print area inside the page frame. Made for one print; it reads
// the record once, when it is made, and never writes it.

#include "model/PwDErweitertData.h"

#include <QRect>
#include <QString>

#include <memory>

class Database;
class IPrinter;

class TDruckenPwDErweitert {
public:
    // Without a database there is nothing stored, and so nothing to print.
    explicit TDruckenPwDErweitert(Database* database);
    ~TDruckenPwDErweitert();
    TDruckenPwDErweitert(const TDruckenPwDErweitert&) = delete;
    TDruckenPwDErweitert& operator=(const TDruckenPwDErweitert&) = delete;

    bool DatenVorhanden() const;
    // Every copy of the page into the started job.
    void Drucken(IPrinter& printer);

    int m_Copies = 1;

    // A printer pixel count per millimetre: the layout counts 25.6 millimetres to the inch.
    static float dpmm(int pixelsPerInch) { return float(pixelsPerInch) / 25.6f; }

private:
    void SeiteDrucken();
    // Width 0: the text starts at x; above 0: centred in [x, x + width]; below 0: it ends
    // at x - width.
    void Text(float x, float y, bool fett, const QString& text, float width);
    void Linie(float x1, float y1, float x2, float y2);
    // "X" when value is set and the base position lets the function act.
    void CheckBox(float x, float y, bool value, float width);
    // The channel-by-input grid; its width.
    float Grid(float startX, float startY, const QString& titel, IntBoolVector& daten);
    float breiteMm(const QString& text) const;
    // The settings print as stored only outside the standard function, the release seconds
    // only with a program as base position.
    bool aktiv() const { return m_pwDErweitertData->GrundstellungCBIndex > 0; }
    QString sekunden(int wert, bool gilt) const;

    Database* m_pDatabase = nullptr;
    std::unique_ptr<PwDErweitertData> m_pwDErweitertData;
    IPrinter* m_P = nullptr;
    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;
    float dpmmX = 1;
    float dpmmY = 1;
    QRect zeichenflaeche;
    float textHeight = 0;
};
