#pragma once
// The interval editor's tools. Each tool is an object that takes the pointer's trial, the
// press and the info panel's first lines while it is armed, and keeps what it alone needs;
// the editor forwards the picture's events to the one that serves the armed tool number.
// One object serves a family of buttons: the armed number is its mode. The program logic
// stays in src/programs.

#include "switchprograms/FormEAProg.h"

#include "widgets/WerkzeugCodes.h"

#include <initializer_list>

class TFormEAProg::TWerkzeug {
public:
    // codes: the tool numbers it serves; vorab: those whose trial runs under the pointer
    // before any click.
    TWerkzeug(TFormEAProg& fenster, std::initializer_list<int> codes, std::initializer_list<int> vorab = {});
    TWerkzeug(const TWerkzeug&) = delete;
    TWerkzeug& operator=(const TWerkzeug&) = delete;
    virtual ~TWerkzeug() = default;

    bool bedient(int code) const { return Codes.bedient(code); }
    int code() const { return F.ZFunktion; }
    bool versuchtVorab() const { return Codes.vorab(code()); }
    virtual void armen() {}

    // ---- The permitted area under the pointer ----
    virtual bool zeilenfest() const { return true; }
    // The bands above and below the rows stand for the first and last row.
    virtual bool baender() const { return false; }
    virtual bool bandSekunde(int, bool inX) const { return inX; }
    virtual bool sekundeErlaubt(int) const { return true; }
    virtual bool zeigtPosition() const { return true; }

    // ---- Trial, clicks, info panel ----
    // The number whose trial runs under the pointer: the one the pending edit began with.
    virtual int versuchsArt() const;
    // The trial of edit kind art at row g (0-based) under the pointer, on PWork.
    virtual bool versuch(int, int) { return true; }
    // Its trial changes the intergreens, which the flowing display recomputes.
    virtual bool fliessend() const { return false; }
    // The left press at the place of the last movement: a first or a second click.
    void druecken();
    // While its edit is open the panel stays at the pointer instead of the row.
    virtual bool panelAmZeiger() const { return false; }
    // The panel's two function lines.
    virtual void infoZeilen() {}
    // The panel names the intergreen for the hostile groups.
    virtual bool zwischenzeitHinweis() const { return false; }

protected:
    // The first click at row g (0-based), with Grp taken from the row.
    virtual void ersterKlick(int) {}
    // The click that ends the edit this tool began.
    virtual void zweiterKlick() {}
    // The refusals of a first click; true when it was refused with its message.
    bool abgelehnt(int g);
    // A one-click tool: default pointer, button and tool released.
    void einKlick(QToolButton* b);
    void zeile1(int text);

    TFormEAProg& F;

private:
    WerkzeugCodes Codes;
};

class TFormEAProg::TKeinWerkzeug : public TWerkzeug {
public:
    explicit TKeinWerkzeug(TFormEAProg& f) : TWerkzeug(f, {0}) {}
    bool zeilenfest() const override { return false; }
    bool zeigtPosition() const override { return false; }
};

// Green or dark, red, red-amber, amber, flashing, alternating flasher and green flashing: an
// interval drawn with two clicks.
class TFormEAProg::TIntervallWerkzeug : public TWerkzeug {
public:
    explicit TIntervallWerkzeug(TFormEAProg& f);
    bool versuch(int art, int g) override;
    bool fliessend() const override;
    bool panelAmZeiger() const override { return true; }
    void infoZeilen() override;
    bool zwischenzeitHinweis() const override;

protected:
    void ersterKlick(int g) override;
    void zweiterKlick() override;
};

// Group copy and insert, group delete and time delete: one click each.
class TFormEAProg::TGruppenWerkzeug : public TWerkzeug {
public:
    explicit TGruppenWerkzeug(TFormEAProg& f);
    int versuchsArt() const override;
    bool versuch(int art, int g) override;
    void infoZeilen() override;

protected:
    void ersterKlick(int g) override;

private:
    // The program the copied group is taken from.
    EAP_TYP PKopie{};
};

// Moving an interval with both its edges (15) and one edge of it (16).
class TFormEAProg::TZeitWerkzeug : public TWerkzeug {
public:
    explicit TZeitWerkzeug(TFormEAProg& f);
    void armen() override;
    bool versuch(int art, int g) override;
    bool fliessend() const override;
    bool panelAmZeiger() const override { return true; }
    void infoZeilen() override;
    bool zwischenzeitHinweis() const override;

protected:
    void ersterKlick(int g) override;
    void zweiterKlick() override;

private:
    bool aendernVersuch(int g);
    // The start of the interval whose end is held.
    int MerkZeitVorneAendern = 0;
};

// The time axis: the program's duration set at the click (40), and red time inserted or
// removed there (42).
class TFormEAProg::TZeitachseWerkzeug : public TWerkzeug {
public:
    explicit TZeitachseWerkzeug(TFormEAProg& f);
    bool baender() const override { return true; }
    bool bandSekunde(int XS, bool inX) const override;
    bool sekundeErlaubt(int XS) const override;
    bool versuch(int art, int g) override;
    void infoZeilen() override;
    // The red-time change of tool 42: positive inserts, negative removes.
    int RotAnders = 0;

protected:
    void ersterKlick(int g) override;
};
