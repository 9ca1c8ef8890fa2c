#pragma once
// The plan editor's tools. Each tool is an object that takes the pointer's press, movement,
// release, double click and keys while it is armed, and keeps what it alone needs between
// them; the window forwards the view's events to the current one. One object serves a family
// of tool buttons: the armed tool code is its mode. The plan logic they drive stays in
// src/plan; the window keeps the view, the shared pending edit (PWork, Edit) and the commands.

#include "timeplans/FormGrafik.h"
#include "timeplans/PlanInfo.h"

#include "widgets/WerkzeugCodes.h"

#include <initializer_list>
#include <optional>

class TFormGrafik::TWerkzeug {
public:
    // codes: the tool codes it serves; vorab: those whose trial runs under the pointer before
    // any click.
    TWerkzeug(TFormGrafik& fenster, std::initializer_list<int> codes, std::initializer_list<int> vorab = {});
    TWerkzeug(const TWerkzeug&) = delete;
    TWerkzeug& operator=(const TWerkzeug&) = delete;
    virtual ~TWerkzeug() = default;

    bool bedient(int code) const { return Codes.bedient(code); }
    // The armed code, which the plan logic and the hover panel read.
    int code() const { return F.ZFunktion; }
    bool versuchtVorab() const { return Codes.vorab(code()); }

    // ---- Arming ----
    virtual void armen();

    // ---- The permitted area under the pointer ----
    // A begun edit stays in its own row.
    virtual bool zeilenfest() const { return true; }
    // The bands above and below the rows stand for the first and last row.
    virtual bool baender() const { return false; }
    // Whether a second on a band is permitted; Xok: it lies on the plan.
    virtual bool bandSekunde(int, bool Xok) const { return Xok; }
    virtual bool sekundeErlaubt(int) const { return true; }

    // ---- Pointer ----
    virtual void zeigerBewegt() {}
    // The position line follows the pointer while a tool is armed.
    virtual bool zeigtPosition() const { return true; }
    // The tool cannot act on row g (0-based) at all.
    virtual bool gesperrt(int) const { return false; }
    // The code whose trial runs under the pointer: the one the pending edit began with.
    virtual int versuchsArt() const;
    // The trial of edit kind art at row g under the pointer, on the working copy; empty
    // where the tool tries nothing there.
    virtual std::optional<bool> versuch(int, int, int, int) { return std::nullopt; }
    // Its trial changes the intergreens, which the flowing display recomputes.
    virtual bool fliessend() const { return false; }

    // ---- Buttons and keys ----
    // The left press at the place of the last movement: a first or a second click.
    virtual void druecken();
    virtual void loslassen(int, int) {}
    // A double click before its press.
    virtual void doppelklick();
    // True when the key was taken.
    virtual bool taste(int key);
    // The pending edit was dropped.
    virtual void verworfen() {}

    // ---- Hover panel and status line ----
    // While its edit is open the panel stays at the pointer instead of the row.
    virtual bool panelAmZeiger() const { return false; }
    // The panel names the intergreen for the hostile groups.
    virtual bool zwischenzeitHinweis() const { return false; }
    // The status line's text while nothing is begun.
    virtual QString hinweis() const { return {}; }
    // What the hover panel needs of this tool's own state.
    virtual void info(PlanInfoEingabe&) const {}

protected:
    // The first click at row g (0-based), with Edit.Grp taken from the row.
    virtual void ersterKlick(int) {}
    // The click that ends what the first began; false where it is refused.
    virtual bool zweiterKlick() { return true; }
    // The refusals of a first click; true when the tool was disarmed with its message.
    bool abgelehnt(int g);
    // The first click took hold of an interval or began one: the next click ends it.
    void intervallFassen();
    // The second click of a held interval lets it go; false where it is refused (not-allowed
    // pointer, another row).
    bool intervallLoslassen();

    TFormGrafik& F;

private:
    WerkzeugCodes Codes;
};

// Code 0: nothing armed; the pointer only shows the panel.
class TFormGrafik::TKeinWerkzeug : public TWerkzeug {
public:
    explicit TKeinWerkzeug(TFormGrafik& f) : TWerkzeug(f, {0}) {}
    bool zeilenfest() const override { return false; }
    bool zeigtPosition() const override { return false; }
};

// Green or dark, permanent amber, flashing amber, alternating flasher and green flashing:
// an interval drawn with two clicks or a drag.
class TFormGrafik::TIntervallWerkzeug : public TWerkzeug {
public:
    explicit TIntervallWerkzeug(TFormGrafik& f);
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    bool fliessend() const override { return true; }
    void druecken() override;
    void loslassen(int X, int Y) override;
    void verworfen() override { ZiehStart = -1; }
    bool panelAmZeiger() const override { return true; }
    bool zwischenzeitHinweis() const override;
    QString hinweis() const override;

protected:
    void ersterKlick(int g) override;
    bool zweiterKlick() override;

private:
    // The second under the press that began the open interval; -1 once it was released.
    int ZiehStart = -1;
};

// Red: fills the row from the click.
class TFormGrafik::TRotWerkzeug : public TWerkzeug {
public:
    explicit TRotWerkzeug(TFormGrafik& f) : TWerkzeug(f, {FarbeRot}) {}

protected:
    void ersterKlick(int g) override;
};

// Group move (11, then 18 for the target), copy (12) and insert (13) with the group picked.
class TFormGrafik::TGruppenWerkzeug : public TWerkzeug {
public:
    explicit TGruppenWerkzeug(TFormGrafik& f) : TWerkzeug(f, {11, 12, 13, 18}, {13, 18}) {}
    void armen() override {}
    int versuchsArt() const override;
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    // The group picked for a copy, 1-based; 0 while none is.
    int KopieDa = 0;

protected:
    void ersterKlick(int g) override;

private:
    bool zielUeberschreiben() const;
    PD_TYP PKopie = {};
};

