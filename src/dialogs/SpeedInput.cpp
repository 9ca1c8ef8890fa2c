#include "dialogs/SpeedInput.h"

#include "common/MessageHook.h"
#include "dialogs/FKmh.h"
#include "dialogs/FMessageBox.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QLineEdit>

void meldeSpeed(const SpeedText::Number& number, const SpeedTexts& texts, const QString& von, const QString& bis)
{
    using SpeedText::Status;
    const auto zeige = [](const QString& text, int caption) {
        TMsgBox::ShowMessageBox(text, LoadStr(caption), MbOk | MbIconError);
    };
    switch (number.status) {
    case Status::Gueltig: return;
    case Status::Leer: zeige(LoadStr(texts.leer), texts.caption); return;
    case Status::KeineZiffern: zeige(LoadStr(texts.keineZiffern), texts.caption); return;
    case Status::Ungueltig: zeige(LoadStr(texts.ungueltig), texts.caption); return;
    case Status::Bereich:
        zeige(StringTools::substResourceString(texts.bereich, QStringLiteral("{1}"), von, QStringLiteral("{2}"), bis),
              texts.bereichCaption);
        return;
    }
}

int TInSpeed(const QString& S, float von, float bis, bool Melde, const SpeedTexts& texts, float& kmh, bool& dimkmh)
{
    const SpeedText::Number number = SpeedText::readNumber(S, von, bis, SpeedText::Form::MitEinheit);
    if (number.status != SpeedText::Status::Gueltig) {
        if (Melde)
            meldeSpeed(number, texts, SpeedText::limitText(von), SpeedText::limitText(bis));
        return number.code();
    }
    bool unit = dimkmh;
    if (const std::optional<bool> named = SpeedText::unitOf(S))
        unit = *named;
    else if (Melde && FormKmh)
        unit = FormKmh->ShowModal() == 1;
    dimkmh = unit;
    kmh = float(unit ? number.value : number.value * SpeedText::kmhPerMs);
    return 0;
}

void fillSpeedList(QComboBox* box, const SpeedText::Liste& liste)
{
    const QString text = box->currentText();
    const QSignalBlocker still(box);
    box->clear();
    for (float v : liste.kmh)
        box->addItem(SpeedText::GetV(v, liste.dimkmh));
    box->setCurrentIndex(-1);
    box->setEditText(text);
    // The speed's number is what the reader needs first.
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(0);
}
