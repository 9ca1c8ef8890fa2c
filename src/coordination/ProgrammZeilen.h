#pragma once
// The base of the two radio-clock editors: twelve rows of one number per program, made as
// copies of one row and placed in two lines of six inside a frame. Every change of a row is
// checked; while any row holds an invalid entry the buttons are disabled and the arrows of
// every other row too, so the user corrects the field in error first.

#include "dialogs/EditorForm.h"

#include <QRect>

#include <array>

class QLabel;
class QPushButton;
class TDigitField;

class TProgrammZeilenForm : public TEditorForm {
    Q_OBJECT
public:
    // The window is width pixels wide.
    TProgrammZeilenForm(const QString& entryKey, int width);

protected:
    struct Zeile {
        QLabel* label = nullptr;
        TDigitField* feld = nullptr;
    };
    struct Namen {
        const char* label;
        const char* memo;
        const char* upDown;
    };
    QLabel* label(const char* name, const QString& text, int x, int y);
    // The frame and the rows inside it: horizontal step a sixth of its width, vertical step
    // its height divided by hoehenTeiler. Row n is captioned text textId with {1} = n + 1;
    // the first row takes the names as given, the others have the row number appended.
    void zeilenBauen(const char* rahmenName, const QRect& rahmen, double hoehenTeiler, int textId, const Namen& namen);
    // "Löschen", "Abbrechen" and "Ok" at the right end of the window's bottom line y.
    void knoepfe(int y);
    // Buttons enabled without an input error; the arrows of a row with an (rows enabled) and
    // without an error, or while its field has the focus.
    void zeilenFreigeben(bool an);
    // Runs after each change of a row and each step of its arrows.
    virtual void ZeileGeaendert() = 0;
    virtual void ButtonClearClick() = 0;
    virtual void ButtonAbbruchClick() = 0;

    const int m_breite;
    std::array<Zeile, 12> Zeilen{};
    bool InitFertig = false;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};
