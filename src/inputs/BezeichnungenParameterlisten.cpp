/*
 * Edits the names of the parameter lists in two columns of line edits. FormShow loads the stored
 * names into the edits, and the two closing buttons only set a flag and ask the form to close. The
 * saving is done in FormCloseQuery, so the OK button and a "yes" to its question take the same
 * path. Without a database the edits open empty and nothing is stored.
 */
#include "inputs/BezeichnungenParameterlisten.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/DisplayScaling.h"
#include "widgets/SelectOnEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TFormBezeichnungenParameterlisten* FormBezeichnungenParameterlisten = nullptr;

TFormBezeichnungenParameterlisten::TFormBezeichnungenParameterlisten()
    : TEditorForm(EditorOpeners::FParameterlistenBezeichnungen, Announce::Open)
{
    setWindowTitle(QStringLiteral("Bezeichnungen Parameterlisten"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(476, 549);
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 12; ++r) {
            // The number runs down the left column first. For c = 1 and r = 2 it is 15, and at a
            // scale factor of 1 the offsets are 240 and 84, which puts the label at (256, 92).
            const int n = r + 12 * c + 1;
            const int dx = int(240 * c * f);
            const int dy = int(42 * r * f);
            auto* label = new QLabel(StringTools::substResourceString(9401, QStringLiteral("{1}"), QString::number(n)),
                                     this);
            label->setObjectName(QStringLiteral("LabelParam%1").arg(n));
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(16 + dx, 8 + dy, 200, 16);
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("EditParam%1").arg(n));
            edit->setMaxLength(24);
            selectOnEntry(edit);
            edit->setGeometry(16 + dx, 24 + dy, 200, 21);
            // The position in this vector is the list number minus one; loading and saving both
            // rely on that order.
            m_EditVector.push_back(edit);
        }
    }
    // Lists 1..12 stand in the left column, 13..24 in the right one; made in that order.
    BitBtnLoeschen = editorButton(this, "BitBtnLoeschen", QStringLiteral("Löschen"), QRect(232, 516, 75, 25));
    BtnAbbruch = editorButton(this, "BtnAbbruch", QStringLiteral("Abbrechen"), QRect(312, 516, 75, 25));
    BtnOk = editorButton(this, "BtnOk", QStringLiteral("Ok"), QRect(392, 516, 75, 25));
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { BtnAbbruchClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    routeKeys();
}

bool TFormBezeichnungenParameterlisten::GetDatenVorhanden()
{
    // While the window is hidden the edits may still hold texts from an earlier showing that were
    // never saved, so they count only while it is visible.
    if (isVisible())
        return std::any_of(m_EditVector.begin(), m_EditVector.end(),
                           [](const QLineEdit* edit) { return !edit->text().isEmpty(); });
    return NamenGespeichert();
}

bool TFormBezeichnungenParameterlisten::NamenGespeichert()
{
    // Without a database the vector stays empty, and the search over it then yields false.
    SaveStringVector namen;
    if (Database* db = hostDatabase())
        db->LoadData(&namen);
    return std::any_of(namen.begin(), namen.end(), [](const QString& name) { return !name.isEmpty(); });
}

void TFormBezeichnungenParameterlisten::FormShow()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    SaveStringVector namen;
    if (Database* db = hostDatabase())
        db->LoadData(&namen);
    // Edits beyond the stored names are emptied explicitly, otherwise they would keep the text of
    // the previous showing.
    for (size_t i = 0; i < m_EditVector.size(); ++i)
        m_EditVector[i]->setText(i < namen.size() ? namen[i] : QString());
    m_EditVector.front()->setFocus();
    // The form object is used again for the next showing. A bOkPressed left over from the last one
    // would make the next close save without asking.
    bOkPressed = false;
    bCancelPressed = false;
}

void TFormBezeichnungenParameterlisten::FormHide()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}

void TFormBezeichnungenParameterlisten::BtnOkClick()
{
    bOkPressed = true;
    closeForm();
}

void TFormBezeichnungenParameterlisten::BtnAbbruchClick()
{
    // Marks the close as decided, so FormCloseQuery neither asks nor saves.
    bCancelPressed = true;
    closeForm();
}

void TFormBezeichnungenParameterlisten::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    // Names as the window showed them leave nothing to take over.
    if (!bOkPressed && !bCancelPressed && WerteGeaendert()) {
        // "Ja" continues as if OK had been pressed, "Nein" falls through to the return below
        // without saving, and "Bleiben" keeps the window open.
        switch (FrageUebernehmen(9400)) {
        case Uebernahme::Ja: bOkPressed = true; break;
        case Uebernahme::Nein: break;
        case Uebernahme::Bleiben: CanClose = false; return;
        }
    }
    if (!bOkPressed)
        return;
    // Empty names are stored too, so that each name keeps the position of its list.
    SaveStringVector namen;
    for (const QLineEdit* edit : m_EditVector)
        namen.push_back(edit->text());
    if (Database* db = hostDatabase())
        db->SaveData(&namen);
}

void TFormBezeichnungenParameterlisten::BitBtnLoeschenClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Only the edits are emptied here; the stored names change when the form is closed with
    // saving.
    for (QLineEdit* edit : m_EditVector)
        edit->clear();
}
