#include "FClear.h"

#include "widgets/DisplayScaling.h"
#include "text/StringTools.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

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

    connect(ButtonOk, &QPushButton::clicked, this, &TFormClear::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormClear::ButtonAbbrechenClick);
    routeKeys();
}

void TFormClear::FormShow()
{
    qDeleteAll(m_items);
    m_items.clear();
    int h = CaptionRadionGroupheight;
    for (const QString* text : {&Str1, &Str2, &Str3, &Str4}) {
        if (text->isEmpty())
            continue;
        auto* item = new QRadioButton(*text, RadioGroup);
        item->setObjectName(QStringLiteral("RadioGroupItem") + QString::number(m_items.size()));
        item->installEventFilter(this);
        m_items.append(item);
        h += ItemHeight;
    }
    RadioGroup->setFixedHeight(h);
    // Items share the height below the caption evenly, as a radio group lays them out.
    const int top = 18;
    const int room = h - top - 6;
    for (int i = 0; i < m_items.size(); ++i) {
        const int itemTop = top + room * i / int(m_items.size());
        m_items[i]->setGeometry(10, itemTop, RadioGroup->width() - 20, room / int(m_items.size()));
        m_items[i]->show();
    }
    ButtonOk->move(ButtonOk->x(), RadioGroup->y() + RadioGroup->height() + 8);
    ButtonAbbrechen->move(ButtonAbbrechen->x(), ButtonOk->y());
    setClientSize(width(), ButtonOk->y() + ButtonOk->height() + 8);

    if (!m_items.isEmpty()) {
        m_items.first()->setChecked(true);
        m_items.first()->setFocus();
    } else {
        RadioGroup->setFocus();
    }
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
    return -1;
}

void TFormClear::ButtonOkClick() { closeWith(10 + selectedIndex()); }

void TFormClear::ButtonAbbrechenClick() { closeWith(2); }
