/*
 * Builds the list of findings line by line, with headings, and divides it into pages for printing.
 * An entry goes through FehlerEintragen or FehlerEintragenAllgemein, which add the block and group
 * headings still due according to ProgUeber and GrpUeber, and ends in Zeile, which splits it into
 * lines and tells the observer. While a GruppenTexte object lives, group names and pair messages
 * are taken from caches. GetZeilen and GetSeiten then work on the finished lines.
 */
#include "checks/ErrorList.h"

#include "model/GroupMatrices.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QStringList>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const QString kBlank = QStringLiteral(" ");

// The text holds a line break (CR or LF). A whole check appends tens of thousands of plain
// lines a few dozen characters long: where the processor can, eight characters are looked
// at at once.
bool umbruchIn(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    // Only whole blocks of eight are loaded, so nothing past the end is read. Of 20 characters
    // this loop takes 16 and the plain loop below the last 4; without SSE2 that loop does it all.
    for (; i + 8 <= n; i += 8) {
        const __m128i acht = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(acht, lf), _mm_cmpeq_epi16(acht, cr))) != 0)
            return true;
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'\n' || p[i] == u'\r')
            return true;
    }
    return false;
}

} // namespace

void TFehlerListe::told(int first)
{
    // The observer gets the index of the first new line, or -1 after the list was emptied.
    if (m_observer)
        m_observer(first);
}

void TFehlerListe::Zeile(const QString& text)
{
    const int first = int(m_lines.size());
    // Most findings are one line: kept whole, the text is shared, not copied.
    if (!umbruchIn(text)) {
        m_lines.push_back({text, m_colour, m_size});
        told(first);
        return;
    }
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines.push_back({text.mid(start, i - start), m_colour, m_size});
        // CR followed by LF is one break: "a\r\nb" gives the two lines "a" and "b", not an empty
        // one between them.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    m_lines.push_back({text.mid(start), m_colour, m_size});
    told(first);
}

void TFehlerListe::Leerzeile()
{
    // Neither opens the list with a blank line nor puts two in a row.
    if (m_lines.empty() || m_lines.back().text == kBlank)
        return;
    Zeile(kBlank);
}

void TFehlerListe::ListeLoeschen()
{
    m_lines.clear();
    told(-1);
}

void TFehlerListe::blockKopf(const QString& heading)
{
    // The first heading of a run empties the list of the previous run; later headings are only set
    // apart by a blank line.
    if (ErsteAusgabe) {
        ErsteAusgabe = false;
        ListeLoeschen();
    } else {
        Zeile(kBlank);
    }
    // Only the heading is red and large; the writer's own formatting goes on after it.
    const uint32_t colour = m_colour;
    const int size = m_size;
    m_colour = Rot;
    m_size = 12;
    Zeile(heading);
    m_colour = colour;
    m_size = size;
    Zeile(kBlank);
    ProgUeber = true;
}

void TFehlerListe::gruppenKopf(int Grp)
{
    Zeile(StringTools::substResourceString(10294, QStringLiteral("{1}"), QString::number(Grp + 1),
                                           QStringLiteral("{2}"), GetGrpBez12(Grp)));
    GrpUeber = true;
}

void TFehlerListe::eintragText(const QString& Text)
{
    if (Text.startsWith(u'\n') || Text.startsWith(QStringLiteral("\r\n"))) {
        Zeile(kBlank);
        Zeile(Text.mid(1));
        return;
    }
    Zeile(Text);
}

void TFehlerListe::FehlerEintragen(int Prog, int Grp, const QString& Text)
{
    if (!ProgUeber) {
        blockKopf(BlockUeberschrift + QString::number(Prog + 1) + u':');
        // No blank line is needed here, since blockKopf has just ended with one.
        if (!GrpUeber)
            gruppenKopf(Grp);
    } else if (!GrpUeber) {
        Zeile(kBlank);
        gruppenKopf(Grp);
    }
    eintragText(Text);
}

void TFehlerListe::FehlerEintragenAllgemein(const QString& Text)
{
    if (!ProgUeber)
        blockKopf(BlockUeberschrift);
    eintragText(Text);
}

QString TFehlerListe::gruppenText(int g) const
{
    if (g >= 0 && size_t(g) < m_gruppenTexte.size())
        return m_gruppenTexte[size_t(g)];
    return IntToS1(g + 1) + u' ' + GruppenBez12(g);
}

QString TFehlerListe::GruppenBez12(int g) const
{
    if (g >= 0 && size_t(g) < m_gruppenBez12.size())
        return m_gruppenBez12[size_t(g)];
    return GetGrpBez12(g);
}

