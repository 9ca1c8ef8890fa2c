// Taking over a read data set: the extension records the controller packs into its offset
// matrices and its general buffer come back into the extension database, the planner's
// controller-wide functions survive, and a plain read leaves the extension data empty.

#include "DataSetFixture.h"
#include "TestDataSetHost.h"

#include "model/BoolVectorVectorData.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/OptionenParameterlistenData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/PwDErweitertData.h"
#include "model/ReadImport.h"
#include "model/UebergangsprogrammeData.h"

#include <cstring>

namespace {

class ReadImportTest : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        std::memset(VER_P1_6, 0, sizeof VER_P1_6);
        std::memset(Puff_Allg, 0, sizeof Puff_Allg);
        ALLDAT.phasenzahl = 24;
        ALLDAT.festzeit = 1;
    }
    void TearDown() override
    {
        std::memset(VER_P1_6, 0, sizeof VER_P1_6);
        std::memset(Puff_Allg, 0, sizeof Puff_Allg);
    }
    Database& db() { return *host.database(); }
    kvtest::TestDataSetHost host;
};

int32_t& m4(int flat) { return VER_P1_6[4].matrix[flat / 24][flat % 24]; }

} // namespace

TEST_F(ReadImportTest, ThePackedExtensionRecordsComeBackIntoTheDatabase)
{
    // Demands cleared at green: group 3 for program 2.
    VER_P1_6[0].matrix[1][3] = 5;
    // Parameter-list name 0 and list 2's row 4, entry 7.
    for (int c = 0; c < 24; ++c)
        VER_P1_6[1].matrix[0][c] = c < 4 ? "Nord"[c] : ' ';
    VER_P1_6[3].matrix[7][4] = 19;
    // Dark switching of program 3, group 5 (both), the colour sequence of group 2.
    VER_P1_6[4].matrix[2][5] = 3;
    VER_P1_6[4].matrix[6][2] = 7;
    // All-red priority lock of program 2 and the program change's lock and sixth sign-off,
    // each high byte first; the sixth sign-off runs over the row end.
    m4(10 * 24 + 2) = 0x101; // only the low byte counts
    m4(10 * 24 + 3) = 0x02;
    m4(10 * 24 + 12) = 1;
    m4(10 * 24 + 13) = 4;
    m4(11 * 24 + 0) = 2;
    m4(11 * 24 + 1) = 0;
    // Extended program change: the basic state's index, its minimum time, the eighth
    // channel's sign-off second, a flag, and function 3 on group 1.
    m4(11 * 24 + 2) = 4;
    m4(12 * 24 + 8) = 1;
    m4(12 * 24 + 9) = 44;
    m4(13 * 24 + 0) = 0;
    m4(13 * 24 + 1) = 9;
    m4(13 * 24 + 12) = 1; // Zwangsausloesung
    VER_P1_6[4].matrix[16 + 3][1] = 2;
    // Parameter-list options: program 2's event type 1, the emergency action, mode 5.
    Puff_Allg[6 + 1] = aParameterliste1 + 2;
    Puff_Allg[36] = aAktiveParameterlistebeenden;
    Puff_Allg[37 + 5] = 1;
    // Demand suppression of program 2: automatic end, lock, second, and group 0's bits.
    uint8_t* u = Puff_Allg + 116 + 29;
    u[0] = 1;
    u[1] = 2;
    u[3] = 9;
    u[4] = 17;
    u[5] = 0x5;
    // The second transition assignment.
    std::memcpy(Puff_Allg + 2004, "\x02\x03\x07\x01", 4);
    KSL48.EINSCHP[6 + 1].Dauer = 12;
    KSL48.EINSCHP[6 + 1].GruenV[4] = 3;
    KSL48.AUSSCH1P[6].RotB[0] = 8;

    AnlagenfunktionenData funktionen;
    funktionen.KeineBeschraenkung = true;
    db().SaveData(&funktionen);

    GelesenUebernehmen(db());

    AnlagenfunktionenData f;
    db().LoadData(&f);
    EXPECT_TRUE(f.KeineBeschraenkung) << "the planner's functions survive";

    AnfBeiGruenLoeschenDataVector anf;
    db().LoadData(&anf);
    EXPECT_TRUE(anf[3][1]);
    EXPECT_FALSE(anf[3][0]);
    EXPECT_FALSE(anf[2][1]);

    SaveStringVector namen;
    db().LoadData(&namen);
    ASSERT_EQ(namen.size(), 24u);
    EXPECT_EQ(namen[0], QStringLiteral("Nord")) << "without the blanks that pad it";
    IntIntVector liste2;
    db().LoadData(2, &liste2);
    EXPECT_EQ(liste2[4][7], 19) << "row n, entry m from M[3][m][n]";

    EXPECT_EQ(PD[2].Gr1Dunkel[5], 1);
    EXPECT_EQ(PD[2].Gr2Dunkel[5], 1);
    EXPECT_EQ(PD[2].Gr1Dunkel[4], 0);
    EXPECT_EQ(SigGrpStamm[2].Farbfolge, 7);

    EAllRotVorrangschaltungData allrot;
    db().LoadData(&allrot);
    ASSERT_EQ(allrot.Anforderungssperre.size(), 6u);
    EXPECT_EQ(allrot.Anforderungssperre[1], 0x102);
    ProgrammwechselAufAnforderungData pw;
    db().LoadData(&pw);
    EXPECT_EQ(pw.Anforderungssperre, 0x104);
    EXPECT_EQ(pw.AbmeldungNachZeit[5], 0x200);

    PwDErweitertData e;
    db().LoadData(&e);
    EXPECT_EQ(e.GrundstellungCBIndex, 4);
    EXPECT_EQ(e.GrundstellungMinZeit, 256 + 44);
    EXPECT_EQ(e.KanalAbmeldenInSekunde[7], 9);
    EXPECT_TRUE(e.Zwangsausloesung);
    EXPECT_FALSE(e.VorzeitigeAbmeldung);
    EXPECT_TRUE(e.FunktionDeaktivieren[3][1]);
    EXPECT_FALSE(e.FunktionAktivieren[3][1]);

    OptionenParameterlistenData o;
    db().LoadData(&o);
    EXPECT_EQ(o.GetAktion(atDehnzeit, 2), aParameterliste1 + 2);
    EXPECT_EQ(o.GetAktion(atNotProgramm, 1), aAktiveParameterlistebeenden);
    EXPECT_TRUE(o.GetBetriebsart(bExternAllRot));
    EXPECT_FALSE(o.GetBetriebsart(bExternBlinken));

    AnforderungUnterdrueckenData a;
    db().LoadData(&a);
    EXPECT_EQ(a.AutomatischDeaktivieren[1], 0x102);
    EXPECT_EQ(a.Sperrzeit[1], 9);
    EXPECT_EQ(a.FunktionDeaktivierenInUmlaufsekunde[1], 17);
    EXPECT_TRUE(a.FunktionAktivieren[1][0]);
    EXPECT_FALSE(a.FunktionDeaktivieren[1][0]);
    EXPECT_TRUE(a.AnforderungUnterdrueckenBeiGruppe[1][0]);

    ZuordnungUebergangsProgData z;
    db().LoadData(&z);
    ASSERT_EQ(z.size(), 30);
    EXPECT_EQ(z[1].Von, 2);
    EXPECT_EQ(z[1].Nach, 3);
    EXPECT_EQ(z[1].Uebergangsprogramm, 7);
    EXPECT_EQ(z[1].Gsp, 1);
    UebergangsprogrammeData t;
    db().LoadData(&t);
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t[1].Dauer, 12);
    EXPECT_EQ(t[1].GruenV[4], 3);
    EXPECT_EQ(t[6].RotB[0], 8) << "the targeted switch-off programs follow the switch-on ones";
}