// Group delete (14) and time delete (17).
class TFormGrafik::TLoeschWerkzeug : public TWerkzeug {
public:
    explicit TLoeschWerkzeug(TFormGrafik& f) : TWerkzeug(f, {14, 17}) {}

protected:
    void ersterKlick(int g) override;
};

// Takes a colour interval and moves it with both its edges.
class TFormGrafik::TZeitVerschiebenWerkzeug : public TWerkzeug {
public:
    explicit TZeitVerschiebenWerkzeug(TFormGrafik& f) : TWerkzeug(f, {WerkzeugZeitVerschieben}) {}
    bool gesperrt(int g) const override;
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    bool fliessend() const override { return true; }
    bool panelAmZeiger() const override { return true; }

protected:
    void ersterKlick(int g) override;
    bool zweiterKlick() override;
};

// Takes one edge of a green and moves it.
class TFormGrafik::TZeitAendernWerkzeug : public TWerkzeug {
public:
    explicit TZeitAendernWerkzeug(TFormGrafik& f) : TWerkzeug(f, {WerkzeugZeitAendern}, {WerkzeugZeitAendern}) {}
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    bool fliessend() const override { return true; }
    bool panelAmZeiger() const override { return true; }
    bool zwischenzeitHinweis() const override { return true; }
    void info(PlanInfoEingabe& e) const override { e.MerkZeitVorneAendern = MerkZeitVorneAendern; }

protected:
    void ersterKlick(int g) override;
    bool zweiterKlick() override;

private:
    // The start of the green under the pointer, which stays while its end is held.
    int MerkZeitVorneAendern = 0;
};

// The time axis: the cycle time set at the click (40), and red time inserted or removed
// there (42).
class TFormGrafik::TUmlaufWerkzeug : public TWerkzeug {
public:
    explicit TUmlaufWerkzeug(TFormGrafik& f) : TWerkzeug(f, {40, 42}, {40, 42}) {}
    bool baender() const override { return true; }
    bool bandSekunde(int XS, bool Xok) const override;
    bool sekundeErlaubt(int XS) const override;
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    void info(PlanInfoEingabe& e) const override { e.RotAnders = RotAnders; }
    // The red-time change of tool 42: positive inserts, negative removes.
    int RotAnders = 0;

protected:
    void ersterKlick(int g) override;

private:
    void umlaufzeitKlick();
    void rotzeitKlick();
};

// The sync points (51, 52) with their dialog, and the sync outputs (71, 72).
class TFormGrafik::TSynpunktWerkzeug : public TWerkzeug {
public:
    explicit TSynpunktWerkzeug(TFormGrafik& f) : TWerkzeug(f, {51, 52, 71, 72}, {51, 52}) {}
    bool baender() const override;
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;

protected:
    void ersterKlick(int g) override;

private:
    bool FrageSyn(int t);
    void synpunkt(int nr);
    void synAusgang(int nr);
};

// The special points: the program points (EZP, AZP, GSP, GSP 2-6), the extension points with
// their dialog, and the group points (wait point, demand query, target, wait signal, amber
// without demand).
class TFormGrafik::TPunktWerkzeug : public TWerkzeug {
public:
    explicit TPunktWerkzeug(TFormGrafik& f);
    void armen() override;
    bool baender() const override;
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    void info(PlanInfoEingabe& e) const override;
    // Which program-change point the GSP tools place: 0 the GSP, 1 .. 5 GSP 2 .. 6.
    int GSPIndex = 0;

protected:
    void ersterKlick(int g) override;

private:
    // Program-change point GSPIndex may not be placed at t.
    bool CheckGSP(const PD_TYP* P, int t) const;
    // The point tools of the whole program, of the extension points and of the rest of the
    // group points; each false when the tool is none of its kind.
    bool programmPunktKlick();
    bool dehnpunktKlick(int g);
    bool gruppenPunktKlick(int g);
    // A group point changed: redraw and an undo step.
    void punktNeu();
    // A demand query on a group whose amber runs without demand offers to switch it.
    void anforderungFuerGelb(int g);
};

// The automatic: adapting a green to the minimum intergreen (41) or all groups to it (74),
// and the automatic and half-automatic cycle (75, 76).
class TFormGrafik::TAutomatikWerkzeug : public TWerkzeug {
public:
    explicit TAutomatikWerkzeug(TFormGrafik& f) : TWerkzeug(f, {41, 74, 75, 76}, {41, 74}) {}
    void armen() override;
    bool zeilenfest() const override;
    bool baender() const override;
    void zeigerBewegt() override { MinZwAnpassbar = false; }
    std::optional<bool> versuch(int art, int g, int X, int YPosScroll) override;
    void doppelklick() override;
    bool panelAmZeiger() const override;
    void info(PlanInfoEingabe& e) const override { e.MinZwAnpassbar = MinZwAnpassbar; }

protected:
    void ersterKlick(int g) override;
    bool zweiterKlick() override;

private:
    // The source green under the pointer for tools 41 and 74; false when there is none.
    bool quellGruenVersuch(int g);
    // Tool 41 after its first click: whether group g under the pointer has to move, with its
    // green taken into Edit.Grp.
    bool minZwVersuch(int g);
    // The refusals and the consent that both moves of tool 41 ask for first.
    bool minZwErlaubt();
    void LinksSchieben();
    void RechtsSchieben();
    // The trial of tool 41 found the place under the pointer adaptable.
    bool MinZwAnpassbar = false;
};
