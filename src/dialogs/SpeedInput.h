#pragma once
// Reading a typed speed in the editors of the group data, with the messages each editor
// takes from its own texts, and the question for the unit when the text names none.

#include "text/SpeedText.h"

#include <QString>

class QComboBox;

// The texts of a speed editor's messages.
struct SpeedTexts {
    int leer;
    int keineZiffern;
    int ungueltig;
    int bereich; // with {1} and {2} for the limits
    int caption;
    int bereichCaption;
};

// Tells the user why the number was refused; nothing for a valid one.
void meldeSpeed(const SpeedText::Number& number, const SpeedTexts& texts, const QString& von, const QString& bis);

// The speed editors' parse of a speed with its unit: 0 valid, 1 empty or no digits, 2 out
// of range, 4 invalid. When valid, kmh and dimkmh hold the speed in km/h and its unit; a
// text without a unit keeps dimkmh silently, and with Melde the user is asked for it.
int TInSpeed(const QString& S, float von, float bis, bool Melde, const SpeedTexts& texts, float& kmh, bool& dimkmh);

// Entering a speed box, by Tab or by the click that gives it the focus, offers its whole
// text for replacement: the shown speed with its unit and conversion is one value, so typing
// replaces it instead of mixing digits into it. A later click places the cursor.
void selectSpeedOnEntry(QComboBox* box);

// Fills a speed box's drop-down list with the texts of the speeds; the box keeps the text it
// shows, and no entry is selected afterwards.
void fillSpeedList(QComboBox* box, const SpeedText::Liste& liste);
