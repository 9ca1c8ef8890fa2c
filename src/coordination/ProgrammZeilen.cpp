/*
 * Gives editor windows a common layout of twelve program fields in two rows of six and three
 * buttons. A derived form calls label, zeilenBauen and knoepfe from its constructor. Changes in a
 * field arrive at its ZeileGeaendert, from where it can call zeilenFreigeben to lock the controls
 * while an entry is in error.
 */
#include "coordination/ProgrammZeilen.h"

#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/FormTools.h"
#include "text/StringTools.h"
#include "widgets/UpDown.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The first control keeps the bare name and the others count from 2: "MemoPU", "MemoPU2", up to
// "MemoPU12".
QString zeilenName(const char* name, int n)
{
    const QString basis = QString::fromLatin1(name);
    return n == 0 ? basis : basis + QString::number(n + 1);
}

} // namespace

TProgrammZeilenForm::TProgrammZeilenForm(const QString& entryKey, int width)
    : TEditorForm(entryKey, Announce::Open)
    , m_breite(width)
{
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
}

QLabel* TProgrammZeilenForm::label(const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

void TProgrammZeilenForm::knoepfe(int y)
{
    // Placed from the right edge: a width of 560 puts the buttons at 314, 396 and 478.
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(m_breite - 246, y, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(m_breite - 164, y, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(m_breite - 82, y, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TProgrammZeilenForm::zeilenBauen(const char* rahmenName, const QRect& rahmen, double hoehenTeiler, int textId,
                                      const Namen& namen)
{
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QString::fromLatin1(rahmenName));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(rahmen);
    const int dx = rahmen.width() / 6;
    // The divisor sets the distance between the two rows: a frame 104 high with 2.6 gives 40.
    const int dy = int(rahmen.height() / hoehenTeiler);
    for (int n = 0; n < 12; ++n) {
        // For n = 7 the column is 1 and the row is 1, so program 8 stands second in the lower row.
        const int x = rahmen.x() + 10 + (n % 6) * dx;
        const int y = rahmen.y() + 8 + (n / 6) * dy;
        Zeile& z = Zeilen[size_t(n)];
        z.label = new QLabel(StringTools::substResourceString(textId, QStringLiteral("{1}"), QString::number(n + 1)), this);
        z.label->setObjectName(zeilenName(namen.label, n));
        z.label->setTextFormat(Qt::PlainText);
        z.label->setGeometry(x, y, dx - 8, 16);
        const QString memo = zeilenName(namen.memo, n), upDown = zeilenName(namen.upDown, n);
        z.feld = new TDigitField(this, memo.toLatin1().constData(), upDown.toLatin1().constData(),
                                 QRect(x, y + 18, 34, 21), 0, 999, 3, true);
        // Set before the signals are connected, so building the rows does not call ZeileGeaendert.
        z.feld->setValue(0);
        connect(z.feld, &TDigitField::changed, this, [this] { ZeileGeaendert(); });
        // The arrows of a field in error leave it with a valid number: the others follow.
        connect(z.feld->upDown(), &TUpDown::changing, this, [this] { ZeileGeaendert(); });
        onEnter(z.feld->memo(), [this] { SelectAllMemos(this); });
    }
}

void TProgrammZeilenForm::zeilenFreigeben(bool an)
{
    // Changes can arrive before the form is ready, when the buttons may not exist yet.
    if (!InitFertig)
        return;
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    QWidget* fokus = focusWidget();
    for (const Zeile& z : Zeilen) {
        // In case of an error only the arrows of the field with the focus stay usable, as they can
        // bring it back to a valid number. The other arrows and all three buttons wait until the
        // entry is corrected.
        const bool eigen = fokus == z.feld->memo() || fokus == z.feld->upDown();
        z.feld->upDown()->setEnabled(an && (!fehler || eigen));
    }
}
