/*
 * Asks for one of two speed units with a button each. The constructor builds and wires the
 * controls; either click ends the dialog through closeWith, whose number is the only thing that
 * tells the caller the choice, as no unit is stored here.
 */
#include "FKmh.h"

#include "widgets/DisplayScaling.h"
#include "text/StringTools.h"

#include <QLabel>
#include <QPushButton>

TFormKmh* FormKmh = nullptr;

TFormKmh::TFormKmh(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormKmh"));
    setWindowTitle(QStringLiteral("Bitte auswählen"));
    setClientSize(196, 57);

    Buttonkmh = makeButton(QStringLiteral("km/h"), QStringLiteral("Buttonkmh"), QRect(16, 16, 65, 25));
    Label1 = new QLabel(QStringLiteral("oder"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(86, 21, 28, 14);
    Buttonmps = makeButton(QStringLiteral("m/s"), QStringLiteral("Buttonmps"), QRect(115, 16, 65, 25));

    // The English word is shorter; it stays centred between the buttons.
    if (StringTools().getIsEnglish()) {
        // The shift of 9 grows with the display factor and is cut to whole pixels: at factor 1.0
        // the label goes from x 86 to 95.
        const TDisplayScaling scaling(this);
        Label1->move(int(Label1->x() + scaling.displaySkalierungsFaktor * 9.0), Label1->y());
    }

    connect(Buttonkmh, &QPushButton::clicked, this, &TFormKmh::ButtonkmhClick);
    connect(Buttonmps, &QPushButton::clicked, this, &TFormKmh::ButtonmpsClick);
    routeKeys();
}

// Keyboard input starts on km/h at each showing.
void TFormKmh::FormShow() { Buttonkmh->setFocus(); }

void TFormKmh::ButtonkmhClick() { closeWith(1); }

void TFormKmh::ButtonmpsClick() { closeWith(2); }
