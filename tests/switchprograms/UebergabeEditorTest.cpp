// A hand-over between a switch program and its signal program that cuts a conflicting pair's
// intergreen short is refused by every switch-program editor, as a fault inside the program
// is: OK greyed, the clearing group's row marked "SZP", and the mark spelt out under the
// pointer with the second of the signal program, the time found and the one required. The
// controller runs the hand-over as it runs the program.

#include "SwitchEditorFixture.h"
#include "switchprograms/Varianten.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class UebergabeEditorTest : public kvtest::SwitchEditorTest {};

struct Editor {
    const char* name;
    int planTyp;
    bool schritte;
    std::function<std::unique_ptr<TProgEditor>()> machen;
};

const EAProg::TProgrammPruefungBasis& pruefung(TProgEditor& f)
{
    if (auto* s = dynamic_cast<TFormSchritt*>(&f))
        return s->Pruefung;
    return dynamic_cast<TFormEAProg&>(f).Pruefung;
}

// The marks of row g as the pointer spells them out over the program in the editor.
QStringList marken(TProgEditor& f, int g)
{
    if (auto* s = dynamic_cast<TFormSchritt*>(&f))
        return s->Pruefung.Markierungen(EAProg::TSchrittPruefung::Sekunden(s->Satz.EA_EDIT), g);
    auto& e = dynamic_cast<TFormEAProg&>(f);
    return e.Pruefung.Markierungen(EAProg::TEAProgPruefung::Sekunden(&e.Satz.EAP_EDIT), g);
}

template <typename Form>
std::function<std::unique_ptr<TProgEditor>()> machen(int planTyp)
{
    return [planTyp] {
        auto f = std::make_unique<Form>();
        f->SetPlanTyp(planTyp);
        return std::unique_ptr<TProgEditor>(std::move(f));
    };
}

// Group 1 clears, group 2 enters, 6 s apart as the matrix asks. Into the signal program at
// its switch-on point 0: group 1 green to the switch-on program's end, group 2 green in the
// plan from `abstand` s after the point. Out of it at its switch-off point 19: group 1 green
// in the plan up to `19 - abstand`, group 2 green from the switch-off program's start.
void uebergabe(const Editor& e, int abstand)
{
    ZWI[0][0][1] = ZWI[0][1][0] = 6;
    GRV[0][0][1] = GRV[0][1][0] = 1;
    PD_TYP& P = PD[0];
    P.ezp = 0;
    P.azp = 19;
    const bool ein = e.planTyp == 101;
    if (ein) {
        P.gruenvon1[1] = abstand;
        P.gruenbis1[1] = abstand + 10;
    } else {
        P.gruenvon1[0] = 5;
        P.gruenbis1[0] = 20 - abstand;
    }
    const int klar = ein ? 0 : 1; // the group green in the switch program
    EAS_TYP(&S)[3] = e.planTyp == 101 ? EP_S[0] : e.planTyp == 102 ? AP1_S[0] : AP2_S[0];
    EAP_TYP& I = e.planTyp == 101 ? EP_P[0] : e.planTyp == 102 ? AP1_P[0] : AP2_P[0];
    if (e.schritte) {
        S[0].dauer = 10;
        S[0].gruenan[klar] = 1;
        S[0].rotan[1 - klar] = 1;
    } else {
        I.Dauer = 10;
        I.GruenV[klar] = 0;
        I.GruenB[klar] = 10;
        I.RotV[1 - klar] = 0;
        I.RotB[1 - klar] = 10;
    }
}

TEST_F(UebergabeEditorTest, EveryEditorRefusesAHandOverThatCutsAnIntergreenShort)
{
    const Editor editoren[] = {
        {"switch-on program, intervals", 101, false, machen<TFormEinProg>(101)},
        {"targeted switch-off program, intervals", 102, false, machen<TFormAus1Prog>(102)},
        {"fault switch-off program, intervals", 103, false, machen<TFormAus2Prog>(103)},
        {"switch-on program, steps", 101, true, machen<TFormEinSchritt>(101)},
        {"targeted switch-off program, steps", 102, true, machen<TFormAus1Schritt>(102)},
        {"fault switch-off program, steps", 103, true, machen<TFormAus2Schritt>(103)},
    };
    int verweigert = 0;
    for (const Editor& e : editoren) {
        for (const int abstand : {0, 5, 6}) {
            SCOPED_TRACE(std::string(e.name) + ", " + std::to_string(abstand) + " s");
            TearDown();
            SetUp();
            uebergabe(e, abstand);
            const std::unique_ptr<TProgEditor> f = e.machen();
            f->show();
            const bool kurz = abstand < 6;
            EXPECT_EQ(f->ButtonOk->isEnabled(), !kurz);
            const EAProg::TProgrammPruefungBasis& pruefung = ::pruefung(*f);
            EXPECT_EQ(pruefung.ZwZeitenAktuell[0], kurz ? QStringLiteral("2SZP") : QString()) << "group 1's row";
            EXPECT_EQ(pruefung.ZwZeitenAktuell[1], QString()) << "group 2's row";
            const QString text =
                e.planTyp == 101
                    ? QStringLiteral("Gruppe 1 zu Gruppe 2, bei Signalzeitenplan Grün ab Sekunde %1: ermittelte "
                                     "Zwischenzeit = %2 Sek. (erforderlich = 6 Sek.)")
                          .arg(abstand)
                          .arg(abstand)
                    : QStringLiteral("Gruppe 1 zu Gruppe 2, bei Signalzeitenplan Grün bis Sekunde %1: ermittelte "
                                     "Zwischenzeit = %2 Sek. (erforderlich = 6 Sek.)")
                          .arg(19 - abstand)
                          .arg(abstand);
            EXPECT_EQ(marken(*f, 0), kurz ? QStringList{text} : QStringList());
            verweigert += kurz && !f->ButtonOk->isEnabled() ? 1 : 0;
            f->hide();
        }
    }
    EXPECT_EQ(verweigert, 2 * int(std::size(editoren)));
}

} // namespace
