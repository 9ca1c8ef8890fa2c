/*
 * Asks the user to pick one of up to four choices and reports the pick through the modal result.
 * The caller fills Str1 to Str4 before each showing; FormShow turns the non-empty ones into radio
 * buttons and fits the dialog to them, and FormHide empties the texts again. OK closes with 10
 * plus the index of the checked button, cancelling with 2.
 */
#include "FClear.h"

#include "widgets/DisplayScaling.h"
#include "text/StringTools.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// Starts null and is not set by the constructor, so whoever creates the dialog has to store it
// here.
TFormClear* FormClear = nullptr;

TFormClear::TFormClear(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormClear"));
    setWindowTitle(QStringLiteral("Bitte bestätigen"));
    const TDisplayScaling scaling(this);
    const auto scaled = [&](int v) { return int(v * scaling.displaySkalierungsFaktor); };

    int clientWidth = scaled(280);
    RadioGroup = new QGroupBox(QStringLiteral("Auswählen"), this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setGeometry(scaled(8), scaled(8), scaled(264), scaled(155));
    ButtonOk = makeButton(QStringLiteral("Löschen"), QStringLiteral("ButtonOk"), QRect(scaled(62), scaled(171), scaled(75), scaled(25)));
    ButtonAbbrechen = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbrechen"),
                                 QRect(scaled(143), scaled(171), scaled(75), scaled(25)));
    // The four design items share the group below its caption.
    ItemHeight = (RadioGroup->height() - CaptionRadionGroupheight) / 4;

    if (StringTools().getIsEnglish()) {
        clientWidth -= scaling.einPixel;
        ButtonAbbrechen->move(ButtonAbbrechen->x() - scaling.einPixel, ButtonAbbrechen->y());
        RadioGroup->move(RadioGroup->x() - scaling.einPixel, RadioGroup->y());
    }
    setClientSize(clientWidth, scaled(204));
    // Taken after the English shift and kept as the base for each showing, so that a dialog
    // widened for long texts returns to its design width for short ones.
    m_designClientWidth = clientWidth;
    m_designGroupWidth = RadioGroup->width();
    m_designOkLeft = ButtonOk->x();
    m_designAbbrechenLeft = ButtonAbbrechen->x();

    connect(ButtonOk, &QPushButton::clicked, this, &TFormClear::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormClear::ButtonAbbrechenClick);
    routeKeys();
}

void TFormClear::FormShow()
{
    // Removes the buttons of the previous showing; deleting them also takes them out of the group
    // box.
    qDeleteAll(m_items);
    m_items.clear();
    int h = CaptionRadionGroupheight;
    for (const QString* text : {&Str1, &Str2, &Str3, &Str4}) {
        // Skipped texts leave no gap in the numbering: with Str2 empty, Str3 becomes index 1 and
        // OK on it gives 11.
        if (text->isEmpty())
            continue;
        auto* item = new QRadioButton(*text, RadioGroup);
        item->setObjectName(QStringLiteral("RadioGroupItem") + QString::number(m_items.size()));
        item->installEventFilter(this);
        m_items.append(item);
        h += ItemHeight;
    }
    RadioGroup->setFixedHeight(h);
    // The group grows to its longest choice, the dialog with it, and the buttons stay centred
    // beneath; short choices keep the design width.
    const int itemMargin = 10;
    int groupWidth = m_designGroupWidth;
    for (const QRadioButton* item : std::as_const(m_items))
        groupWidth = std::max(groupWidth, item->sizeHint().width() + 2 * itemMargin);
    RadioGroup->setFixedWidth(groupWidth);
    const int rightMargin = m_designClientWidth - RadioGroup->x() - m_designGroupWidth;
    const int clientWidth = std::max(m_designClientWidth, RadioGroup->x() + groupWidth + rightMargin);
    // At scale 1 without the English shift, a longest item of 300 gives a group of 320 and a
    // client width of 8 + 320 + 8 = 336. The shift is then 28, which puts the buttons at 90 and
    // 171 with 90 free on either side.
    const int shift = (clientWidth - m_designClientWidth) / 2;
    // Items share the height below the caption evenly, as a radio group lays them out.
    const int top = 18;
    const int room = h - top - 6;
    for (int i = 0; i < m_items.size(); ++i) {
        // Multiplying before dividing keeps rounding from adding up: a room of 100 for three items
        // gives tops of 18, 51 and 84. Without items the loop does not run, so nothing is divided
        // by zero.
        const int itemTop = top + room * i / int(m_items.size());
        m_items[i]->setGeometry(itemMargin, itemTop, groupWidth - 2 * itemMargin, room / int(m_items.size()));
        // Child widgets added to a parent that is already visible stay hidden until they are shown
        // explicitly.
        m_items[i]->show();
    }
    ButtonOk->move(m_designOkLeft + shift, RadioGroup->y() + RadioGroup->height() + 8);
    ButtonAbbrechen->move(m_designAbbrechenLeft + shift, ButtonOk->y());
    setClientSize(clientWidth, ButtonOk->y() + ButtonOk->height() + 8);

    if (!m_items.isEmpty()) {
        m_items.first()->setChecked(true);
        m_items.first()->setFocus();
    } else {
        RadioGroup->setFocus();
    }
    // Presets the cancel result, the same 2 that ButtonAbbrechenClick closes with.
    setModalResult(2);
}

void TFormClear::FormHide()
{
    Str1.clear();
    Str2.clear();
    Str3.clear();
    Str4.clear();
}

int TFormClear::selectedIndex() const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isChecked())
            return i;
    }
    // Reached when no button is checked, as when all four texts were empty; OK then closes with 9.
    return -1;
}

void TFormClear::ButtonOkClick() { closeWith(10 + selectedIndex()); }

void TFormClear::ButtonAbbrechenClick() { closeWith(2); }
