/*
 * Shows three evaluation bytes of the shared record AD as rows of five check boxes and writes them
 * back. FormShow spreads the bytes over the boxes with zeigen, and ButtonOkClick collects them
 * again with lesen; both use the same bit table, so the box order and kBits must agree. Cancel
 * just closes, because nothing reaches AD before Ok. Clearing only changes the boxes and still
 * needs Ok to be stored.
 */
#include "coordination/SynEin.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "model/GeneralData.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/DisplayScaling.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TFormSynEin* FormSynEin = nullptr;

namespace {

constexpr uint8_t kBits[5] = {16, 8, 4, 2, 1};
// What the terminal inputs' bytes carry besides the evaluation: bit 7 the fixed continue time.
constexpr uint8_t kFremdeBits = 224;
constexpr uint8_t kVorgabeDCF = 4;
// 27 = 16 + 8 + 2 + 1 ticks every box but the third, DCF; the 4 above ticks that one alone.
constexpr uint8_t kVorgabeKlemmen = 27;

} // namespace

TFormSynEin::TFormSynEin() : TEditorForm(EditorOpeners::FSynEin, Announce::Open)
{
    setObjectName(QStringLiteral("FormSynEin"));
    setWindowTitle(QStringLiteral("Funktion Syn. Eingänge"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    const struct {
        const char* titel;
        const char* prefix;
        Reihe* reihe;
    } gruppen[] = {{"Syn Eingänge DCF - Uhr", "CB1", &CB1},
                   {"Syn Eingang 1 (Klemmen)", "CB2", &CB2},
                   {"Syn Eingang 2 (Klemmen)", "CB3", &CB3}};
    const char* namen[5] = {"Man", "Uhr", "DCF", "Extern", "Not"};
    const char* texte[5] = {"Manuell", "Uhrbetrieb", "DCF", "Extern", "Notprogramm"};
    const bool englisch = StringTools().getIsEnglish();
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    const int breiter[3] = {63, 55, 55};
    // Box i of a group must match kBits[i], as its place in the array is all that ties it to its
    // bit. The groups start at 8, 146 and 284, so the last ends at 414, above the buttons.
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(QString::fromUtf8(gruppen[g].titel), this);
        box->setGeometry(8, 8 + 138 * g, 208, 130);
        auto* label = new QLabel(QStringLiteral("Auswerten bei Betriebsart:"), box);
        label->setTextFormat(Qt::PlainText);
        label->move(10, 20);
        label->adjustSize();
        for (int i = 0; i < 5; ++i) {
            auto* c = new QCheckBox(QString::fromLatin1(texte[i]), box);
            c->setObjectName(QString::fromLatin1(gruppen[g].prefix) + QString::fromLatin1(namen[i]));
            const int breite = 120 + (i == 4 && englisch ? int(breiter[g] * f) : 0);
            c->setGeometry(20, 38 + 18 * i, breite, 18);
            (*gruppen[g].reihe)[size_t(i)] = c;
        }
    }
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(8, 424, 66, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(79, 424, 66, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(150, 424, 66, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    setClientSize(224, 457);
    routeKeys();
}

// Bits without a box are ignored: 148 = 128 + 16 + 4 ticks the first and third box only.
void TFormSynEin::zeigen(const Reihe& reihe, uint8_t bits)
{
    for (size_t i = 0; i < reihe.size(); ++i)
        reihe[i]->setChecked((bits & kBits[i]) != 0);
}

uint8_t TFormSynEin::lesen(const Reihe& reihe)
{
    uint8_t bits = 0;
    for (size_t i = 0; i < reihe.size(); ++i) {
        if (reihe[i]->isChecked())
            bits = uint8_t(bits | kBits[i]);
    }
    return bits;
}

void TFormSynEin::FormShow()
{
    zeigen(CB1, AD.FSynDCF);
    zeigen(CB2, AD.FSyn1);
    zeigen(CB3, AD.FSyn2);
    CB1[0]->setFocus();
    SimTABST();
}

void TFormSynEin::ButtonOkClick()
{
    AD.FSynDCF = lesen(CB1);
    // lesen gives at most 31 and the mask 224 keeps only bits 5 to 7, so the sum cannot carry. A
    // stored 155 = 128 + 27 with only the DCF box ticked becomes 128 + 4 = 132.
    AD.FSyn1 = uint8_t((AD.FSyn1 & kFremdeBits) + lesen(CB2));
    AD.FSyn2 = uint8_t((AD.FSyn2 & kFremdeBits) + lesen(CB3));
    closeByButton();
}

void TFormSynEin::ButtonAbbruchClick() { closeByButton(); }

void TFormSynEin::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    zeigen(CB1, kVorgabeDCF);
    zeigen(CB2, kVorgabeKlemmen);
    zeigen(CB3, kVorgabeKlemmen);
}
