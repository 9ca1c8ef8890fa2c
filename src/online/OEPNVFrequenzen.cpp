/*
 * Lets the user type a frequency as MHz and fraction digits and judges it at two moments. Each
 * text change runs gueltigeFrequenz, which asks OEPNVFrequenzen for the frequency text and
 * switches the OK button and the tick mark by the answer, without a message. Leaving a field
 * starts a one-shot timer instead, whose handler puts zeros in place of what is wrong and shows a
 * message. Closing and hiding both stop that timer.
 */
#include "online/OEPNVFrequenzen.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "model/OEPNVFrequenzDatei.h"
#include "widgets/SelectOnEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

namespace {

QLineEdit* zifferFeld(QWidget* parent, const char* name, int laenge, const QRect& geometry)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(laenge);
    // The pattern also accepts an empty text, so a field that was emptied still sends
    // editingFinished when it is left, and the delayed check runs.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setGeometry(geometry);
    selectOnEntry(e);
    return e;
}

} // namespace

TFormOEPNVFrequenz::TFormOEPNVFrequenz(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormOEPNVFrequenz"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientSize(171, 105);
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 171, 105);
    auto* gruppe = new QGroupBox(QStringLiteral("Neue Empfangsfrequenz"), panel);
    gruppe->setObjectName(QStringLiteral("GroupBox1"));
    gruppe->setGeometry(6, 4, 159, 56);
    EditMHz = zifferFeld(gruppe, "EditMHz", 3, QRect(8, 24, 32, 22));
    auto* komma = new QLabel(QStringLiteral(","), gruppe);
    komma->setGeometry(42, 28, 6, 16);
    EditMHzFraktal = zifferFeld(gruppe, "EditMHzFraktal", 4, QRect(48, 24, 40, 22));
    auto* mhz = new QLabel(QStringLiteral("MHz"), gruppe);
    mhz->setGeometry(92, 28, 28, 16);
    ImageOK = new QLabel(gruppe);
    ImageOK->setObjectName(QStringLiteral("ImageOK"));
    ImageOK->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(18, 18));
    ImageOK->setGeometry(128, 26, 20, 20);
    BtnAbbrechen = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("BtnAbbrechen"), QRect(6, 70, 75, 27));
    BtnOK = makeButton(QStringLiteral("OK"), QStringLiteral("BtnOK"), QRect(90, 70, 75, 27));
    TimerValidierung = new QTimer(this);
    TimerValidierung->setObjectName(QStringLiteral("TimerValidierung"));
    // Starting a running timer begins its 200 ms anew, so leaving both fields in quick succession
    // leads to one check, not two.
    TimerValidierung->setInterval(200);
    TimerValidierung->setSingleShot(true);

    connect(EditMHz, &QLineEdit::textChanged, this, [this] { EditMHzChange(); });
    connect(EditMHzFraktal, &QLineEdit::textChanged, this, [this] { EditMHzChange(); });
    // Leaving a field checks it once the focus has settled.
    connect(EditMHz, &QLineEdit::editingFinished, TimerValidierung, qOverload<>(&QTimer::start));
    connect(EditMHzFraktal, &QLineEdit::editingFinished, TimerValidierung, qOverload<>(&QTimer::start));
    connect(TimerValidierung, &QTimer::timeout, this, [this] { TimerValidierungTimer(); });
    // Cancel closes with 2 and OK with 1. Cancelling does not clear FrequenzStr, so the code, not
    // the text, tells whether the entry was accepted.
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { closeWith(2); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { closeWith(1); });
    routeKeys();
}

void TFormOEPNVFrequenz::FormShow()
{
    TimerValidierung->stop();
    EditMHz->setText(QStringLiteral("000"));
    EditMHzFraktal->setText(QStringLiteral("0000"));
    // setText sends no textChanged when the zeros are already there, so the button and the tick
    // are set here rather than left to EditMHzChange.
    BtnOK->setEnabled(false);
    ImageOK->hide();
    EditMHz->setFocus();
}

bool TFormOEPNVFrequenz::gueltigeFrequenz()
{
    const QString f = OEPNVFrequenzen::gueltigeFrequenz(EditMHz->text(), EditMHzFraktal->text());
    if (f.isEmpty())
        return false;
    FrequenzStr = f;
    return true;
}

void TFormOEPNVFrequenz::EditMHzChange()
{
    const bool ok = gueltigeFrequenz();
    ImageOK->setVisible(ok);
    BtnOK->setEnabled(ok);
}

void TFormOEPNVFrequenz::TimerValidierungTimer()
{
    TimerValidierung->stop();
    bool zahl = false;
    EditMHz->text().toInt(&zahl);
    // With at most three digits the conversion fails only on an empty field, which is passed over
    // without a message.
    if (!zahl)
        return;
    if (!OEPNVFrequenzen::mhzImBereich(EditMHz->text())) {
        EditMHz->setText(QStringLiteral("000"));
        EditMHz->selectAll();
        EditMHz->setFocus();
        MessageHook::show(11100, 1004, MbIconError);
        return;
    }
    // Fewer than four fraction digits count as incomplete: 5 is not extended to 5000 but replaced
    // by 0000.
    if (EditMHzFraktal->text().size() != 4) {
        EditMHzFraktal->setText(QStringLiteral("0000"));
        EditMHzFraktal->selectAll();
        EditMHzFraktal->setFocus();
        MessageHook::show(11101, 1004, MbIconError);
        return;
    }
    // Each half has passed on its own, so what is left is a pair that makes no valid frequency;
    // both fields start over.
    if (!gueltigeFrequenz()) {
        EditMHzFraktal->setText(QStringLiteral("0000"));
        EditMHz->setText(QStringLiteral("000"));
        EditMHzFraktal->selectAll();
        EditMHz->selectAll();
        EditMHz->setFocus();
        MessageHook::show(11102, 1004, MbIconError);
    }
}

void TFormOEPNVFrequenz::closeEvent(QCloseEvent* event)
{
    TimerValidierung->stop();
    TSmallDialog::closeEvent(event);
}

void TFormOEPNVFrequenz::hideEvent(QHideEvent* event)
{
    // No check runs once the dialog is gone, however it was closed.
    TimerValidierung->stop();
    TSmallDialog::hideEvent(event);
}
