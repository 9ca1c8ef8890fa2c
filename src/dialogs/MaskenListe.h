#pragma once
// The controls of the lists of masks the user should still look at: a group box holding the
// list, the button that opens the selected entry's editor and "Ignorieren" beside it, and the
// 100 ms timer that sees when an editor opened from the list is closed again. The dialog gets
// its fixed size. The opening button is the default: Return on the list opens the entry, and
// the button Return presses is marked apart from the focused one.

#include <QString>

class QDialog;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTimer;

struct TMaskenListe {
    QGroupBox* GroupBox = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonOeffnen = nullptr;
    QPushButton* ButtonIgnorieren = nullptr;
    QTimer* Timer = nullptr;
};

TMaskenListe baueMaskenListe(QDialog& dialog, const QString& titel, const char* oeffnenName, const QString& oeffnenText);
