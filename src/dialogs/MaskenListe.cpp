/*
 * Builds the fixed controls of a list dialog (a group box with the list, an open button, an ignore
 * button and a timer) and hands them back as pointers, leaving it to the caller to fill the list,
 * connect the signals and start the timer.
 */
#include "dialogs/MaskenListe.h"

#include "dialogs/DialogLook.h"
#include "widgets/FocusFrame.h"

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

TMaskenListe baueMaskenListe(QDialog& dialog, const QString& titel, const char* oeffnenName, const QString& oeffnenText)
{
    DialogLook::apply(&dialog, QStringLiteral("MS Sans Serif"), 11);
    auto s = [&dialog](int v) { return DialogLook::scaled(&dialog, v); };
    // Qt parents own all the controls, so these pointers hold only while the dialog lives.
    TMaskenListe l;
    l.GroupBox = new QGroupBox(titel, &dialog);
    l.GroupBox->setObjectName(QStringLiteral("GroupBox"));
    l.GroupBox->setGeometry(s(8), s(4), s(396), s(156));

    l.ListBox = new QListWidget(l.GroupBox);
    l.ListBox->setObjectName(QStringLiteral("ListBox"));
    l.ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    l.ListBox->setGeometry(s(10), s(18), s(270), s(128));

    l.ButtonOeffnen = new QPushButton(oeffnenText, l.GroupBox);
    // The name is copied into the object, so the caller's text need only last for this call.
    l.ButtonOeffnen->setObjectName(QLatin1String(oeffnenName));
    l.ButtonOeffnen->setGeometry(s(290), s(18), s(96), s(25));
    l.ButtonIgnorieren = new QPushButton(QStringLiteral("Ignorieren"), l.GroupBox);
    l.ButtonIgnorieren->setObjectName(QStringLiteral("ButtonIgnorieren"));
    l.ButtonIgnorieren->setGeometry(s(290), s(50), s(96), s(25));

    // Return on the list opens the entry's editor: it does not drop the entry. On a button
    // Return presses that button, the one the user went to.
    l.ButtonOeffnen->setDefault(true);
    FocusFrame::markDefaultApart(l.ButtonOeffnen);
    FocusFrame::markDefaultApart(l.ButtonIgnorieren);

    // Set to 100 ms but not started here.
    l.Timer = new QTimer(&dialog);
    l.Timer->setObjectName(QStringLiteral("TimerBearbeiten"));
    l.Timer->setInterval(100);

    // The group box's far edges plus a margin of 8: 8 + 396 + 8 = 412 wide, 4 + 156 + 8 = 168
    // high. No layout adjusts the controls, so a changed group box needs new numbers here.
    dialog.setFixedSize(s(412), s(168));
    return l;
}
