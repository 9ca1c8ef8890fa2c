/*
 * Turns typed text into numbers and puts the editors' standard questions to the user through
 * MessageHook. The whole-number readers share one digit parser and differ in how they answer bad
 * text: with a message and -1, with -1 alone, or with 0. An answer stored in advance by
 * UebernehmenBeantwortet is used up by the next FrageUebernehmen, which SchliessenFragen calls
 * when a changed window closes.
 */
#include "InputChecks.h"

#include "common/MessageHook.h"
#include "text/SpeedText.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <limits>
#include <utility>
#include <optional>

namespace {

using namespace MsgBoxAnswer;

// The value of a text of digits only; none for any other text or beyond 32 bits.
std::optional<int32_t> digitsValue(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after every digit, so value cannot overflow its 64 bits however long the text
        // is: "2147483648" fails at its tenth digit, while "007" gives 7.
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return int32_t(value);
}

std::optional<int32_t> inRange(const QString& text, int32_t from, int32_t to)
{
    const auto value = digitsValue(text);
    if (!value || *value < from || *value > to)
        return std::nullopt;
    return value;
}

} // namespace

int32_t NurZiffern(const QString& text, int32_t from, int32_t to)
{
    if (text.isEmpty()) {
        MessageHook::show(14401, 1004, MbIconError);
        return -1;
    }
    const auto value = inRange(text, from, to);
    if (value)
        return *value;
    MessageHook::show(StringTools::substResourceString(14400, QStringLiteral("{1}"), QString::number(from),
                                                       QStringLiteral("{2}"), QString::number(to)),
                      LoadStr(1004), MbIconError);
    // A text of digits has no negative value, so -1 cannot be mistaken for an accepted one.
    return -1;
}

int32_t NurZiffernOM(const QString& text, int32_t from, int32_t to)
{
    return inRange(text, from, to).value_or(-1);
}

int32_t GetInt(const QString& text) { return digitsValue(text).value_or(0); }

std::optional<double> Dezimalzahl(const QString& text)
{
    const SpeedText::Number number = SpeedText::readNumber(text.trimmed(), 0, std::numeric_limits<double>::max(),
                                                           SpeedText::Form::NurZahl);
    if (number.status != SpeedText::Status::Gueltig)
        return std::nullopt;
    return number.value;
}

int FrageClear() { return MessageHook::show(14402, 1005, MbYesNo | MbDefButton2); }

int FrageProgClear(int p)
{
    // p counts from 0, the text from 1: p = 0 asks about number 1.
    return MessageHook::show(StringTools::substResourceString(14403, QStringLiteral("{1}"), QString::number(p + 1)),
                             LoadStr(1005), MbYesNo | MbDefButton2);
}

namespace {
// The answer given before the question; none when the question is to be put.
std::optional<bool>& vorausAntwort()
{
    static std::optional<bool> antwort;
    return antwort;
}
} // namespace

Uebernahme FrageUebernehmen(int textId)
{
    // Taking the answer out also clears it, so the question after this one reaches the user again.
    if (const std::optional<bool> antwort = std::exchange(vorausAntwort(), std::nullopt))
        return *antwort ? Uebernahme::Ja : Uebernahme::Nein;
    switch (MessageHook::show(textId, 1005, MbYesNoCancel | MbIconQuestion)) {
    case Ja: return Uebernahme::Ja;
    case Nein: return Uebernahme::Nein;
    // Abbrechen and the -1 of a box that did not open both end here, so no edits are dropped
    // without an answer.
    default: return Uebernahme::Bleiben;
    }
}

void SchliessenFragen(bool geaendert, bool& CanClose, const std::function<void()>& ok)
{
    if (!geaendert)
        return;
    const Uebernahme antwort = FrageUebernehmen();
    if (antwort == Uebernahme::Nein)
        return;
    // Set before ok() runs; nothing here sets it back, even when ok() succeeds.
    CanClose = false;
    if (antwort == Uebernahme::Ja)
        ok();
}

UebernehmenBeantwortet::UebernehmenBeantwortet(bool ja) { vorausAntwort() = ja; }
// Drops an answer that no question took, so it cannot reach a later one.
UebernehmenBeantwortet::~UebernehmenBeantwortet() { vorausAntwort().reset(); }
// Here and in the questions below a box that did not open answers -1, which is not Ja and so reads
// as no.
bool FrageStammdaten() { return MessageHook::show(14405, 1003, MbYesNo | MbIconWarning) == Ja; }
bool FrageZwischen() { return MessageHook::show(14406, 1003, MbYesNo | MbIconWarning) == Ja; }
bool FrageVerriegelungen() { return MessageHook::show(14407, 1003, MbYesNo | MbIconWarning) == Ja; }
bool FrageBerechnen() { return MessageHook::show(14408, 1003, MbYesNo | MbIconWarning) == Ja; }
bool FrageSignalzeiten() { return MessageHook::show(14409, 1003, MbYesNo | MbIconWarning) == Ja; }
