/*
 * Builds a window with one check box per signal group and moves the states between the boxes and
 * the data of the derived class. FormShow reads them through schalter, and only "OK" writes them
 * back through setzeSchalter, so everything before that changes nothing but the boxes. Drucken
 * asks schalter too and so prints the stored states, not the ticks on the screen.
 */
#include "groups/GruppenSchalter.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kSchalterBreite = 530;
constexpr int kSchalterHoehe = 290;
const QRect kSchalterRahmen(8, 8, 514, 240);

} // namespace

// Lays the boxes out column by column, eight to each. The column step is int(514 / 3.02) = 170 px
// and the row step 240 / rowDivisor. With divisor 9 and firstRowY 14 the rows are 26 px apart, and
// group 10 (i = 9, column 1, row 1) lands at x 20 + 170 = 190 and y 22 + 26 = 48.
TGruppenSchalterForm::TGruppenSchalterForm(const QString& entryKey, const QString& caption, const Texte& texte,
                                           int rowDivisor, int firstRowY)
    : TEditorForm(entryKey), m_texte(texte)
{
    setWindowTitle(caption);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(kSchalterBreite, kSchalterHoehe);

    BevelGruppen = new QFrame(this);
    BevelGruppen->setFrameShape(QFrame::Box);
    BevelGruppen->setFrameShadow(QFrame::Sunken);
    BevelGruppen->setGeometry(kSchalterRahmen);

    // The designed pair sits at the first place; the others follow it on the frame's grid.
    const QRect box(kSchalterRahmen.left() + 12, kSchalterRahmen.top() + firstRowY, 92, 17);
    // QRect::right() is the last pixel inside, so the name starts at 111 + 2 = 113, one pixel
    // clear of the box.
    const QRect label(box.right() + 2, box.top() + 1, 74, 17);
    const int spalte = int(kSchalterRahmen.width() / 3.02);
    const int zeile = kSchalterRahmen.height() / rowDivisor;
    const QString prefix = LoadStr(texte.checkBox);
    for (int i = 0; i < kGruppen; ++i) {
        const QPoint schritt((i / 8) * spalte, (i % 8) * zeile);
        auto* c = new QCheckBox(prefix + QString::number(i + 1), this);
        c->setObjectName(i == 0 ? QStringLiteral("CheckBoxG") : QStringLiteral("CheckBoxG%1").arg(i + 1));
        c->setGeometry(box.translated(schritt));
        auto* l = new QLabel(this);
        l->setObjectName(i == 0 ? QStringLiteral("LabelGrpBez") : QStringLiteral("LabelGrpBez%1").arg(i + 1));
        l->setTextFormat(Qt::PlainText);
        // The last column's names end inside the frame.
        QRect platz = label.translated(schritt);
        // In the third column a name would run from 453 to 526, past the frame's last pixel at
        // 521; it is cut to end at 519.
        platz.setRight(std::min(platz.right(), kSchalterRahmen.right() - 2));
        l->setGeometry(platz);
        PCheckBoxG[i] = c;
        PLabelGrpBez[i] = l;
    }
    // Tab then walks the groups by number, down each column.
    for (int i = 1; i < kGruppen; ++i)
        setTabOrder(PCheckBoxG[i - 1], PCheckBoxG[i]);

    const int y = kSchalterHoehe - 33;
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(288, y, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(368, y, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("OK"), QRect(448, y, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

// Reloading at every showing drops ticks left over from an earlier cancel. A derived FormShow has
// to call this one to get the boxes filled.
void TGruppenSchalterForm::FormShow()
{
    OkAb = false;
    for (int i = 0; i < kGruppen; ++i) {
        PCheckBoxG[i]->setChecked(schalter(i));
        PLabelGrpBez[i]->setText(GetGrpBez12(i));
    }
}

// Writes all 24 groups, including those whose box is disabled.
void TGruppenSchalterForm::ButtonOkClick()
{
    for (int i = 0; i < kGruppen; ++i)
        setzeSchalter(i, PCheckBoxG[i]->isChecked());
    closeByButton();
}

void TGruppenSchalterForm::ButtonAbbruchClick() { closeByButton(); }

void TGruppenSchalterForm::ButtonClearClick()
{
    // Any answer but "Ja" leaves the boxes as they are.
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // A disabled box is cleared too: the data change only with "OK".
    for (QCheckBox* c : PCheckBoxG)
        c->setChecked(geloescht());
}

void TGruppenSchalterForm::Drucken(IPrinter& P)
{
    const QString headline = LoadStr(m_texte.headline);
    const QString gruppe = LoadStr(m_texte.gruppe);
    const QString ja = LoadStr(m_texte.ja);
    const QString nein = LoadStr(m_texte.nein);
    for (int k = 1; k <= Kopieen; ++k) {
        MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
        // Bold is switched off on every copy, after the page mask is drawn, so that the list comes
        // out in normal weight.
        CanvasFont font = P.canvas().font();
        font.bold = false;
        P.canvas().setFont(font);
        const int W = P.pageWidth();
        const int H = P.pageHeight();
        // A line takes 2 % of the page height, so the 24 lines start between 12 % and 58 % of it.
        const int s = frac(H, 0.02);
        const int x0 = frac(W, 0.088);
        const int y0 = frac(H, 0.12);
        // The widest name is known only after the first pass over the groups, so the column with
        // the states needs a second one. This keeps the states in line and clear of the longest
        // name.
        int breitester = 0;
        for (int i = 0; i < kGruppen; ++i) {
            const int y = y0 + i * s;
            const QString name = GetGrpBez12(i);
            P.canvas().textOut(x0, y, gruppe);
            P.canvas().textOut(x0 + frac(W, 0.04), y, IntToS2(i + 1));
            P.canvas().textOut(x0 + frac(W, 0.062), y, name);
            breitester = std::max(breitester, P.canvas().textWidth(name));
        }
        const int xWert = x0 + frac(W, 0.07) + breitester;
        for (int i = 0; i < kGruppen; ++i)
            P.canvas().textOut(xWert, y0 + i * s, schalter(i) ? ja : nein);
        SeitenEnde(P, 1, 1, DirDaten);
        // A new page is begun only between copies; after the last one it would add an empty sheet.
        if (k < Kopieen)
            P.newPage();
    }
}
