#include "dialogs/SpeedInput.h"

#include "common/MessageHook.h"
#include "dialogs/FKmh.h"
#include "dialogs/FMessageBox.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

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

namespace {

// Watches the box for its focus and its line for the entering click's release. The box
// takes the focus and hands it to its line itself, past the line's filters.
class SpeedEntryFilter : public QObject {
public:
    // Lives as long as the box's line: no event reaches it from a box half destroyed.
    SpeedEntryFilter(QComboBox* box, QLineEdit* zeile) : QObject(zeile), m_box(box), m_zeile(zeile)
    {
        box->installEventFilter(this);
        zeile->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QLineEdit* zeile = m_zeile;
        if (!zeile)
            return false;

        if (watched == m_box && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            m_klick = grund == Qt::MouseFocusReason;
            // The window's entering handler and the box itself run after this: the text is
            // chosen once they are done, before the next key arrives.
            if (!m_klick && grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
                m_waehlen = true;
        } else if (watched == m_box && event->type() == QEvent::FocusOut) {
            // A box or dialog over the window (the unit question of the box just left) takes
            // the focus for a while: the box is still being entered.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
                m_klick = m_waehlen = false;
        } else if (watched == zeile && event->type() == QEvent::MouseButtonPress && m_klick) {
            zeile->deselect();
        } else if (watched == zeile && event->type() == QEvent::MouseButtonRelease && m_klick) {
            m_klick = false;
            if (!zeile->hasSelectedText())
                zeile->selectAll();
        } else if ((watched == m_box || watched == zeile) && event->type() == QEvent::KeyPress && m_waehlen) {
            m_waehlen = false;
            zeile->selectAll();
        }
        return false;
    }

private:
    QObject* m_box;
    QPointer<QLineEdit> m_zeile;
    bool m_klick = false;
    bool m_waehlen = false;
};

} // namespace

void selectSpeedOnEntry(QComboBox* box)
{
    if (QLineEdit* zeile = box->lineEdit())
        new SpeedEntryFilter(box, zeile);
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
