/*
 * Draws the title block of a printed page: a ruled grid, the plan's texts, the user's address and
 * the logo. InfoBlock runs the whole sequence: InfoBlockLinien rules the grid and places the logo,
 * DruckDaten::Init copies the texts from the global data set, and InfoBlockText writes them. Lines
 * and texts meet because both functions compute the same Geometry from the page size and
 * orientation, so they must be given the same corner. Dates and address are not part of the
 * record; InfoBlockText reads them from the globals while printing. The logo comes from a source
 * function registered through UserLogo::setSource.
 */
#include "InfoBlock.h"

#include "common/AppGlobals.h"
#include "common/PrintoutFacts.h"
#include "PrintTools.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include "model/GeneralData.h"
#include "platform/CodePage1252.h"

#include <algorithm>
#include <cstring>

namespace {

// A static inside the function is built on first use, so a source can be registered even while
// other static objects are still being initialised.
UserLogo::Source& logoSource()
{
    static UserLogo::Source source;
    return source;
}

// The block's lines and text columns for the page's orientation, as offsets from the
// block's corner in device pixels.
struct Geometry {
    int W = 0;
    int breite = 0, hoehe = 0, za = 0, yPosText = 0;
    // Grid lines.
    int xPos1 = 0, xPosVersion = 0, xPos4 = 0, xPos7 = 0, xPos79 = 0, xPos9 = 0, xPos10 = 0;
    // Text columns.
    int tPos2 = 0, tPos3 = 0, tPosVersion = 0, tPos4 = 0, tPos5 = 0, tPos6 = 0, tPos8 = 0, tPos9 = 0, tPos10 = 0,
        tGeprueft = 0;
};

// Without daten, tPos3 stays 0. That is enough for the grid, which uses no text column; writing
// values needs the record, because it carries the position of the value column.
Geometry geometry(IPrinter& P, const DruckDaten* daten = nullptr)
{
    const bool portrait = P.portrait();
    const int W = P.pageWidth(), H = P.pageHeight();
    const auto pick = [portrait](double hochkant, double quer) { return portrait ? hochkant : quer; };
    Geometry g;
    g.W = W;
    g.breite = W - 2 * frac(W, pick(0.1, 0.071));
    g.hoehe = frac(H, pick(0.2, 0.28));
    // Whole-number division keeps all rows equally high and leaves the remainder at the bottom: a
    // height of 560 gives rows of 43, and 13 of them cover 559.
    g.za = g.hoehe / 13;
    g.yPosText = frac(H, pick(0.018, 0.026));

    g.xPos1 = frac(W, pick(0.02, 0.014));
    g.xPosVersion = frac(W, pick(0.327, 0.297));
    g.xPos4 = frac(W, pick(0.41, 0.411));
    g.xPos7 = frac(W, pick(0.49, 0.522));
    g.xPos9 = frac(W, pick(0.57, 0.634));
    g.xPos79 = (g.xPos7 + g.xPos9) / 2;
    g.xPos10 = frac(W, pick(0.59, 0.66));

    g.tPos2 = frac(W, pick(0.025, 0.018));
    if (daten)
        g.tPos3 = int(float(W) * (portrait ? daten->PositionVariablenHochkant : daten->PositionVariablenQuerformat));
    g.tPosVersion = frac(W, pick(0.33, 0.3));
    g.tPos4 = frac(W, pick(0.41, 0.411));
    g.tPos5 = frac(W, pick(0.425, 0.453));
    g.tPos6 = frac(W, pick(0.415, 0.447));
    g.tPos8 = frac(W, pick(0.495, 0.526));
    g.tPos9 = frac(W, pick(0.57, 0.634));
    g.tPos10 = frac(W, pick(0.59, 0.66));
    g.tGeprueft = frac(W, 0.415);
    return g;
}

// A field's text up to its first zero byte, but never beyond the field: the site and
// client fields are filled with blanks to their end and carry no terminator.
template <size_t N>
QString upToNul(const int8_t (&field)[N])
{
    const void* zero = std::memchr(field, 0, N);
    const size_t length = zero ? size_t(static_cast<const int8_t*>(zero) - field) : N;
    return CodePage1252::toUnicode(fieldChars(field), int(length));
}

// A value as far as its cell has room: up to a zero byte, without trailing blanks, in the
// printer's 8-bit characters. No count of characters limits it: a cell that holds the whole
// value prints it whole.
QString cut(IPrinter& P, const QString& text, int width)
{
    // The zero byte has to be dealt with first: blanks in front of it become trailing ones only
    // when the rest is gone. A value of blanks alone ends up empty, which InfoBlockText uses for
    // the site's second line.
    QString value = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    while (value.endsWith(u' '))
        value.chop(1);
    return AnsiText256Cut(P, value, width);
}

QString as32(const QString& text)
{
    // The 32 zeros guarantee that GetString32 finds at least 32 bytes behind the pointer, even
    // when the text is empty.
    QByteArray bytes = CodePage1252::fromUnicode(text);
    bytes.append(QByteArray(32, '\0'));
    return GetString32(bytes.constData());
}

} // namespace

