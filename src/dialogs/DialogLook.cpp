/*
 * Gives dialogs a common palette, font and scale through free functions that keep no state. Font
 * size and positions go through the same scaled, so text and layout grow together on a finer
 * display.
 */
#include "DialogLook.h"

#include "widgets/DisplayScaling.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QWidget>

#include <cmath>

namespace DialogLook {

void apply(QWidget* window, const QString& fontFamily, int fontPixels)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, cream);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    QFont font(fontFamily);
    font.setPixelSize(scaled(window, fontPixels));
    window->setFont(font);
}

int scaled(const QWidget* window, int designValue)
{
    const int ppi = TDisplayScaling::windowPpi(window);
    // 11 design pixels at 120 per inch are 13.75 and become 14; 25 at 144 are 37.5 and become 38,
    // as lround takes halves away from zero.
    return int(std::lround(double(designValue) * ppi / 96.0));
}

Qt::WindowFlags fixedDialogFlags()
{
    // CustomizeWindowHint switches off the default title bar buttons, so the wanted ones have to
    // be named.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void yellowList(QWidget* list)
{
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    list->setPalette(pal);
}

namespace {

class MaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void maskCode(QLineEdit* field)
{
    auto* style = new MaskStyle;
    // setStyle does not take ownership; the field as parent deletes the style.
    style->setParent(field);
    field->setStyle(style);
    field->setEchoMode(QLineEdit::Password);
}

} // namespace DialogLook
