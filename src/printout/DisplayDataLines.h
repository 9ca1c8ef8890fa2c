#pragma once
// The eighteen printout line classes, in the order the list tries them. Each is a prototype
// (default constructor) that recognises its lines and a line object (list and line) that
// keeps what the rest of the program reads from the line.

#include "common/GrowingVectors.h"
#include "printout/DisplayData.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QRegularExpression;

// A group-flag label: its pattern, and a text every match holds, so that most lines are
// turned away without running the pattern.
struct GroupFlagLabel {
    const QRegularExpression& pattern;
    QLatin1StringView required;
};
// The length of the label's first match when the cells behind it come in whole columns of
// 3 characters, else -1.
qsizetype groupFlagLabelLength(const GroupFlagLabel& label, const QString& line);
// Refills the flags from the cells behind the label, when the line qualifies.
void readGroupFlags(const GroupFlagLabel& label, const QString& line, BoolVector& flags);

// The class of one line type: its type value, its colour, and how a line object is made.
template <class Derived, IDisplayData::Type TypeValue, TColor Color>
class DisplayDataOf : public DisplayData {
public:
    DisplayDataOf() { m_color = Color; }
    DisplayDataOf(DisplayDataList* list, const QString& line) : DisplayData(list, line) { m_color = Color; }

    std::unique_ptr<IDisplayData> CreateNewInstance(DisplayDataList* list, const QString& line) override
    {
        return std::make_unique<Derived>(list, line);
    }
    Type getType() const override { return TypeValue; }
};

class DisplayDataGroupCount final
    : public DisplayDataOf<DisplayDataGroupCount, IDisplayData::dtGroupCount, rgbColor(192, 192, 192)> {
public:
    DisplayDataGroupCount() = default;
    DisplayDataGroupCount(DisplayDataList* list, const QString& line);
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
    void extractDetailData(DisplayDataList* list, const QString& line) override;

    int m_groupCount = 0;
};

class DisplayDataLocation final
    : public DisplayDataOf<DisplayDataLocation, IDisplayData::dtLocation, clBlack> {
public:
    DisplayDataLocation() = default;
    DisplayDataLocation(DisplayDataList* list, const QString& line);
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
    void extractDetailData(DisplayDataList* list, const QString& line) override;

    bool m_bScanNextLine = false;
};

// Whether the line holds the text (as QString::contains), quicker for the many lines that
// lack one of its characters.
bool lineContains(const QString& line, QLatin1StringView text);

// The text after the first occurrence of the label, trailing blanks and control characters
// removed.
QString textAfterLabel(const QString& line, QLatin1StringView label);

// An identification line: the text after its label goes into one field of the list.
template <class Derived, IDisplayData::Type TypeValue>
class DisplayDataLabelledOf : public DisplayDataOf<Derived, TypeValue, clBlack> {
public:
    DisplayDataLabelledOf() = default;
    DisplayDataLabelledOf(DisplayDataList* list, const QString& line) : DisplayDataOf<Derived, TypeValue, clBlack>(list, line)
    {
    }
    bool isDatafromThisType(DisplayDataList*, const QString& line) override { return lineContains(line, Derived::label()); }
    void extractDetailData(DisplayDataList* list, const QString& line) override
    {
        if (list && lineContains(line, Derived::label()))
            list->*Derived::field = textAfterLabel(line, Derived::label());
    }
};

class DisplayDataCustomer final : public DisplayDataLabelledOf<DisplayDataCustomer, IDisplayData::dtCustomer> {
public:
    DisplayDataCustomer() = default;
    DisplayDataCustomer(DisplayDataList* list, const QString& line) : DisplayDataLabelledOf(list, line)
    {
        extractDetailData(list, line);
    }
    static QLatin1StringView label() { return QLatin1StringView("Auftraggeber  : "); }
    static constexpr QString DisplayDataList::*field = &DisplayDataList::m_Customer;
};

class DisplayDataProgramName final
    : public DisplayDataLabelledOf<DisplayDataProgramName, IDisplayData::dtProgramName> {
public:
    DisplayDataProgramName() = default;
    DisplayDataProgramName(DisplayDataList* list, const QString& line) : DisplayDataLabelledOf(list, line)
    {
        extractDetailData(list, line);
    }
    static QLatin1StringView label() { return QLatin1StringView("Programmname  : "); }
    static constexpr QString DisplayDataList::*field = &DisplayDataList::m_ProgramName;
};

class DisplayDataIstPhasenplan final
    : public DisplayDataOf<DisplayDataIstPhasenplan, IDisplayData::dtIstPhasenplan, rgbColor(128, 128, 128)> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

