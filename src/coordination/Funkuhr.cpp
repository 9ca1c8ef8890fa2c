/*
 * Lets the user edit the radio clock settings held in AD through a form whose controls carry the
 * edit until it is confirmed. FormShow copies the stored values into the controls, and
 * ButtonOkClick copies them back once EinErr reports no error. ButtonClearClick changes the
 * controls only, so its defaults reach the data set through a later OK. Both ways out end in
 * closeByButton.
 */
#include "coordination/Funkuhr.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "model/GeneralData.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/DisplayScaling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TFormFunkuhr* FormFunkuhr = nullptr;

TFormFunkuhr::TFormFunkuhr() : TProgrammZeilenForm(EditorOpeners::FFunkuhr, 560)
{
    setObjectName(QStringLiteral("FormFunkuhr"));
    setWindowTitle(QStringLiteral("Funkuhrparameter"));

    label("Label1", QStringLiteral("Rückrechenverfahren"), 10, 12);
    ComboBoxRueckRechen = new QComboBox(this);
    ComboBoxRueckRechen->setObjectName(QStringLiteral("ComboBoxRueckRechen"));
    ComboBoxRueckRechen->addItems({QStringLiteral("Jahresanfang (Siemens 2)"), QStringLiteral("Monatsanfang"),
                                   QStringLiteral("Tagesbeginn"), QStringLiteral("01.01.1980 (Siemens 3)")});
    ComboBoxRueckRechen->setGeometry(150, 8, 200, 22);

    label("LabelPVersatz", QStringLiteral("Versatzzeiten"), 10, 42);
    zeilenBauen("BevelDCFUhr", QRect(8, 60, 544, 152), 3.8, 3900, {"LabelPV", "MemoPV", "UpDownPV"});

    label("Label2", QStringLiteral("Ausführen bei:"), 10, 222);
    auto check = [this](const char* name, const QString& text, int y) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(20, y, 220, 20);
        return c;
    };
    CBDCF = check("CBDCF", QStringLiteral("DCF - Uhr"), 240);
    CBSyn1 = check("CBSyn1", QStringLiteral("Syn. Eingang 1 (Klemmen)"), 260);
    CBSyn2 = check("CBSyn2", QStringLiteral("Syn. Eingang 2 (Klemmen)"), 280);

    knoepfe(310);

    // The English texts need other positions and widths. The scaling factor is cut to a whole
    // number, so at 1.5 the shifts are those of 1. The width is corrected before setClientSize
    // uses it.
    int breite = m_breite;
    if (StringTools().getIsEnglish()) {
        const int s = int(TDisplayScaling(this).displaySkalierungsFaktor);
        breite -= s;
        ComboBoxRueckRechen->setGeometry(ComboBoxRueckRechen->x(), ComboBoxRueckRechen->y() - 3 * s,
                                         ComboBoxRueckRechen->width() + s, ComboBoxRueckRechen->height());
        CBSyn1->setGeometry(CBSyn1->x(), CBSyn1->y() - 4 * s, CBSyn1->width() + 9 * s, CBSyn1->height());
    }
    setClientSize(breite, 344);
    routeKeys();
}

void TFormFunkuhr::FormShow()
{
    InitFertig = true;
    // The list index is the stored method less one, so only 1 to 4 has an entry. The repair goes
    // straight into the data set, and cancelling does not undo it.
    if (AD.RueckRechen < 1 || AD.RueckRechen > 4)
        AD.RueckRechen = 1;
    ComboBoxRueckRechen->setCurrentIndex(AD.RueckRechen - 1);
    for (size_t n = 0; n < Zeilen.size(); ++n)
        Zeilen[n].feld->setValue(AD.ProgVersatz[n]);
    // Any stored value other than 0 counts as ticked; OK writes back exactly 1 or 0.
    CBDCF->setChecked(AD.BeiDCF != 0);
    CBSyn1->setChecked(AD.BeiSYN1 != 0);
    CBSyn2->setChecked(AD.BeiSYN2 != 0);
    zeilenFreigeben(true);
    ComboBoxRueckRechen->setFocus();
    SimTABST();
}

void TFormFunkuhr::ButtonOkClick()
{
    // A field in error has no value to take; the close refuses to go on anyway.
    if (EinErr())
        return;
    AD.RueckRechen = ComboBoxRueckRechen->currentIndex() + 1;
    // Row n belongs to offset n, the same pairing FormShow uses, so the order of the rows must not
    // change between the two.
    for (size_t n = 0; n < Zeilen.size(); ++n)
        AD.ProgVersatz[n] = Zeilen[n].feld->value();
    AD.BeiDCF = CBDCF->isChecked() ? 1 : 0;
    AD.BeiSYN1 = CBSyn1->isChecked() ? 1 : 0;
    AD.BeiSYN2 = CBSyn2->isChecked() ? 1 : 0;
    closeByButton();
}

// The edit lives in the controls alone, so leaving without copying them is enough to drop it.
void TFormFunkuhr::ButtonAbbruchClick() { closeByButton(); }

void TFormFunkuhr::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // The defaults are the first method, no offset in any row and all three sync sources ticked.
    ComboBoxRueckRechen->setCurrentIndex(0);
    for (const Zeile& z : Zeilen)
        z.feld->setValue(0);
    for (QCheckBox* c : {CBDCF, CBSyn1, CBSyn2})
        c->setChecked(true);
}