void TFehlerListe::ErstelleMeldung(const QString& S1, int g1, const QString& S2, int g2)
{
    // While a whole check runs, a pair's line is the same in every program and block that
    // names it: made once, then shared.
    Gemerkt* merk = nullptr;
    if (!m_gruppenTexte.empty() && g1 >= 0 && g1 < 32 && g2 >= 0 && g2 < 32) {
        // Sized on first use; later calls find the size unchanged. Each ordered pair has two
        // slots, so two different wordings can be kept: g1 = 1 and g2 = 2 use (1 * 32 + 2) * 2 =
        // 68 and 69. When both hold other wordings, merk stays null and the message is built
        // without being kept.
        m_meldungen.resize(32 * 32 * 2);
        for (int variante = 0; variante < 2 && !merk; ++variante) {
            Gemerkt& m = m_meldungen[size_t((g1 * 32 + g2) * 2 + variante)];
            if (m.text.isNull() || (m.s1 == S1 && m.s2 == S2))
                merk = &m;
        }
        if (merk && !merk->text.isNull()) {
            Meldung = merk->text;
            return;
        }
    }
    const QString erste = gruppenText(g1);
    const QString zweite = gruppenText(g2);
    QString text;
    text.reserve(S1.size() + erste.size() + S2.size() + zweite.size());
    text += S1;
    text += erste;
    text += S2;
    text += zweite;
    Meldung = std::move(text);
    if (merk)
        *merk = {S1, S2, Meldung};
}

QString* TFehlerListe::paarMerk(PaarArt art, int g1, int g2)
{
    // Null means nothing can be cached: no GruppenTexte object is alive or a group is out of
    // range. Otherwise the caller gets the slot itself, valid until the caches are cleared.
    if (m_gruppenTexte.empty() || g1 < 0 || g1 >= 32 || g2 < 0 || g2 >= 32)
        return nullptr;
    m_paarTexte.resize(size_t(PaarArt::Anzahl) * 32 * 32);
    return &m_paarTexte[(size_t(art) * 32 + size_t(g1)) * 32 + size_t(g2)];
}

TFehlerListe::GruppenTexte::GruppenTexte(TFehlerListe& liste) : m_liste(liste)
{
    // Old entries go first, so the names below are read afresh. The short names must be in place
    // before the loop over gruppenText, which reads them. Names changed while this object lives do
    // not show in the messages.
    m_liste.m_gruppenTexte.clear();
    m_liste.m_meldungen.clear();
    m_liste.m_paarTexte.clear();
    m_liste.m_gruppenBez12.clear();
    std::vector<QString> namen;
    for (int g = 0; g < 32; ++g)
        namen.push_back(GetGrpBez12(g));
    m_liste.m_gruppenBez12 = std::move(namen);
    std::vector<QString> texte;
    for (int g = 0; g < 32; ++g)
        texte.push_back(m_liste.gruppenText(g));
    m_liste.m_gruppenTexte = std::move(texte);
}

TFehlerListe::GruppenTexte::~GruppenTexte()
{
    // Emptying m_gruppenTexte also switches the pair caches off, so later messages use the current
    // names.
    m_liste.m_gruppenTexte.clear();
    m_liste.m_gruppenBez12.clear();
    m_liste.m_meldungen.clear();
    m_liste.m_paarTexte.clear();
}

int TFehlerListe::CalcZInd(int p)
{
    return MatrixSlot(p);
}

QString TFehlerListe::text() const
{
    QStringList all;
    all.reserve(qsizetype(m_lines.size()));
    for (const ErrorListLine& line : m_lines)
        all.append(line.text);
    return all.join(u'\n');
}

bool TFehlerListe::CheckUeberschrift(const QString& Zeile)
{
    for (int id = 10200; id <= 10208; ++id) {
        // A heading is recognised by its text alone, so the list must have been written in the
        // language now loaded.
        if (Zeile.startsWith(LoadStr(id)))
            return true;
    }
    return false;
}

int TFehlerListe::GetZeilen(int AbIndex) const
{
    const int n = int(m_lines.size());
    // The first D lines of a page are fixed; a heading among the ZAFrei lines after them may end
    // the page early. With ZA = 60, ZAFrei = 10 and 100 lines left, a heading at offset 53 gives
    // 53 lines, and the next page starts with it. Without a heading the page takes 60.
    const int D = ZA - ZAFrei;
    if (AbIndex >= n)
        return 0;
    const int Z = std::min(n - AbIndex, ZA);
    const int T = Z - D;
    if (T <= 0)
        return Z;
    int i = 0;
    for (int j = 0; j < T; ++j) {
        if (CheckUeberschrift(m_lines[size_t(AbIndex + D + j)].text))
            break;
        ++i;
    }
    return i > 0 ? D + i : Z;
}

int TFehlerListe::GetSeiten()
{
    m_sollSeiten = 0;
    // The result is the number of lines; the page count goes to m_sollSeiten. With 130 lines, 60
    // to a page and no early break, k runs 60, 120, 130 and three pages are counted. GetZeilen
    // returns 0 at the end of the list, which ends the loop.
    int k = GetZeilen(0);
    if (k == 0)
        return 0;
    int z = k;
    while (z > 0) {
        ++m_sollSeiten;
        z = GetZeilen(k);
        k += z;
    }
    return k;
}

QString TFehlerListe::Titel() const
{
    switch (m_planTyp) {
    case 100:
        return LoadStr(10210);
    case 101:
        return LoadStr(10211);
    case 102:
        return LoadStr(10212);
    case 103:
        return LoadStr(10213);
    case 104:
        return LoadStr(10307);
    default:
        return LoadStr(10209);
    }
}
