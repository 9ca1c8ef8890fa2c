#pragma once
// What the settings dialogs share beyond the editor base: the dialogs' font, and their entry in
// the main window's window list, which each dialog shows itself while it is shown.

#include "dialogs/EditorForm.h"

#include <QRect>
#include <QString>
#include <QWidget>


class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The controls the settings dialogs are built of, each named for the tests and placed as its
// dialog's design has it.
namespace EinstellControls {

template <typename Control>
Control* make(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* control = new Control(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A check box or radio button on a line of a group box.
template <typename Button>
Button* option(QWidget* parent, const char* name, const QString& caption, int y, int width)
{
    return make<Button>(parent, name, caption, QRect(12, y, width, 17));
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y, int width);
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// A button that Enter does not press: the dialogs keep Enter for their fields.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// The same at the dialogs' usual button size.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y);

} // namespace EinstellControls

class TEinstellFenster : public TEditorForm {
    Q_OBJECT
public:
    // The key is the window's key in EditorOpeners.h, which names its window-list entry.
    TEinstellFenster(const QString& entryKey, QWidget* parent);

    // The window-list entry is visible (false without a main window).
    bool entryVisible() const;

protected:
    // Hides the window-list entry and refreshes the main window, unless the program ends.
    void FormHide() override;

    // Shows the window-list entry and refreshes the main window.
    void showEntry();

private:
    void setEntryVisible(bool visible);
};

// Text of an 8-bit setting: what the code page holds of the text.
QString AnsiText(const QString& text);
