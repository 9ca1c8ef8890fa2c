#pragma once
// What a printout is asked to print: its part of the data set as a whole, one signal program,
// or every released program; and, for the signal timing plans, which plan of each program:
// the minimum plan (the program as stored), the maximum plan (every extension inserted), or
// both, the minimum plan first.

enum class PlanKind : unsigned char { Minimum, Maximum, Both };

class PrintChoice {
public:
    // The whole part: what the printouts without programs to choose from are asked for.
    constexpr PrintChoice() = default;
    // Program 1 .. 12; any other number means every released program.
    static constexpr PrintChoice program(int p) { return {p >= 1 && p <= 12 ? p : kAllReleased, PlanKind::Minimum}; }
    static constexpr PrintChoice allReleased() { return {kAllReleased, PlanKind::Minimum}; }
    // The same programs, printed as the plan of that kind.
    constexpr PrintChoice plans(PlanKind kind) const { return {m_program, kind}; }

    constexpr bool isWhole() const { return m_program == 0; }
    constexpr bool isOneProgram() const { return m_program >= 1 && m_program <= 12; }
    constexpr bool isAllReleased() const { return m_program == kAllReleased; }
    // The one program, 1 .. 12; 0 for the whole part and for all released programs.
    constexpr int programNumber() const { return isOneProgram() ? m_program : 0; }
    // The program as the editors' print routines take it: 1 .. 12, 20 for all released
    // programs (and for the whole part, which has no programs to tell apart).
    constexpr int programArgument() const { return isOneProgram() ? m_program : kAllReleased; }
    constexpr PlanKind plan() const { return m_plan; }
    constexpr bool withMinimumPlan() const { return m_plan != PlanKind::Maximum; }
    constexpr bool withMaximumPlan() const { return m_plan != PlanKind::Minimum; }

    friend constexpr bool operator==(const PrintChoice&, const PrintChoice&) = default;

private:
    static constexpr int kAllReleased = 20;
    constexpr PrintChoice(int program, PlanKind plan) : m_program(program), m_plan(plan) {}

    int m_program = 0;
    PlanKind m_plan = PlanKind::Minimum;
};
