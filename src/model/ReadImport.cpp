/*
 * Turns a received controller image into the data set. GelesenUebernehmen runs Quin_to_Tools, then
 * unpacks the dark flags and colour sequences into global records and the remaining extensions
 * into the database. The steps read fixed positions of VER_P1_6, Puff_Allg and KSL48, so the image
 * must be complete beforehand. ErweiterungenGelesenLeer runs the same database steps over a zeroed
 * image to show what an empty read produces.
 */
#include "model/ReadImport.h"

#include "model/BoolVectorVectorData.h"
#include "model/ControllerImage.h"
#include "model/Database.h"
#include "model/GroupMasterData.h"
#include "model/ImageConversion.h"
#include "model/OptionenParameterlistenData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/PwDErweitertData.h"
#include "model/SignalPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Also the row width of the offset matrices, on which every running cell index depends.
constexpr int Gruppen = 24;
constexpr int Programme = 6;

// The value's low byte: a character or byte the controller packs into a 32-bit cell.
int lo(int32_t v) { return v & 0xFF; }

// Matrix k of the offset matrices read row after row, so fields that run over a row end keep
// one running index.
int32_t zelle(int k, int i) { return VER_P1_6[k].matrix[i / Gruppen][i % Gruppen]; }
// Joins two neighbouring cells, high byte first: 1 and 44 give 300. It does not advance the index,
// so callers step by two.
int hilo(int k, int i) { return lo(zelle(k, i)) * 256 + lo(zelle(k, i + 1)); }
int hilo(const uint8_t* p) { return p[0] * 256 + p[1]; }

// Starting from the stored record keeps whatever the caller does not overwrite.
template <typename Record>
Record geladen(const Database& db)
{
    Record r;
    db.LoadData(&r);
    return r;
}

void anfBeiGruenLoeschen(Database& db)
{
    auto anf = geladen<AnfBeiGruenLoeschenDataVector>(db);
    // Row g holds the six programs' flags in its first six columns; the emptied database
    // gives every row its columns already, so they are set rather than appended behind.
    for (int g = 0; g < Gruppen; ++g)
        for (int i = 0; i < Programme; ++i)
            anf[g][i] = VER_P1_6[0].matrix[i][g] != 0;
    db.SaveData(&anf);
}

void parameterlisten(Database& db)
{
    SaveStringVector namen;
    for (int k = 0; k < Gruppen; ++k) {
        // The controller pads a name with blanks to its field, and holds zeros for none.
        QString name;
        // One character per cell; a name ends at the first zero or after 24 characters.
        for (int c = 0; c < Gruppen && lo(VER_P1_6[1].matrix[k][c]) != 0; ++c)
            name += QChar(lo(VER_P1_6[1].matrix[k][c]));
        while (name.endsWith(u' '))
            name.chop(1);
        namen[k] = name;
    }
    db.SaveData(&namen);
    // List 1 comes from matrix 2 and list 2 from matrix 3, with rows and columns swapped.
    for (int id : {1, 2}) {
        IntIntVector liste;
        for (int n = 0; n < Gruppen; ++n)
            for (int m = 0; m < Gruppen; ++m)
                liste[n][m] = VER_P1_6[1 + id].matrix[m][n];
        db.SaveData(id, &liste);
    }
}

void dunkelUndFarbfolge()
{
    for (int p = 0; p < Programme; ++p)
        for (int n = 0; n < Gruppen; ++n) {
            // Bit 0 is the first dark flag and bit 1 the second, so 3 sets both.
            const int32_t v = VER_P1_6[4].matrix[p][n];
            PD[p].Gr1Dunkel[n] = uint8_t(v & 1);
            PD[p].Gr2Dunkel[n] = uint8_t((v >> 1) & 1);
        }
    for (int g = 0; g < Gruppen; ++g)
        SigGrpStamm[g].Farbfolge = VER_P1_6[4].matrix[6][g];
}

