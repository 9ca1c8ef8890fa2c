/*
 * Takes a typed speed together with its unit and hands it back in km/h. SetV() stores the values,
 * FormShow() turns them into text, and CloseQuery() checks the text and stores the number. Taste
 * links the buttons to CloseQuery(): 2 makes the check binding, 1 lets the window close whatever
 * was typed. After OK, v is in the selected unit, so GetV() depends on the radio buttons staying
 * as they were at closing.
 */
#include "FGeschw.h"

#include "FMessageBox.h"
#include "FormTools.h"
#include "SpeedInput.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>


TFormGeschw* FormGeschw = nullptr;

TFormGeschw::TFormGeschw(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormGeschw"));
    setWindowTitle(QStringLiteral("Bitte auswählen"));
    setClientSize(260, 138);

    LabelBez = new QLabel(this);
    LabelBez->setObjectName(QStringLiteral("LabelBez"));
    LabelBez->setTextFormat(Qt::PlainText);
    LabelBez->setGeometry(12, 10, 236, 14);
    MemoV = new QPlainTextEdit(this);
    MemoV->setObjectName(QStringLiteral("MemoV"));
    MemoV->setGeometry(12, 30, 70, 21);
    MakeOneLineMemo(MemoV, 32767, true);
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel1"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(96, 26, 152, 58);
    RadioButtonkmh = new QRadioButton(QStringLiteral("Berechnung in km/h"), this);
    RadioButtonkmh->setObjectName(QStringLiteral("RadioButtonkmh"));
    RadioButtonkmh->setGeometry(104, 34, 140, 18);
    RadioButtonms = new QRadioButton(QStringLiteral("Berechnung in m/s"), this);
    RadioButtonms->setObjectName(QStringLiteral("RadioButtonms"));
    RadioButtonms->setGeometry(104, 58, 140, 18);
    Button1 = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("Button1"), QRect(92, 102, 75, 25));
    Button2 = makeButton(QStringLiteral("OK"), QStringLiteral("Button2"), QRect(173, 102, 75, 25));

    connect(Button1, &QPushButton::clicked, this, &TFormGeschw::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormGeschw::Button2Click);
    routeKeys();
}

void TFormGeschw::SetV(int type, float value, bool kmh, const QString& gruppenbezeichnung)
{
    vType = type;
    v = value;
    dimkmh = kmh;
    Gruppenbezeichnung = gruppenbezeichnung;
}

float TFormGeschw::GetV() const
{
    if (RadioButtonkmh->isChecked())
        return v;
    return float(double(v) * SpeedText::kmhPerMs);
}

QString TFormGeschw::GetFA(float value, bool kmh) { return SpeedText::GetFA(value, kmh); }

int TFormGeschw::TIn(const QString& text, double lower, double upper, bool messages)
{
    static constexpr SpeedTexts kTexts{4207, 4202, 4204, 4205, 4203, 4206};
    const SpeedText::Number number = SpeedText::readNumber(text, lower, upper, SpeedText::Form::NurZahl);
    // The code returned is the same with or without messages; the limits are formatted only for
    // the texts shown to the user.
    if (messages) {
        const QLocale locale;
        meldeSpeed(number, kTexts, locale.toString(lower), locale.toString(upper));
    }
    return number.code();
}

double TFormGeschw::toNumber(const QString& text)
{
    // Every "." and "," stands for the decimal separator; the check let through only
    // digits with at most one of them.
    QString number = text;
    number.replace(u',', u'.');
    return number.toDouble();
}

void TFormGeschw::FormShow()
{
    QString name;
    // A type other than 1 or 2 adds no name, so the label shows at most the group in brackets.
    if (vType == 1)
        name = LoadStr(4200);
    else if (vType == 2)
        name = LoadStr(4201);
    if (!Gruppenbezeichnung.isEmpty())
        name += QStringLiteral(" (") + Gruppenbezeichnung + u')';
    LabelBez->setText(name);
    // Starts as cancel, so that closing the window without a button neither reports an error nor
    // changes v.
    Taste = 1;
    EinErr = false;
    RadioButtonkmh->setChecked(dimkmh);
    RadioButtonms->setChecked(!dimkmh);
    MemoV->setPlainText(GetFA(v, dimkmh));
    MemoV->setFocus();
}

void TFormGeschw::Button1Click()
{
    Taste = 1;
    closeWith(Taste);
}

void TFormGeschw::Button2Click()
{
    Taste = 2;
    closeWith(Taste);
}

bool TFormGeschw::CloseQuery()
{
    // 27.5 m/s is 99 km/h, so the upper limit is the same speed in both units. The lower limit is
    // 1 in the selected unit, which for m/s means 3.6 km/h.
    const double upper = RadioButtonms->isChecked() ? 27.5 : 99.0;
    const QString text = MemoText(MemoV);
    // Checked on cancel too, but silently: EinErr is then updated without holding up the closing.
    EinErr = TIn(text, 1.0, upper, Taste == 2) != 0;
    if (EinErr && Taste == 2)
        MemoV->setFocus();
    const bool allowed = Taste == 1 || !EinErr;
    if (!allowed) {
        // Closing the window another way afterwards counts as cancel.
        Taste = 1;
        return false;
    }
    setModalResult(Taste);
    // Only a confirmed and checked text reaches v; a cancel leaves the value handed in by SetV().
    if (Taste == 2)
        v = float(toNumber(text));
    return true;
}

void TFormGeschw::FormKeyDown(int& key, QWidget*)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        HelpGrund(key);
        return;
    }
    Button2Click();
    // Still visible means the entry was refused; the focus then ends on the OK button.
    if (isVisible())
        Button2->setFocus();
    key = 0;
}

bool TFormGeschw::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoV && event->type() == QEvent::FocusIn)
        SelectAllMemos(this);
    return TSmallDialog::eventFilter(watched, event);
}