// The group-flag lines: a label, then one 3-character cell per group column. Each class has
// its own label pattern and keeps the flags under its own name.
template <class Derived, IDisplayData::Type TypeValue, TColor Color>
class DisplayDataGroupFlagsOf : public DisplayDataOf<Derived, TypeValue, Color> {
public:
    DisplayDataGroupFlagsOf() = default;
    DisplayDataGroupFlagsOf(DisplayDataList* list, const QString& line)
        : DisplayDataOf<Derived, TypeValue, Color>(list, line)
    {
    }
    bool isDatafromThisType(DisplayDataList*, const QString& line) override
    {
        return groupFlagLabelLength(Derived::label(), line) >= 0;
    }
    void extractDetailData(DisplayDataList*, const QString& line) override
    {
        readGroupFlags(Derived::label(), line, static_cast<Derived*>(this)->flags());
    }

protected:
    bool flag(int group) const { return std::as_const(static_cast<const Derived*>(this)->flagsOf())[group]; }
};

class DisplayDataRotUeberw final
    : public DisplayDataGroupFlagsOf<DisplayDataRotUeberw, IDisplayData::dtRotUeberw, rgbColor(64, 64, 64)> {
public:
    DisplayDataRotUeberw() = default;
    DisplayDataRotUeberw(DisplayDataList* list, const QString& line);
    bool isRotUeberw(int group) const { return flag(group); }

    static GroupFlagLabel label();
    BoolVector& flags() { return m_RotUeberwVector; }
    const BoolVector& flagsOf() const { return m_RotUeberwVector; }

    BoolVector m_RotUeberwVector;
};

class DisplayDataBoAn final
    : public DisplayDataGroupFlagsOf<DisplayDataBoAn, IDisplayData::dtBoAn, rgbColor(80, 80, 80)> {
public:
    DisplayDataBoAn() = default;
    DisplayDataBoAn(DisplayDataList* list, const QString& line);
    bool isBoAn(int group) const { return flag(group); }

    static GroupFlagLabel label();
    BoolVector& flags() { return m_BoAnVector; }
    const BoolVector& flagsOf() const { return m_BoAnVector; }

    BoolVector m_BoAnVector;
};

class DisplayDataStoerprotokoll final
    : public DisplayDataOf<DisplayDataStoerprotokoll, IDisplayData::dtStoerprotokoll, clRed> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataSolldruck final : public DisplayDataOf<DisplayDataSolldruck, IDisplayData::dtSolldruck, clRed> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataLetzteProgwechsel final
    : public DisplayDataOf<DisplayDataLetzteProgwechsel, IDisplayData::dtLetzteProgWechsel, clRed> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataHeaderLine final
    : public DisplayDataOf<DisplayDataHeaderLine, IDisplayData::dtHeaderLine, rgbColor(128, 128, 128)> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataHeader final
    : public DisplayDataOf<DisplayDataHeader, IDisplayData::dtHeader, rgbColor(128, 128, 128)> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataState final : public DisplayDataOf<DisplayDataState, IDisplayData::dtState, rgbColor(0, 0, 255)> {
public:
    DisplayDataState() = default;
    DisplayDataState(DisplayDataList* list, const QString& line);
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
    void writeIntoStream(TranscriptWriter& stream) const override;
    void readFromStream(DisplayDataList* list, TranscriptReader& stream) override;

    QString m_key;
};

// The 2-character state codes of one plan-as-run line, one per group column. A day of
// seconds holds two million of them, and one allocation each would dominate loading: codes
// read from a line are its cells, looked up in the line's own (shared) text; codes added one
// by one are kept together in one text.
class PhaseCodeVector {
public:
    qsizetype size() const { return m_cells >= 0 ? m_cells : m_text.size() / 2; }
    bool empty() const { return size() == 0; }
    QString operator[](qsizetype i) const { return view(i).toString(); }
    // The same code without a copy, valid while the vector is; empty beyond the codes.
    QStringView view(qsizetype i) const
    {
        if (i < 0 || i >= size())
            return {};
        return QStringView(m_text).mid(m_first + i * m_stride, 2);
    }
    void push_back(QStringView code);
    // Appends `count` codes that are cells of the line: the first starts at `first`, the
    // next every `stride` characters.
    void appendCells(const QString& line, qsizetype first, qsizetype stride, qsizetype count);
    void reserve(qsizetype n);
    QStringList toList() const;

private:
    // From cells of a line to codes of its own, before more are added.
    void ownCodes();

    QString m_text;
    qsizetype m_first = 0;
    int32_t m_stride = 2;
    // The number of cells of a line, or -1 when the text holds the codes one after another.
    int32_t m_cells = -1;
};