void programmwechsel(Database& db)
{
    // Cell 240 starts six two-cell locks; the single lock is at 252 and the six times at 254 to
    // 265, running over into row 11.
    constexpr int ab = 10 * Gruppen; // M[4][10][0]
    auto allrot = geladen<EAllRotVorrangschaltungData>(db);
    for (int i = 0; i < Programme; ++i)
        allrot.Anforderungssperre[i] = hilo(4, ab + 2 * i);
    db.SaveData(&allrot);

    auto pw = geladen<ProgrammwechselAufAnforderungData>(db);
    pw.Anforderungssperre = hilo(4, ab + 12);
    for (int i = 0; i < Programme; ++i)
        pw.AbmeldungNachZeit[i] = hilo(4, ab + 14 + 2 * i);
    db.SaveData(&pw);
}

void pwdErweitert(Database& db)
{
    auto e = geladen<PwDErweitertData>(db);
    // Cell 266, directly behind the last log-off time. From here the index only moves forward, so
    // the order of the reads is the layout: leaving one out or swapping two shifts the fields
    // after it.
    int i = 11 * Gruppen + 2; // M[4][11][2]
    e.GrundstellungCBIndex = zelle(4, i++);
    e.VorrangWeiterMit = zelle(4, i++);
    for (int f = 0; f < 8; ++f)
        e.KanalWechselnNach[f] = zelle(4, i++);
    for (int f = 0; f < 8; ++f)
        e.FreigabeKanalInSekunde[f] = zelle(4, i++);
    for (int p = 0; p < Programme; ++p)
        e.FreigabeProgrammInSekunde[p] = zelle(4, i++);
    for (int p = 0; p < Programme; ++p)
        e.AbmeldungProgrammInSekunde[p] = zelle(4, i++);
    e.GrundstellungMinZeit = hilo(4, i);
    i += 2;
    for (int f = 0; f < 8; ++f, i += 2)
        e.KanalAbmeldenInSekunde[f] = hilo(4, i);
    for (int f = 0; f < 8; ++f)
        e.VorrangKanal[f] = zelle(4, i++) != 0;
    // The order of this list assigns cells 322 to 331 to the switches.
    for (bool* b : {&e.Vorrangsperre, &e.VorzeitigeAbmeldung, &e.Zwangsausloesung, &e.AktivierenMeldevorspeicherung,
                    &e.AktivierenVorgespeicherteGruppeLoeschen, &e.AktivierenAllrotVorrang,
                    &e.AktivierenVorrangKontaktsteuerung, &e.DeaktivierenMeldevorspeicherung,
                    &e.DeaktivierenVorgespeicherteGruppeLoeschen, &e.DeaktivierenRuecksprungUeberGrundstellung})
        *b = zelle(4, i++) != 0;
    // Rows 16 to 23 hold one row per channel. A cell is a code and not a bit mask: 1 activates, 2
    // deactivates, and any other value clears both.
    for (int k = 0; k < 8; ++k)
        for (int g = 0; g < Gruppen; ++g) {
            const int32_t v = VER_P1_6[4].matrix[16 + k][g];
            e.FunktionAktivieren[k][g] = v == 1;
            e.FunktionDeaktivieren[k][g] = v == 2;
        }
    db.SaveData(&e);
}

void optionen(Database& db)
{
    OptionenParameterlistenData o;
    int i = 0;
    // Bytes 0 to 35 hold six actions per program: program 2, type 3 is byte 9. Byte 36 is the
    // atNotProgramm action, bytes 37 to 44 the operating modes.
    for (int p = 1; p <= Programme; ++p)
        for (int t = 0; t < 6; ++t)
            o.SetAktion(AktionType(t), p, Aktion(Puff_Allg[i++]));
    o.SetAktion(atNotProgramm, 1, Aktion(Puff_Allg[i++]));
    for (int b = 0; b < 8; ++b)
        o.SetBetriebsart(Betriebsart(b), Puff_Allg[i++] != 0);
    db.SaveData(&o);
}

