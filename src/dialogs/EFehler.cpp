/*
 * Shows a message of up to four lines with an optional picture and up to three buttons, and ends
 * with the number of the pressed button. Texts, captions and Typ are read in FormShow, so they
 * have to be set before ShowModal. FormShow also fits the window to the text and spreads the
 * visible buttons. Taste holds the answer, and each way of closing passes through FormCloseQuery,
 * which refuses while Taste is not 1 to 3.
 */
#include "EFehler.h"

#include "DialogLook.h"
#include "widgets/DisplayScaling.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TFormFehler* FormFehler = nullptr;

namespace {

// The image starts hidden, as FormShow decides by Typ which one appears. The parent owns the
// label.
QLabel* makeImage(QWidget* parent, const char* name, QStyle::StandardPixmap which, QSize size)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setPixmap(QApplication::style()->standardIcon(which).pixmap(size));
    image->setScaledContents(true);
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->hide();
    return image;
}

// An auto-sizing label measures a blank when it has no text.
int textWidth(const QLabel* label)
{
    const QString t = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    return label->fontMetrics().horizontalAdvance(t);
}

} // namespace

TFormFehler::TFormFehler(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFehler"));
    // No border icons: the window can be left only by its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    ImageInfo = makeImage(this, "ImageInfo", QStyle::SP_MessageBoxInformation, {s(46), s(42)});
    ImageInfo->setGeometry(s(16), s(10), s(46), s(42));
    ImageError = makeImage(this, "ImageError", QStyle::SP_MessageBoxCritical, {s(40), s(36)});
    ImageError->setGeometry(s(16), s(10), s(40), s(36));

    // The addresses of the members let one loop both create the labels and fill the fields.
    QLabel** labels[4] = {&Label1, &Label2, &Label3, &Label4};
    const int tops[4] = {7, 23, 39, 55};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setTextFormat(Qt::PlainText);
        l->move(s(67), s(tops[i]));
        *labels[i] = l;
    }

    QPushButton** buttons[3] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        // All three buttons start at the same place; FormShow gives each visible one its own x and
        // keeps this y.
        b->setGeometry(s(16), s(73), s(80), s(25));
        b->setAutoDefault(true);
        *buttons[i] = b;
    }
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    setFixedSize(s(304), s(106));
}

int TFormFehler::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormFehler::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system must keep its state; running FormShow again would reset
    // Taste and the layout.
    if (event->spontaneous())
        return;
    // Centring comes second because FormShow changes the width.
    FormShow();
    centreOverMainWindow(this);
}

void TFormFehler::FormShow()
{
    // Clears the answer of the run before; with the old number left in place, Escape would close
    // the window at once with that answer.
    Taste = 0;
    setResult(0);
    // A Typ other than 1 or 2 shows no picture.
    ImageInfo->setVisible(Typ == 1);
    ImageError->setVisible(Typ == 2);

    QLabel* labels[4] = {Label1, Label2, Label3, Label4};
    // An empty line is not written below, so without this the text of an earlier message would
    // remain.
    for (QLabel* l : labels)
        l->clear();
    setWindowTitle(Ueberschrift);

    QPushButton* buttons[3] = {Button1, Button2, Button3};
    const QString captions[3] = {Button1Caption, Button2Caption, Button3Caption};
    QList<QPushButton*> shown;
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setText(captions[i]);
        // An empty caption means that the button is not offered. The others close up but keep
        // their numbers: with captions 1 and 3 alone, the second visible button still answers 3.
        buttons[i]->setVisible(!captions[i].isEmpty());
        if (!captions[i].isEmpty())
            shown << buttons[i];
    }
    // At least 1, because n divides the width below even when no caption is set.
    const int n = shown.isEmpty() ? 1 : int(shown.size());

    const QString lines[4] = {Zeile1, Zeile2, Zeile3, Zeile4};
    for (int i = 0; i < 4; ++i) {
        if (!lines[i].isEmpty())
            labels[i]->setText(lines[i]);
        // The labels are sized to their text here, since the window width is worked out from their
        // right edges.
        labels[i]->resize(textWidth(labels[i]), labels[i]->fontMetrics().height());
    }

    const int margin = int(8.0f * TDisplayScaling(static_cast<QWidget*>(this)).displaySkalierungsFaktor);
    // The window is wide enough for the longest line where it stands, so no line is cut.
    int width = 0;
    for (QLabel* l : labels)
        width = std::max(width, l->x() + l->width() + margin);
    // Room for the buttons if the lines are short. With a margin of 8, buttons 80 wide and n 2
    // this is 2 * (16 + 80) + 16 = 208.
    const int minimum = n * (2 * margin + Button1->width()) + 2 * margin;
    width = std::max(width, minimum);
    setFixedSize(width, height());

    // Each button is centred in an equal cell. For width 208, margin 8 and two buttons of 80, the
    // cell is 96 and the offset 8, so they stand at 16 and 112.
    const int cell = (width - 2 * margin) / n;
    const int offset = (cell - Button1->width()) / 2;
    for (int k = 0; k < shown.size(); ++k)
        shown[k]->move(k * cell + offset + margin, shown[k]->y());
    if (!Button1->isHidden())
        Button1->setFocus(Qt::OtherFocusReason);
}

void TFormFehler::press(int button)
{
    // Taste must be set before the query, which judges by it alone.
    Taste = button;
    if (FormCloseQuery())
        done(Taste);
}

bool TFormFehler::FormCloseQuery()
{
    if (Taste < 1 || Taste > 3)
        return false;
    setResult(Taste);
    return true;
}

void TFormFehler::closeEvent(QCloseEvent* event)
{
    // Without a pressed button the close request is dropped and the window stays open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    done(Taste);
}

void TFormFehler::reject()
{
    // Escape and the window manager's close come here; only a pressed button may close.
    if (FormCloseQuery())
        done(Taste);
}

void TFormFehler::FormKeyDown(int& key)
{
    HelpGrund(key);
}

void TFormFehler::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // The key is passed by reference, and a 0 coming back marks it as used up. Other keys go on to
    // QDialog, where Escape leads to reject.
    FormKeyDown(key);
    if (key == 0) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
