/*
 * Converts speeds between their stored km/h and the text of the editors. Output divides by 3.6
 * where m/s is wanted and rounds to a number of digits that depends on the size; input is scanned
 * once, classified and then checked against limits. readNumber ignores which unit was typed, so
 * the caller asks unitOf and passes limits in that unit.
 */
#include "text/SpeedText.h"

#include <cstdio>

namespace SpeedText {

namespace {

int significantDigits(double v)
{
    int digits = 5;
    if (v < 10)
        --digits;
    if (v < 1)
        --digits;
    return digits;
}

QString formatted(double v)
{
    char buffer[64];
    // The g format drops trailing zeros: 50 stays "50", while 4 km/h is 1.1111 m/s and gives
    // "1,111" with four digits.
    std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits(v), v);
    return QString::fromLatin1(buffer).replace(u'.', u',');
}

float inMs(float Vkmh) { return float(double(Vkmh) / kmhPerMs); }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool isDecimalSeparator(QChar c) { return c == u'.' || c == u','; }

QString GetFA(float Vkmh, bool kmh) { return formatted(kmh ? double(Vkmh) : double(inMs(Vkmh))); }

QString GetV(float Vkmh, bool Dkmh)
{
    if (!Dkmh)
        return GetFA(Vkmh, false) + QStringLiteral(" m/s");
    return GetFA(Vkmh, true) + QStringLiteral(" km/h (") + GetFA(Vkmh, false) + QStringLiteral(" m/s)");
}

int Number::code() const
{
    switch (status) {
    case Status::Gueltig: return 0;
    case Status::Leer:
    case Status::KeineZiffern: return 1;
    case Status::Bereich: return 2;
    case Status::Ungueltig: return 4;
    }
    return 1;
}

Number readNumber(const QString& S, double von, double bis, Form form)
{
    if (S.isEmpty())
        return {Status::Leer};
    QString number;
    int separators = 0;
    bool fremd = false;
    for (const QChar c : S) {
        if (isAsciiDigit(c)) {
            number += c;
        } else if (isDecimalSeparator(c)) {
            number += u'.';
            ++separators;
        } else if (c == u' ') {
            // The scan goes on behind a blank, so with a unit "1 000 km/h" reads as 1000.
            fremd |= form == Form::NurZahl;
        } else {
            fremd = true;
            break;
        }
    }
    // Tested before the foreign characters, so "km" counts as having no digits in both forms,
    // while ",," goes on to Ungueltig.
    if (number.isEmpty() || (separators == 1 && number.size() < 2))
        return {Status::KeineZiffern};
    if (separators >= 2 || (fremd && form == Form::NurZahl))
        return {Status::Ungueltig};
    // QString::toDouble reads the C form, whatever the locale.
    const double value = number.toDouble();
    if (value < von || value > bis)
        return {Status::Bereich};
    return {Status::Gueltig, value};
}

std::optional<bool> unitOf(const QString& S)
{
    // "km" must come first: "km/s" contains "m/s" as well. The search is case-sensitive.
    if (S.contains(QStringLiteral("km")))
        return true;
    if (S.contains(QStringLiteral("m/s")))
        return false;
    return std::nullopt;
}

Liste RvListe(int vorstammEintrag)
{
    // The entries shown in m/s are even values there: 3.6, 4.32 and 5.4 km/h are 1, 1.2 and 1.5
    // m/s.
    switch (vorstammEintrag) {
    case 1: return {{3.6f, 4.32f, 5.4f}, false};
    case 4: return {{14.4f}, false};
    default: return {{18.0f, 30.0f, 40.0f, 50.0f, 70.0f}, true};
    }
}

Liste EvListe(int vorstammEintrag)
{
    switch (vorstammEintrag) {
    case 1: return {{5.4f}, false};
    case 2: return {{20.0f}, true};
    case 4: return {{18.0f}, false};
    default: return {{40.0f}, true};
    }
}

QString limitText(double v) { return QString::number(v, 'g', 7).replace(u'.', u','); }

} // namespace SpeedText