void anforderungUnterdruecken(Database& db)
{
    auto a = geladen<AnforderungUnterdrueckenData>(db);
    // Each program takes 29 bytes, five for the times and one per group, so the second program
    // starts at byte 145.
    const uint8_t* p = Puff_Allg + 116;
    for (int c = 0; c < Programme; ++c) {
        a.AutomatischDeaktivieren[c] = hilo(p);
        a.Sperrzeit[c] = hilo(p + 2);
        a.FunktionDeaktivierenInUmlaufsekunde[c] = p[4];
        p += 5;
        for (int g = 0; g < Gruppen; ++g, ++p) {
            // The three flags are independent bits: 5 sets activation and suppression but not
            // deactivation.
            a.FunktionAktivieren[c][g] = (*p & 1) != 0;
            a.FunktionDeaktivieren[c][g] = (*p & 2) != 0;
            a.AnforderungUnterdrueckenBeiGruppe[c][g] = (*p & 4) != 0;
        }
    }
    db.SaveData(&a);
}

void uebergangsprogramme(Database& db)
{
    auto z = geladen<ZuordnungUebergangsProgData>(db);
    // Thirty records of four bytes each, up to byte 2119.
    const uint8_t* p = Puff_Allg + 2000;
    for (int r = 0; r < 30; ++r, p += 4) {
        ZuordnungUebergangsProgRecord& e = z[r];
        e.Von = p[0];
        e.Nach = p[1];
        e.Uebergangsprogramm = p[2];
        e.Gsp = p[3];
    }
    db.SaveData(&z);

    auto u = geladen<UebergangsprogrammeData>(db);
    // Entries 6 to 11 of both KSL48 tables are used: switch-on programs fill u[0] to u[5],
    // switch-off programs u[6] to u[11].
    for (int p6 = 0; p6 < Programme; ++p6) {
        Quin_to_Intervall(KSL48.EINSCHP[6 + p6], u[p6]);
        Quin_to_Intervall(KSL48.AUSSCH1P[6 + p6], u[6 + p6]);
    }
    db.SaveData(&u);
}

// The extension records the controller packs into its image.
void erweiterungen(Database& db)
{
    anfBeiGruenLoeschen(db);
    parameterlisten(db);
    programmwechsel(db);
    pwdErweitert(db);
    optionen(db);
    anforderungUnterdruecken(db);
    uebergangsprogramme(db);
}

} // namespace

void GelesenUebernehmen(Database& db)
{
    // Held across Quin_to_Tools and stored again afterwards, so the record outlasts whatever that
    // call does to the database.
    const auto anlagenfunktionen = geladen<AnlagenfunktionenData>(db);
    Quin_to_Tools();
    db.SaveData(&anlagenfunktionen);
    // Kept out of erweiterungen because it writes PD and SigGrpStamm; the run over the zeroed
    // image would otherwise clear those flags in the live data set.
    dunkelUndFarbfolge();
    erweiterungen(db);
}

std::array<QByteArray, 18> ErweiterungenGelesenLeer()
{
    static_assert(Database::Abschnittszahl == 18);
    // The image is the link's; it is put back whole.
    const auto versatz = std::make_unique<VERSATZTYPE[]>(6);
    const auto ksl48 = std::make_unique<KSL48_TYPE>();
    const auto allg = std::make_unique<uint8_t[]>(sizeof Puff_Allg);
    // The copies take the full size of each array, so the six elements allocated for versatz must
    // cover VER_P1_6.
    std::memcpy(versatz.get(), VER_P1_6, sizeof VER_P1_6);
    std::memcpy(ksl48.get(), &KSL48, sizeof KSL48);
    std::memcpy(allg.get(), Puff_Allg, sizeof Puff_Allg);
    std::memset(VER_P1_6, 0, sizeof VER_P1_6);
    std::memset(&KSL48, 0, sizeof KSL48);
    std::memset(Puff_Allg, 0, sizeof Puff_Allg);
    Database leer{Database::Vergleich{}};
    erweiterungen(leer);
    // Restored only after the unpacking, which has to see the zeros.
    std::memcpy(VER_P1_6, versatz.get(), sizeof VER_P1_6);
    std::memcpy(&KSL48, ksl48.get(), sizeof KSL48);
    std::memcpy(Puff_Allg, allg.get(), sizeof Puff_Allg);
    return leer.Abschnitte();
}
