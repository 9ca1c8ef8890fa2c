/*
 * Edits a switch and a number of minutes for each of twelve programs and stores them in PD.
 * FormShow loads the rows, toggling a box runs Aktiviert for its row, and a change of minutes runs
 * Freigaben, which locks the buttons and the other rows' arrows while an entry is invalid. PD is
 * written only in ButtonOkClick; cancelling just closes. Setting a check box in code can also fire
 * Aktiviert, which overwrites the minutes, so code that sets both must set the box first.
 */
#include "coordination/Zwang.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "functions/FunktionsWidgets.h"
#include "dialogs/FormTools.h"
#include "model/ControllerTypes.h"
#include "model/SignalPrograms.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormZwang* FormZwang = nullptr;

namespace {

constexpr int kZwangVorgabe = 5;

// The stem LabelP gives LabelPV for row 0 and LabelP2 for row 1.
QByteArray zwangName(const char* stamm, int i)
{
    // The designed row keeps its design names; the copies are numbered by program.
    return i == 0 ? QByteArray(stamm) + 'V' : QByteArray(stamm) + QByteArray::number(i + 1);
}

} // namespace

TFormZwang::TFormZwang() : TEditorForm(EditorOpeners::FZwang)
{
    setObjectName(QStringLiteral("FormZwang"));
    setWindowTitle(QStringLiteral("Zwangsumlauf"));
    const TDisplayScaling scaling(this);
    const double f = scaling.displaySkalierungsFaktor;
    setClientSize(int(640 * f), int(290 * f));
    for (int spalte = 0; spalte < 2; ++spalte)
        FunktionsWidgets::label(this, spalte ? "LabelProgramm2" : "LabelProgramm1", QStringLiteral("Programm"), int((12 + spalte * 320) * f),
                   int(10 * f));
    // Six rows to a column: at a factor of 1, i = 7 lands in column 1, row 1, so dx = 320, dy = 32
    // and y = 68.
    for (int i = 0; i < 12; ++i) {
        const int dx = int((i / 6) * 320 * f);
        const int dy = int((i % 6) * 32 * f);
        const int y = int(36 * f) + dy;
        LabelP[i] = FunktionsWidgets::label(this, zwangName("LabelP", i).constData(), QString::number(i + 1), int(24 * f) + dx, y + 3);
        CheckBoxA[i] = new QCheckBox(QStringLiteral("Aktiviert"), this);
        CheckBoxA[i]->setObjectName(QString::fromLatin1(zwangName("CheckBoxA", i)));
        CheckBoxA[i]->setGeometry(int(60 * f) + dx, y, int(90 * f), int(22 * f));
        LabelA[i] = FunktionsWidgets::label(this, zwangName("LabelA", i).constData(), QStringLiteral("alle"), int(156 * f) + dx, y + 3);
        Minuten[i] = new TDigitField(this, zwangName("MemoM", i).constData(), zwangName("UpDownM", i).constData(),
                                     QRect(int(190 * f) + dx, y, int(28 * f), int(22 * f)), 0, 99, 2);
        // defaultTextOption returns a copy, so the changed option has to be set again to take
        // effect.
        QTextOption option = Minuten[i]->memo()->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        Minuten[i]->memo()->document()->setDefaultTextOption(option);
        LabelM[i] = FunktionsWidgets::label(this, zwangName("LabelM", i).constData(), QStringLiteral("Minuten"), int(240 * f) + dx, y + 3);
        connect(CheckBoxA[i], &QCheckBox::toggled, this, [this, i](bool an) { Aktiviert(i, an); });
        connect(Minuten[i], &TDigitField::changed, this, [this] { Freigaben(); });
        connect(Minuten[i]->upDown(), &TUpDown::clicked, this, [this] { Freigaben(); });
        onEnter(Minuten[i]->memo(), [this] { SelectAllMemos(this); });
    }
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(int(390 * f), int(255 * f), int(75 * f), int(25 * f)));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"),
                                 QRect(int(472 * f), int(255 * f), int(75 * f), int(25 * f)));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(int(554 * f), int(255 * f), int(75 * f), int(25 * f)));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

// Switching on offers 5 minutes, switching off shows 0. The arrows' lower limit changes before the
// value: 1 keeps them from stepping an active row down to 0, while 0 fits the value of an inactive
// one.
void TFormZwang::Aktiviert(int i, bool an)
{
    Minuten[i]->memo()->setEnabled(an);
    Minuten[i]->upDown()->setEnabled(an);
    Minuten[i]->upDown()->setMin(an ? 1 : 0);
    Minuten[i]->setValue(an ? kZwangVorgabe : 0);
}

void TFormZwang::FormShow()
{
    const int pMax = GetProgTypLimit();
    for (int i = 0; i < 12; ++i) {
        CheckBoxA[i]->setChecked(PD[i].zwangallrot != 0);
        // Must follow setChecked: a changed box has just run Aktiviert, which put 5 or 0 here. A
        // stored 12 would otherwise show as 5.
        Minuten[i]->setValue(PD[i].zwangmin);
        // The check box's own action sets the minimum only when its state changed.
        Minuten[i]->upDown()->setMin(PD[i].zwangallrot ? 1 : 0);
        // Comes last for the row, because Aktiviert may just have enabled the minutes of a row
        // beyond the type.
        const bool frei = i < pMax;
        for (QWidget* w : std::initializer_list<QWidget*>{LabelP[i], CheckBoxA[i], LabelA[i], Minuten[i]->memo(),
                                                           Minuten[i]->upDown(), LabelM[i]})
            w->setEnabled(frei);
    }
    Freigaben();
    CheckBoxA[0]->setFocus();
}

void TFormZwang::Freigaben()
{
    if (!InitWar)
        return;
    const bool fehler = EinErr();
    QWidget* fokus = QApplication::focusWidget();
    for (int i = 0; i < 12; ++i) {
        // The row being edited keeps its arrows during an error, so they can be used to correct
        // it.
        const bool eigenes = fokus == Minuten[i]->memo() || fokus == Minuten[i]->upDown();
        // An arrow pair whose minutes field is disabled (a row beyond the type, a forced cycle
        // switched off) stays disabled.
        const bool frei = Minuten[i]->memo()->isEnabledTo(this);
        // isEnabledTo looks at the field's state only up to this window, so the window itself
        // being disabled does not count as a switched-off row.
        Minuten[i]->upDown()->setEnabled(frei && (!fehler || eigenes));
    }
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
}

void TFormZwang::ButtonOkClick()
{
    if (EinErr())
        return;
    for (int p = 0; p < 12; ++p) {
        PD[p].zwangallrot = CheckBoxA[p]->isChecked() ? 1 : 0;
        PD[p].zwangmin = Minuten[p]->value();
    }
    closeByButton();
}

void TFormZwang::ButtonAbbruchClick() { closeByButton(); }

void TFormZwang::ButtonClearClick()
{
    if (MessageHook::show(9100, 1005, MbYesNo | MbIconInformation | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    for (int i = 0; i < 12; ++i) {
        // For a box already ticked toggled does not fire, so the lines after it set minutes, state
        // and limit themselves. PD stays unchanged until Ok.
        CheckBoxA[i]->setChecked(true);
        Minuten[i]->setValue(kZwangVorgabe);
        Minuten[i]->memo()->setEnabled(true);
        Minuten[i]->upDown()->setEnabled(true);
        Minuten[i]->upDown()->setMin(1);
    }
    Freigaben();
}