void DruckDaten::Init()
{
    Legende1 = LoadStr(1806);
    Value1 = upToNul(AD.PlanNr);
    Legende2 = LoadStr(1807);
    Value2 = upToNul(AD.Erstellt);
    Legende3 = LoadStr(1808);
    Value3 = upToNul(AD.Anders1);
    Legende4 = LoadStr(1809);
    Value4 = upToNul(AD.Anders2);
    Legende5 = LoadStr(1810);
    Value5 = upToNul(AD.Anders3);
    Legende6 = LoadStr(1811);
    Value6 = upToNul(AD.standort1);
    // The seventh row continues the site from the sixth and so carries no label of its own.
    Legende7.clear();
    Value7 = upToNul(AD.standort2);
    Bauwerk = as32(upToNul(AD.Bauwerksnummer));
    Legende8 = LoadStr(1812);
    Value8 = upToNul(AD.auftrag);
    Legende9 = LoadStr(1813);
    Value9 = upToNul(AD.Bauvorhaben);
    Legende10 = LoadStr(1814);
    Value10 = upToNul(AD.Behoerde);
    Legende11 = LoadStr(1815);
    Value11 = upToNul(AD.Sachbearbeiter);

    Anlagetyp = PrintoutFacts::anlagenTypKurz();
    Version = PrintoutFacts::getAppVersion();

    // Cleared first so that a record filled a second time keeps no earlier text. For the types not
    // listed it stays empty, and InfoBlockText then leaves the line out.
    Ueberprogrammierung.clear();
    switch (AGD.ATyp) {
    case 3:
    case 4:
    case 5:
    case 7:
        Ueberprogrammierung = AD.AllrotFunkt ? LoadStr(1823) : LoadStr(1824);
        break;
    default:
        break;
    }
}

void InfoBlockLinien(IPrinter& P, int X, int Y)
{
    const Geometry g = geometry(P);
    ICanvas& canvas = P.canvas();

    canvas.setPenWidth(2);
    canvas.rectangle(X, Y, X + g.breite, Y + g.hoehe);

    const auto line = [&](int k) { return Y + k * g.za; };
    for (int k : {1, 2, 3, 4, 5, 6, 12})
        StrichW(P, X + g.xPos1, X + g.xPos9, 1, line(k));
    for (int k = 7; k <= 11; ++k)
        StrichW(P, X + g.xPos1, X + g.xPos4, 1, line(k));
    for (int x : {g.xPos1, g.xPos4, g.xPos9})
        StrichS(P, line(1), line(12), 1, X + x);
    StrichS(P, line(1), line(4), 1, X + g.xPosVersion);
    StrichS(P, line(1), line(6), 1, X + g.xPos7);
    // Starts one row lower than the line at xPos7, so that the heading row above stays undivided.
    StrichS(P, line(2), line(6), 1, X + g.xPos79);

    // Size and weight remain set on the canvas after the return; InfoBlockText therefore sets both
    // again before it writes.
    canvas.setFontSize(8);
    canvas.setBold(true);

    // Multiplying before dividing keeps the fractions of 6.75 by 4.75 rows: with rows of 43 the
    // logo is 290 by 204, whereas 27 / 4 taken first would give only 258 in width. It starts at
    // text row 6, directly below the last address row.
    DruckeLogo(P, QRect(X + g.xPos10, Y + g.yPosText + 6 * g.za, g.za * 27 / 4, g.za * 19 / 4));
}

