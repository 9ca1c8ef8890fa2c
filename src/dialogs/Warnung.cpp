/*
 * Builds two columns of labels once and turns whatever texts they hold into a layout at each
 * showing. Callers empty the texts, set them by line index and then run the window modally; its
 * show event makes the filled labels visible, derives the height from the last line in use and
 * moves the buttons below it. The buttons, the J and N keys and the close box all end in done(),
 * each answer with its own result.
 */
#include "Warnung.h"

#include "DialogLook.h"
#include "widgets/DisplayScaling.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TFormWarnung* FormWarnung = nullptr;

namespace {

QLabel* copyOf(const QLabel* design, int line, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(design->objectName() + QString::number(line));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(design->alignment());
    l->setFont(design->font());
    l->setGeometry(design->x(), design->y() + line * design->height(), design->width(),
                   design->height());
    l->hide();
    return l;
}

} // namespace

TFormWarnung::TFormWarnung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWarnung"));
    setWindowTitle(QStringLiteral("Warnung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(s(33)));
    // The pixmap is stretched to the label, since a style may deliver the icon smaller than asked
    // for.
    Image1->setScaledContents(true);
    Image1->setGeometry(s(16), s(16), s(33), s(33));

    LabelLinks = new QLabel(this);
    LabelLinks->setObjectName(QStringLiteral("LabelLinks"));
    LabelLinks->setTextFormat(Qt::PlainText);
    LabelLinks->setGeometry(s(64), s(16), s(280), s(13));
    LabelRechts = new QLabel(this);
    LabelRechts->setObjectName(QStringLiteral("LabelRechts"));
    LabelRechts->setTextFormat(Qt::PlainText);
    LabelRechts->setGeometry(s(352), s(16), s(280), s(13));

    LabLinks[0] = LabelLinks;
    LabRechts[0] = LabelRechts;
    // Starts at 1 because slot 0 holds the two design labels themselves.
    for (int line = 1; line < cLines; ++line) {
        LabLinks[line] = copyOf(LabelLinks, line, this);
        LabRechts[line] = copyOf(LabelRechts, line, this);
    }

    ButtonJa = new QPushButton(QStringLiteral("Ja"), this);
    ButtonJa->setObjectName(QStringLiteral("ButtonJa"));
    // The top of 0 is provisional, as is the window height below: FormShow sets both once the
    // number of lines is known.
    ButtonJa->setGeometry(s(232), 0, s(75), s(25));
    ButtonNein = new QPushButton(QStringLiteral("Nein"), this);
    ButtonNein->setObjectName(QStringLiteral("ButtonNein"));
    ButtonNein->setGeometry(s(328), 0, s(75), s(25));
    for (QPushButton* b : {ButtonJa, ButtonNein})
        b->setAutoDefault(true);
    connect(ButtonJa, &QPushButton::clicked, this, [this] { ButtonJaClick(); });
    connect(ButtonNein, &QPushButton::clicked, this, [this] { ButtonNeinClick(); });

    setFixedSize(s(638), s(57));
}

void TFormWarnung::AlleWeg()
{
    for (int line = 0; line < cLines; ++line) {
        LabLinks[line]->clear();
        LabRechts[line]->clear();
    }
}

void TFormWarnung::SetLabLinks(const QString& text, int line)
{
    // A line outside 0 to 24 is dropped silently.
    if (line >= 0 && line < cLines)
        LabLinks[line]->setText(text);
}

void TFormWarnung::SetLabRechts(const QString& text, int line)
{
    if (line >= 0 && line < cLines)
        LabRechts[line]->setText(text);
}

int TFormWarnung::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormWarnung::ShowLabels()
{
    ZCount = 0;
    for (int line = 0; line < cLines; ++line) {
        const bool left = !LabLinks[line]->text().isEmpty();
        const bool right = !LabRechts[line]->text().isEmpty();
        LabLinks[line]->setVisible(left);
        LabRechts[line]->setVisible(right);
        if (left || right)
            ZCount = line + 1;
    }
}

void TFormWarnung::FormShow()
{
    ShowLabels();
    const int space = int(8.0f * TDisplayScaling(static_cast<QWidget*>(this)).displaySkalierungsFaktor);
    // From the top: the margin above the first label, the lines, a gap, the buttons, a gap.
    // Unscaled with three lines this is 25 + 16 + 16 + 39 = 96; the buttons then start at 96 - 33
    // = 63, 8 below the last line's end at 55.
    const int clientHeight = ButtonJa->height() + LabelLinks->y() + 2 * space + ZCount * LabelLinks->height();
    setFixedSize(width(), clientHeight);
    const int top = clientHeight - (ButtonJa->height() + space);
    ButtonJa->move(ButtonJa->x(), top);
    ButtonNein->move(ButtonNein->x(), top);
    ButtonJa->setFocus(Qt::OtherFocusReason);
}

void TFormWarnung::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The window is used again and again, so the answer of the previous showing is cleared.
    setResult(0);
    FormShow();
    // Comes after FormShow, which has just changed the height.
    centreOverMainWindow(this);
}

void TFormWarnung::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Goes through the button's click, so key and mouse take the same path.
    case Qt::Key_J:
        ButtonJa->click();
        return;
    case Qt::Key_N:
        ButtonNein->click();
        return;
    case Qt::Key_Escape:
        // There is no cancel button: Escape does nothing, only the close box answers 2.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// QDialog sends the closing of a visible dialog here; without this override the answer would be
// QDialog's own 0 instead of 2.
void TFormWarnung::reject()
{
    done(2);
}
