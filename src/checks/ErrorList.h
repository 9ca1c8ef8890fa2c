#pragma once
// The error list: the lines the plausibility checks and the editors' intergreen tests write,
// with the flags and counters all writers share and the page count of its printout. The
// window shows the lines; the writers know only this class, so they need no window.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One line as the list shows and prints it.
struct ErrorListLine {
    QString text;
    uint32_t colour = 0x000000; // RGB
    int size = 10;              // points
};

class TFehlerListe {
public:
    // Lines per printed page and the lines at a page's foot that may not hold a heading.
    static constexpr int ZA = 34;
    static constexpr int ZAFrei = 4;
    // Formatting of the text appended from now on.
    static constexpr uint32_t Schwarz = 0x000000;
    static constexpr uint32_t Rot = 0xFF0000;
    static constexpr uint32_t Blau = 0x0000FF;
    static constexpr int NormalGroesse = 10;

    // ---- shared by all writers ----
    bool ProgUeber = false;
    bool GrpUeber = false;
    bool ZwischenUeber = false;
    bool UeberlappUeber = false;
    bool ErsteAusgabe = false;
    int Hinweise = 0;
    int ZwischenFehler = 0;
    int UeberlappFehler1 = 0;
    int UeberlappFehler2 = 0;
    QString BlockUeberschrift;
    QString Meldung;

    // ---- appending ----
    void SetFarbe(uint32_t rgb) { m_colour = rgb; }
    void SetGroesse(int points) { m_size = points; }
    // Appends a text in the current formatting; its line breaks (CR LF, CR or LF) make
    // further lines, as the list control shows such a text.
    void Zeile(const QString& text);
    void FehlerEintragen(int Prog, int Grp, const QString& Text);
    void FehlerEintragenAllgemein(const QString& Text);
    void Leerzeile();
    void ErstelleMeldung(const QString& S1, int g1, const QString& S2, int g2);
    // While a whole check runs the data set stays as it is: each group's number and name are
    // written out once for the run and shared by its findings, not made anew for each.
    class GruppenTexte {
    public:
        explicit GruppenTexte(TFehlerListe& liste);
        ~GruppenTexte();
        GruppenTexte(const GruppenTexte&) = delete;
        GruppenTexte& operator=(const GruppenTexte&) = delete;

    private:
        TFehlerListe& m_liste;
    };
    // Group g's name as GetGrpBez12 writes it; during a whole check the one the run began
    // with (see GruppenTexte).
    QString GruppenBez12(int g) const;
    // The kinds of pair lines a check writes for every program alike.
    enum class PaarArt { Matrixabgleich, Anzahl };
    // The line of kind art naming groups g1 and g2, from machen(): while a whole check runs
    // (GruppenTexte) made once per pair and shared by every program, otherwise made anew.
    template <typename Machen>
    QString PaarText(PaarArt art, int g1, int g2, const Machen& machen)
    {
        QString* merk = paarMerk(art, g1, g2);
        if (!merk)
            return machen();
        if (merk->isNull())
            *merk = machen();
        return *merk;
    }
    void ListeLoeschen();
    bool WasDa() const { return !m_lines.empty(); }
    void SetPlanTyp(int Typ) { m_planTyp = Typ; }
    int PlanTyp() const { return m_planTyp; }
    // The intergreen matrix program p uses: program 1's while one serves all.
    static int CalcZInd(int p);

    const std::vector<ErrorListLine>& lines() const { return m_lines; }
    // The whole list as plain text, one line per line.
    QString text() const;
    // Told after lines were appended (the index of the first new one) and after the list
    // was emptied (-1), so a view can follow without rebuilding itself.
    void setObserver(std::function<void(int first)> observer) { m_observer = std::move(observer); }

    // ---- printout ----
    static bool CheckUeberschrift(const QString& Zeile);
    // The lines of the page that starts at list line AbIndex.
    int GetZeilen(int AbIndex) const;
    // Counts the pages into SollSeiten; the number of lines they hold.
    int GetSeiten();
    int SollSeiten() const { return m_sollSeiten; }
    // The printout's title by the plan type.
    QString Titel() const;

private:
    void blockKopf(const QString& heading);
    void gruppenKopf(int Grp);
    void eintragText(const QString& Text);
    void told(int first);
    QString gruppenText(int g) const;
    QString* paarMerk(PaarArt art, int g1, int g2);

    std::vector<ErrorListLine> m_lines;
    std::vector<QString> m_gruppenTexte;
    std::vector<QString> m_gruppenBez12;
    // The pair lines of the running whole check, [(g1 * 32 + g2) * 2 + variant].
    struct Gemerkt {
        QString s1, s2, text;
    };
    std::vector<Gemerkt> m_meldungen;
    // The pair lines of the running whole check, [(art * 32 + g1) * 32 + g2].
    std::vector<QString> m_paarTexte;
    uint32_t m_colour = Schwarz;
    int m_size = NormalGroesse;
    int m_planTyp = 0;
    int m_sollSeiten = 0;
    std::function<void(int)> m_observer;
};