void InfoBlockText(IPrinter& P, int X, int Y, const DruckDaten& daten)
{
    const Geometry g = geometry(P, &daten);
    ICanvas& canvas = P.canvas();
    canvas.setFontSize(8);
    canvas.setBold(false);

    const auto row = [&](int r) { return Y + g.yPosText + r * g.za; };
    const auto out = [&](int x, int r, const QString& text) { canvas.textOut(X + x, row(r), text); };

    // The index is the text row and lies one below the number in the field name: values[5] is
    // Value6, the site's first line.
    const QString* labels[11] = {&daten.Legende1, &daten.Legende2, &daten.Legende3, &daten.Legende4,
                                 &daten.Legende5, &daten.Legende6, &daten.Legende7, &daten.Legende8,
                                 &daten.Legende9, &daten.Legende10, &daten.Legende11};
    const QString* values[11] = {&daten.Value1, &daten.Value2, &daten.Value3, &daten.Value4,
                                 &daten.Value5, &daten.Value6, &daten.Value7, &daten.Value8,
                                 &daten.Value9, &daten.Value10, &daten.Value11};
    for (int r = 0; r < 11; ++r)
        out(g.tPos2, r, Ansi(*labels[r]));

    const int shortValue = g.tPos4 - g.tPos3;
    const int versionWidth = g.tPos4 - g.tPosVersion;
    // The first value ends at the version column because the controller type shares its row.
    out(g.tPos3, 0, cut(P, *values[0], g.tPosVersion - g.tPos3));
    out(g.tPosVersion, 0, cut(P, daten.Anlagetyp, versionWidth));
    out(g.tPos3, 1, cut(P, *values[1], shortValue));
    if (!daten.Version.isEmpty())
        out(g.tPosVersion, 1, cut(P, StringTools::substResourceString(1821, QStringLiteral("{1}"), daten.Version),
                                  versionWidth));
    out(g.tPos3, 2, cut(P, *values[2], shortValue));
    if (!daten.Ueberprogrammierung.isEmpty())
        out(g.tPosVersion, 2,
            Ansi(StringTools::substResourceString(1822, QStringLiteral("{1}"), daten.Ueberprogrammierung)));
    for (int r : {3, 4})
        out(g.tPos3, r, cut(P, *values[r], shortValue));
    // Up to the word "Geprüft:" in row 5, up to the grid line below it.
    out(g.tPos3, 5, cut(P, *values[5], g.tGeprueft - g.tPos3));
    for (int r : {6, 7})
        out(g.tPos3, r, cut(P, *values[r], shortValue));
    if (!daten.Bauwerk.isEmpty()) {
        // Behind the site's second line, or in its place when the site has one line only.
        const QString zweite = cut(P, *values[6], shortValue);
        // The width is measured on the cut text, as that is what was printed above; the full value
        // could push the number too far right. The three blanks form the gap.
        const int x = zweite.isEmpty() ? g.tPos3 : g.tPos3 + canvas.textWidth(zweite + QStringLiteral("   "));
        out(x, 6, StringTools::substResourceString(1825, QStringLiteral("{1}"), daten.Bauwerk));
    }
    out(g.tGeprueft, 5, LoadStr(1820));
    // These values may run on to tPos9, since no other text is written to the right of them in
    // rows 8 to 10.
    for (int r : {8, 9, 10})
        out(g.tPos3, r, cut(P, *values[r], g.tPos9 - g.tPos3));

    out(g.tPos5, 0, LoadStr(1816));
    const int8_t* dates[4] = {AD.ErstelltDatum, AD.Anders1Datum, AD.Anders2Datum, AD.Anders3Datum};
    // The shift by one row puts each date level with its name: ErstelltDatum in row 1 beside
    // Value2, Anders3Datum in row 4 beside Value5.
    for (int i = 0; i < 4; ++i)
        out(g.tPos6, i + 1, GetString32(dates[i]));
    out(g.tPos8, 0, LoadStr(1817));

    // Switched on before the address is cut, so that cutting and writing happen in the same font.
    // It is still on when the function returns.
    canvas.setBold(true);
    const int address = frac(g.W, 0.2);
    const int phoneX = g.tPos10 + frac(g.W, 0.04);
    // Phone and fax start 0.04 of the page width further right and get 0.16, so they end at the
    // same limit as the address lines with their 0.2.
    const int phoneWidth = frac(g.W, 0.16);
    out(g.tPos10, 0, cut(P, SFirma, address));
    out(g.tPos10, 1, cut(P, SStrasse, address));
    out(g.tPos10, 2, cut(P, SPLZ + u' ' + SOrt, address));
    out(g.tPos10, 3, LoadStr(1818));
    out(phoneX, 3, cut(P, STelefon, phoneWidth));
    out(g.tPos10, 4, LoadStr(1819));
    out(phoneX, 4, cut(P, SFax, phoneWidth));
    out(g.tPos10, 5, cut(P, SEmailAdresse, address));
}

void InfoBlock(IPrinter& P, int X, int Y)
{
    InfoBlockLinien(P, X, Y);
    DruckDaten daten;
    daten.Init();
    InfoBlockText(P, X, Y, daten);
}

void DruckeLogo(IPrinter& P, QRect rect)
{
    if (KeinLogo != 0 || !LogoGeladen)
        return;
    // The kinds the user-data dialog loads, named exactly as the file name writes them.
    static const QString kinds[] = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".ico"),
                                    QStringLiteral(".emf")};
    // The comparison is case-sensitive and includes the dot: ".BMP" or ".jpeg" prints no logo.
    if (std::find(std::begin(kinds), std::end(kinds), LogoExt) == std::end(kinds))
        return;
    const LogoPicture picture = UserLogo::picture();
    if (picture.isNull())
        return;
    P.canvas().stretchDraw(rect, picture);
}

namespace UserLogo {

Source setSource(Source source)
{
    // After the swap the parameter holds the former source, which goes back to the caller, who can
    // register it again later. An empty source removes the registration.
    std::swap(logoSource(), source);
    return source;
}

// Calling an empty std::function would throw, so without a source a null picture is returned, and
// DruckeLogo then draws nothing.
LogoPicture picture() { return logoSource() ? logoSource()() : LogoPicture(); }

} // namespace UserLogo