// The detector flags of one plan-as-run line, one per group column; false beyond the last.
// The first 64 are kept in the line object itself: a day of seconds would otherwise make
// 86,400 small allocations that loading pays for in fresh memory.
class DetectorFlags {
public:
    DetectorFlags() = default;
    DetectorFlags(const DetectorFlags& other);
    DetectorFlags& operator=(const DetectorFlags& other);
    DetectorFlags(DetectorFlags&&) noexcept = default;
    DetectorFlags& operator=(DetectorFlags&&) noexcept = default;

    qsizetype size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool operator[](qsizetype i) const
    {
        if (i < 0 || i >= m_size)
            return false;
        return i < InlineFlags ? (m_first >> i & 1) != 0 : (*m_rest)[size_t(i - InlineFlags)];
    }
    void push_back(bool flag);
    // Appends `count` flags that are false.
    void appendFalse(qsizetype count);
    // Sets a flag below size().
    void set(qsizetype i);

private:
    static constexpr qsizetype InlineFlags = 64;

    uint64_t m_first = 0;
    // The flags from the 65th on, made when there are that many.
    std::unique_ptr<std::vector<bool>> m_rest;
    int32_t m_size = 0;
};

// One second of the plan as run.
class DisplayDataPhase final : public DisplayDataOf<DisplayDataPhase, IDisplayData::dtPhase, clBlack> {
public:
    DisplayDataPhase() = default;
    DisplayDataPhase(DisplayDataList* list, const QString& line);
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
    void extractDetailData(DisplayDataList* list, const QString& line) override;
    void setRichEditLine(IRichTextSink* richEdit) const override;

    bool Melder(int group) const;
    QString Phase(int group) const;
    // Phase without a copy, for the walks over many seconds; valid while the line is.
    QStringView PhaseView(int group) const;

    // The line is a plan-as-run line from its first character to its last, read with the
    // layout the list already reads with. Such a line holds none of the texts the classes
    // tried before this one look for: each of those holds a colon or a slash, opens a line as
    // a plan-as-run line cannot, or puts letters where the cells have a blank or a detector
    // mark.
    static bool isWholePlanLine(const DisplayDataList* list, const QString& line);

    // The column layout of the plan-as-run lines is one state of the whole program: a list
    // that has not seen a table header yet reads with the layout the last one set.
    static void setGroupCount(int count, int spacing);
    static int regExpressionCount();
    static int regExpressionSpaceCount();
    static QString regExpression();
    // Back to 24 columns at spacing 1, as at program start (for tests).
    static void resetGroupCount();

    // The numbers first: they fill the room the line text and colour leave.
    int m_Prog = 0;
    int m_Time = 0;
    int m_AbsTime = 0;
    // The line's index among the plan-as-run lines of the list that holds it; -1 before it
    // is in a list. Set by the list (DisplayDataList::planLines).
    int m_PlanPosition = -1;
    DetectorFlags m_MelderVector;
    PhaseCodeVector m_PhaseVector;
};

class DisplayDataGroup final : public DisplayDataOf<DisplayDataGroup, IDisplayData::dtGroup, rgbColor(64, 64, 64)> {
public:
    DisplayDataGroup() = default;
    DisplayDataGroup(DisplayDataList* list, const QString& line);
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
    void extractDetailData(DisplayDataList* list, const QString& line) override;

    int m_id = 0;
    QString m_Name;
};

class DisplayDataFlashing final
    : public DisplayDataGroupFlagsOf<DisplayDataFlashing, IDisplayData::dtFlashing, rgbColor(48, 48, 48)> {
public:
    DisplayDataFlashing() = default;
    DisplayDataFlashing(DisplayDataList* list, const QString& line);
    bool isFlashing(int group) const { return flag(group); }

    static GroupFlagLabel label();
    BoolVector& flags() { return m_FlashingGroupsVector; }
    const BoolVector& flagsOf() const { return m_FlashingGroupsVector; }

    BoolVector m_FlashingGroupsVector;
};

class DisplayVTR8000_8800_88_Zeilen final
    : public DisplayDataOf<DisplayVTR8000_8800_88_Zeilen, IDisplayData::dtVTR8000_8800_Zeilen, rgbColor(128, 128, 128)> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList* list, const QString& line) override;
};

class DisplayDataUnknown final : public DisplayDataOf<DisplayDataUnknown, IDisplayData::dtUnknown, clRed> {
public:
    using DisplayDataOf::DisplayDataOf;
    bool isDatafromThisType(DisplayDataList*, const QString&) override { return true; }
    void setRichEditLine(IRichTextSink* richEdit) const override;
};
