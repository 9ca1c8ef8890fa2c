/*
 * Edits two flags per program, AD.ProgTast and AD.ProgEing, with the check boxes themselves as the
 * working copy. Showing the form loads the boxes from AD, clearing changes the boxes alone, and OK
 * checks them and writes them back. Cancelling therefore needs no undo, because nothing reaches AD
 * before OK.
 */
#include "functions/ErwProgFrei.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "model/GeneralData.h"
#include "common/InputChecks.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QGroupBox>

#include <algorithm>
#include <QPushButton>

TFormErwProgFrei* FormErwProgFrei = nullptr;

TFormErwProgFrei::TFormErwProgFrei() : TEditorForm(EditorOpeners::FErwProgFrei, Announce::Open)
{
    setWindowTitle(QStringLiteral("Erweiterte Programmfreigabe"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    // The boxes keep their design width unless a check box text needs more.
    int innen = 184;
    // The temporary box is a child of the dialog so that it is measured in the dialog's font,
    // which is why the look is applied first.
    for (const char* text : {"Programmwahl Manuell", "Programmwahl DCF Uhr / Extern"})
        innen = std::max(innen, QCheckBox(QString::fromUtf8(text), this).sizeHint().width());
    const int breite = innen + 16;
    // Four columns with a gap of 6 and a left margin of 8: with innen 184 a box is 200 wide, the
    // last one ends at 826 and the client width is 830.
    const int client = 8 + 4 * (breite + 6) - 2;
    setClientSize(client, 290);
    for (int p = 0; p < 12; ++p) {
        const QString n = QString::number(p + 1);
        auto* box = new QGroupBox(QStringLiteral("Programm ") + n, this);
        box->setObjectName(QStringLiteral("GroupBox") + n);
        // Fills row by row, four to a row: p = 5 (program 6) lands in the second column of the
        // second row.
        box->setGeometry(8 + (p % 4) * (breite + 6), 8 + (p / 4) * 84, breite, 78);
        PCheckBoxTast[p] = new QCheckBox(QStringLiteral("Programmwahl Manuell"), box);
        PCheckBoxTast[p]->setObjectName(QStringLiteral("CheckBoxT") + n);
        PCheckBoxTast[p]->setGeometry(10, 22, innen, 20);
        PCheckBoxEin[p] = new QCheckBox(QStringLiteral("Programmwahl DCF Uhr / Extern"), box);
        PCheckBoxEin[p]->setObjectName(QStringLiteral("CheckBoxE") + n);
        PCheckBoxEin[p]->setGeometry(10, 48, innen, 20);
    }
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(client - 242, 258, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(client - 162, 258, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(client - 82, 258, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

void TFormErwProgFrei::FormShow()
{
    for (int p = 0; p < 12; ++p) {
        // Programs that are not released keep showing their flags but cannot be changed by hand.
        const bool da = AD.ProgDa[p] != 0;
        PCheckBoxTast[p]->setChecked(AD.ProgTast[p] != 0);
        PCheckBoxEin[p]->setChecked(AD.ProgEing[p] != 0);
        PCheckBoxTast[p]->setEnabled(da);
        PCheckBoxEin[p]->setEnabled(da);
    }
    (PCheckBoxTast[0]->isEnabled() ? static_cast<QWidget*>(PCheckBoxTast[0]) : ButtonOk)->setFocus();
    SimTABST();
}

void TFormErwProgFrei::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Clearing means ticking everything, disabled boxes included, so a following OK also sets both
    // flags of programs that are not released.
    for (int p = 0; p < 12; ++p) {
        PCheckBoxTast[p]->setChecked(true);
        PCheckBoxEin[p]->setChecked(true);
    }
}

void TFormErwProgFrei::ButtonOkClick()
{
    // Only boxes of released programs count; the others still show their stored flags.
    int tast = 0;
    int ein = 0;
    for (int p = 0; p < 12; ++p) {
        // isEnabledTo(this) looks at the box relative to the dialog, so the count stays right even
        // if the dialog itself is disabled at that moment.
        tast += PCheckBoxTast[p]->isEnabledTo(this) && PCheckBoxTast[p]->isChecked() ? 1 : 0;
        ein += PCheckBoxEin[p]->isEnabledTo(this) && PCheckBoxEin[p]->isChecked() ? 1 : 0;
    }
    QString T;
    if (tast == 0)
        T += LoadStr(3700);
    if (ein == 0)
        T += LoadStr(3701);
    // Both complaints can be collected, so the user sees them in a single message.
    if (!T.isEmpty()) {
        MessageHook::show(T, LoadStr(1004), MbOk | MbIconError);
        return;
    }
    // Writing starts after both checks have passed, so a refused OK leaves AD untouched.
    for (int p = 0; p < 12; ++p) {
        AD.ProgTast[p] = PCheckBoxTast[p]->isChecked() ? 1 : 0;
        AD.ProgEing[p] = PCheckBoxEin[p]->isChecked() ? 1 : 0;
    }
    closeByButton();
}

void TFormErwProgFrei::ButtonAbbruchClick() { closeByButton(); }
