/*
 * Connects a settings dialog with its entry in the main window's window list and builds the small
 * controls such dialogs consist of. Showing and hiding the entry go through one setter, which also
 * refreshes the main window's status. Without main window services the setter does nothing and the
 * entry counts as not visible.
 */
#include "files/EinstellFenster.h"

#include "common/AppGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/MainWindowServices.h"
#include "platform/CodePage1252.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

TEinstellFenster::TEinstellFenster(const QString& entryKey, QWidget* parent)
    : TEditorForm(entryKey, Announce::None)
{
    // The base gets no parent, so it is attached here. Passing the present flags keeps the dialog
    // a window of its own, as setParent without flags would reset them.
    if (parent)
        setParent(parent, windowFlags());
    DialogLook::apply(this, QStringLiteral("Tahoma"), 11);
}

bool TEinstellFenster::entryVisible() const
{
    const IMainWindowServices* services = mainWindowServices();
    return services && services->windowEntryVisible(entryKey());
}

void TEinstellFenster::setEntryVisible(bool visible)
{
    IMainWindowServices* services = mainWindowServices();
    if (!services)
        return;
    services->setWindowEntryVisible(entryKey(), visible);
    services->SetECStatus();
}

void TEinstellFenster::showEntry() { setEntryVisible(true); }

void TEinstellFenster::FormHide()
{
    if (!Ende)
        setEntryVisible(false);
}

// A character that code page 1252 lacks, such as a Greek letter, does not survive the round trip.
QString AnsiText(const QString& text) { return CodePage1252::toUnicode(CodePage1252::fromUnicode(text)); }

namespace EinstellControls {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y, int width)
{
    return option<QCheckBox>(parent, name, caption, y, width);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return make<QGroupBox>(parent, name, caption, geometry);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return editorButton(parent, name, caption, geometry);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    return button(parent, name, caption, QRect(x, y, 75, 25));
}

} // namespace EinstellControls
