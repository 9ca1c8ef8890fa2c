#pragma once
// "Allgemeine Daten": the header texts of the signal timing plan (plan number, who made it
// and when, three changes with their dates, the construction-site data). They are printed in
// every page frame. Works on the fields, written back to AD at OK only.

#include "dialogs/EditorForm.h"

#include <QDate>

#include <functional>

class QPlainTextEdit;
class QPushButton;

class TFormAllgemein : public TEditorForm {
    Q_OBJECT
public:
    TFormAllgemein();

    // Today, as F5 fills it in; tests put a fixed day in. The previous clock is returned.
    using Uhr = std::function<QDate()>;
    static Uhr setUhr(Uhr uhr);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

protected:
    void FormShow() override;
    void FormKeyDown(int& key) override;

private:
    struct Feld {
        QPlainTextEdit* memo;
        int8_t* ziel;
        bool nur32; // only the first 32 bytes are blanked before writing
    };
    std::vector<Feld> m_felder;
    QPlainTextEdit* MemoPlanNr = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormAllgemein* FormAllgemein;
