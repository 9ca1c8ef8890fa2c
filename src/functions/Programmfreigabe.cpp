/*
 * Runs the dialog that releases programs, names them and picks the emergency, start and manual
 * program, and prints the stored state. FormShow loads the widgets from AD and PROGBEZ; from then
 * on a changed tick box runs CheckBoxPr1Click, which refills the three lists and deletes the data
 * of an unticked program after a question. Such deletions change the stored data at once and are
 * logged in Geloescht, while ticks, chosen programs and edited names wait for ButtonOkClick.
 * FormHide uses OKGed and WasGeloescht to decide whether to offer taking the deletions back. Ticks
 * keeps the questions away while the boxes are being filled.
 */
#include "functions/Programmfreigabe.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

TFormProgrammfreigabe* FormProgrammfreigabe = nullptr;

namespace {

// The items the three lists add after the programs, with the value each stands for.
constexpr std::initializer_list<std::pair<int, int>> kNotEigene = {{5915, 97}, {5916, 98}};
// The second number is zero-based like STARTP and HANDP. ButtonOkClick stores one more, so the 12
// here is the 13 that Drucken compares with; the 97 and 98 of the emergency list are 98 and 99
// there.
constexpr std::initializer_list<std::pair<int, int>> kStartEigene = {{5917, 12}};
constexpr std::initializer_list<std::pair<int, int>> kHandEigene = {{5918, 12}};

// "Programm n" of the lists, n = p + 1.
QString pfProgramm(int p) { return LoadStr(5903 + p); }

// Builds a titled frame with a fixed-choice list inside. The list comes back through box, which
// refers to the form's member, and the frame is the return value because two of the three frames
// are shown or hidden later. Both widgets belong to their Qt parents.
QGroupBox* pfListenRahmen(QWidget* parent, const char* name, const QString& titel, const QRect& geometry,
                          QComboBox*& box, const char* boxName)
{
    auto* rahmen = new QGroupBox(titel, parent);
    rahmen->setObjectName(QLatin1String(name));
    rahmen->setGeometry(geometry);
    box = new QComboBox(rahmen);
    box->setObjectName(QLatin1String(boxName));
    box->setEditable(false);
    box->setGeometry(10, 22, geometry.width() - 20, 22);
    return rahmen;
}

} // namespace

TFormProgrammfreigabe::TFormProgrammfreigabe() : TEditorForm(EditorOpeners::FProgrammfreigabe, Announce::Open)
{
    setWindowTitle(QStringLiteral("Standard Programmfreigabe"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(560, 470);

    auto* anzahl = new QGroupBox(QStringLiteral("Anzahl Programme"), this);
    anzahl->setObjectName(QStringLiteral("GroupBoxAnzahl"));
    anzahl->setGeometry(8, 8, 260, 196);
    for (int p = 0; p < 12; ++p) {
        auto* box = new QCheckBox(QStringLiteral("Programm ") + QString::number(p + 1), anzahl);
        box->setObjectName(QStringLiteral("CheckBoxPr") + QString::number(p + 1));
        // Two columns of six: p = 7 lands in the second column, second row, at x = 14 + 124 = 138
        // and y = 24 + 28 = 52.
        box->setGeometry(14 + (p / 6) * 124, 24 + (p % 6) * 28, 116, 20);
        box->setEnabled(p < 6);
        PCheckBoxPr[p] = box;
        // toggled is also emitted when code changes a box, so setChecked in FormShow and
        // ButtonClearClick runs the evaluation too.
        connect(box, &QCheckBox::toggled, this, [this] { CheckBoxPr1Click(); });
    }

    auto* not_ = pfListenRahmen(this, "BevelNotPr", QStringLiteral("Notprogramm"), QRect(280, 8, 272, 60),
                                ComboBoxNotPr, "ComboBoxNotPr");
    not_->show();
    BevelStartPr = pfListenRahmen(this, "BevelStartPr", QStringLiteral("Startprogramm"), QRect(280, 76, 272, 60),
                                  ComboBoxStartPr, "ComboBoxStartPr");
    BevelHandPr = pfListenRahmen(this, "BevelHandPr", QStringLiteral("Handprogramm"), QRect(280, 144, 272, 60),
                                 ComboBoxHandPr, "ComboBoxHandPr");
    // activated is emitted for a choice of the user but not for setCurrentIndex. Refilling a list
    // therefore does not write back into NP, STARTP or HANDP.
    connect(ComboBoxNotPr, &QComboBox::activated, this, [this] { ComboBoxNotPrChange(); });
    connect(ComboBoxStartPr, &QComboBox::activated, this, [this] { ComboBoxStartPrChange(); });
    connect(ComboBoxHandPr, &QComboBox::activated, this, [this] { ComboBoxHandPrChange(); });

    // The names in two columns of six, each pair placed from the designed first one.
    auto* namen = new QGroupBox(QStringLiteral("Programmbezeichnungen"), this);
    namen->setObjectName(QStringLiteral("BevelProgBez"));
    namen->setGeometry(8, 212, 544, 216);
    const int spalte = namen->width() / 2;
    // With the frame at 544 by 216 the column step is 272 and the row step 30, so i = 7 is shifted
    // by 272 and 30.
    const int zeile = int(namen->height() / 7.2);
    for (int i = 0; i < 12; ++i) {
        const int dx = (i / 6) * spalte;
        const int dy = (i % 6) * zeile;
        auto* label = new QLabel(StringTools::substResourceString(5900, QStringLiteral("{1}"), QString::number(i + 1)),
                                 namen);
        label->setObjectName(i == 0 ? QStringLiteral("LabelProgBez") : QStringLiteral("LabelProgBez") + QString::number(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(6 + dx, 24 + dy, 84, 21);
        auto* memo = new QPlainTextEdit(namen);
        memo->setObjectName(i == 0 ? QStringLiteral("MemoProgBez") : QStringLiteral("MemoProgBez") + QString::number(i + 1));
        memo->setGeometry(94 + dx, 24 + dy, 172, 21);
        MakeOneLineMemo(memo, 32);
        onEnter(memo, [this] { SelectAllMemos(this); });
        PLabelProgBez[i] = label;
        PMemoProgBez[i] = memo;
    }
    for (int i = 1; i < 12; ++i)
        setTabOrder(PMemoProgBez[i - 1], PMemoProgBez[i]);

    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("OK"), QRect(316, 438, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(396, 438, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(476, 438, 75, 25));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });

    TimerForm = new QTimer(this);
    TimerForm->setObjectName(QStringLiteral("TimerForm"));
    // At 25 ms a tick, the eleventh tick that CheckBoxPr1Click waits for comes about 275 ms after
    // the dialog is shown.
    TimerForm->setInterval(25);
    connect(TimerForm, &QTimer::timeout, this, [this] { TimerFormTimer(); });
    routeKeys();
}

void TFormProgrammfreigabe::TimerFormTimer()
{
    // Only the comparison with 10 matters; the cap keeps the counter from growing while the dialog
    // stays open.
    if (Ticks < 100)
        ++Ticks;
}

void TFormProgrammfreigabe::FormShow()
{
    const int limit = GetProgTypLimit();
    const bool familie48 = Ist_KSL48A();
    BevelStartPr->setVisible(familie48);
    BevelHandPr->setVisible(familie48);
    // The counter has to be back at 0 before the boxes are set below, because each box that
    // changes runs CheckBoxPr1Click, and a box unticked here must not raise a deletion question.
    Ticks = 0;
    TimerForm->start();
    WasGeloescht = false;
    Geloescht.vergessen();
    for (int p = 0; p < 12; ++p) {
        PCheckBoxPr[p]->setChecked(AD.ProgDa[p] != 0);
        PDa[p] = AD.ProgDa[p] != 0;
    }
    // Read only after all boxes are set. While they are half filled, listeFuellen moves a value
    // whose program is not ticked yet to the first ticked one; reading the values earlier would
    // let that overwrite the stored choice.
    NP = AD.NotProg - 1;
    STARTP = AD.StartProg - 1;
    HANDP = AD.HandProg - 1;
    for (int p = 0; p < 12; ++p)
        SetMemoText(PMemoProgBez[p], GetString32(PROGBEZ[p]));
    for (int p = 0; p < 12; ++p) {
        // Programs from the limit on are greyed, yet their boxes still show the stored tick and
        // ButtonOkClick writes it back.
        const bool frei = p < limit;
        PCheckBoxPr[p]->setEnabled(frei);
        PLabelProgBez[p]->setEnabled(frei);
        PMemoProgBez[p]->setEnabled(frei);
    }
    PCheckBoxPr[0]->setFocus();
    SimTABST();
    // Refills the lists with the values just read. The calls made while the boxes were being set
    // worked with the values of the previous showing.
    CheckBoxPr1Click();
    OKGed = false;
}

// The question appears only if something was deleted in this showing and OK was not pressed; any
// answer but Ja leaves the deletions in force. With Ende set the method stops the timer and does
// nothing else.
void TFormProgrammfreigabe::FormHide()
{
    TimerForm->stop();
    if (Ende)
        return;
    // Only the deletions are taken back, not what other editors confirmed meanwhile.
    if (WasGeloescht && !OKGed
        && MessageHook::show(5901, 5902, MbYesNo | MbIconQuestion) == MsgBoxAnswer::Ja)
        Geloescht.zuruecknehmen();
    // The log covers one showing only, so it is emptied whatever the answer was.
    Geloescht.vergessen();
}

// wert is read and changed. If programs 1 and 5 (zero-based) are ticked and wert is 3, it becomes
// 1; with no program ticked it becomes leer. The special values lie outside 0 to 11 and so survive
// each change of the ticks.
void TFormProgrammfreigabe::listeFuellen(QComboBox* box, int& wert, std::initializer_list<std::pair<int, int>> eigene,
                                         int leer)
{
    box->clear();
    int erster = -1;
    for (int p = 0; p < 12; ++p) {
        if (!PCheckBoxPr[p]->isChecked())
            continue;
        box->addItem(pfProgramm(p));
        if (erster < 0)
            erster = p;
    }
    for (const auto& [text, w] : eigene)
        box->addItem(LoadStr(text));
    if (wert >= 0 && wert < 12 && !PCheckBoxPr[wert]->isChecked())
        wert = erster >= 0 ? erster : leer;
    QString text;
    // The item is looked up by its text because its position depends on how many programs are
    // ticked. A value that is neither a program nor one of the list's own items gives no text, and
    // wert is left alone.
    if (wert >= 0 && wert < 12)
        text = pfProgramm(wert);
    for (const auto& [t, w] : eigene) {
        if (w == wert)
            text = LoadStr(t);
    }
    const int i = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly);
    if (i >= 0)
        box->setCurrentIndex(i);
}

// Turns the shown text back into a value, as the position alone does not name a program: with
// programs 0 and 2 ticked, the second item is program 2. An unknown or empty text returns the old
// wert.
int TFormProgrammfreigabe::listenWert(const QComboBox* box, int wert, std::initializer_list<std::pair<int, int>> eigene)
{
    const QString text = box->currentText();
    for (int p = 0; p < 12; ++p) {
        if (text == pfProgramm(p))
            return p;
    }
    for (const auto& [t, w] : eigene) {
        if (text == LoadStr(t))
            return w;
    }
    return wert;
}

void TFormProgrammfreigabe::CheckBoxPr1Click()
{
    // The lists come first, so that no question opens while a list still offers a program that has
    // just lost its tick.
    listeFuellen(ComboBoxNotPr, NP, kNotEigene, 97);
    listeFuellen(ComboBoxStartPr, STARTP, kStartEigene, 12);
    listeFuellen(ComboBoxHandPr, HANDP, kHandEigene, 12);
    // While the dialog fills its boxes nothing is asked.
    for (int p = 0; p < 12; ++p) {
        // PDa holds the ticks as last evaluated, so only a change from ticked to unticked gets
        // past this line.
        if (PCheckBoxPr[p]->isChecked() || !PDa[p] || Ticks <= 10)
            continue;
        // The tick is gone before the question: a box changed while it is open is seen as
        // unticked already and not asked for twice.
        PDa[p] = false;
        // Where CheckProgAlles reports nothing for the program no question is asked; its stored
        // name is blanked directly and the field follows.
        if (!CheckProgAlles(p)) {
            RecordImage::blanks(PROGBEZ[p]);
            SetMemoText(PMemoProgBez[p], QString());
            continue;
        }
        const QString frage = StringTools::substResourceString(5919, QStringLiteral("{1}"), QString::number(p + 1));
        // The second button is the default. Any answer but Ja keeps the data although the box
        // stays unticked, and as PDa is already false the question returns only after the box was
        // ticked and unticked again.
        if (MessageHook::show(frage, LoadStr(5920), MbYesNo | MbIconInformation | MbDefButton2) != MsgBoxAnswer::Ja)
            continue;
        // The changes are made inside the callback handed to the log, so the two flags set to 1
        // belong to the same logged step as the clearing.
        Geloescht.erfasse([p] {
            ClearProgAlles(p);
            AD.ProgTast[p] = 1;
            AD.ProgEing[p] = 1;
        });
        SetMemoText(PMemoProgBez[p], QString());
        WasGeloescht = true;
    }
    // Takes up newly ticked boxes as well, and sets the starting state while the dialog is being
    // filled.
    for (int p = 0; p < 12; ++p)
        PDa[p] = PCheckBoxPr[p]->isChecked();
}

void TFormProgrammfreigabe::ComboBoxNotPrChange() { NP = listenWert(ComboBoxNotPr, NP, kNotEigene); }
void TFormProgrammfreigabe::ComboBoxStartPrChange() { STARTP = listenWert(ComboBoxStartPr, STARTP, kStartEigene); }
void TFormProgrammfreigabe::ComboBoxHandPrChange() { HANDP = listenWert(ComboBoxHandPr, HANDP, kHandEigene); }

void TFormProgrammfreigabe::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Program 1 is ticked before the others are unticked, so the lists have a program to fall back
    // on throughout. Each box unticked here goes through CheckBoxPr1Click, so a program with data
    // still brings up its own question.
    PCheckBoxPr[0]->setChecked(true);
    for (int p = 1; p < 12; ++p)
        PCheckBoxPr[p]->setChecked(false);
    // Set by hand because a special value such as 97 does not move when ticks change. The lists
    // were filled before this line, so their selection has to be set to match.
    NP = STARTP = HANDP = 0;
    for (QComboBox* box : {ComboBoxNotPr, ComboBoxStartPr, ComboBoxHandPr})
        box->setCurrentIndex(box->findText(pfProgramm(0), Qt::MatchExactly));
    for (QPlainTextEdit* memo : PMemoProgBez)
        SetMemoText(memo, QString());
}

void TFormProgrammfreigabe::ButtonOkClick()
{
    // Only ticks below the limit count, and the check returns before anything is stored. A tick on
    // a greyed program alone is not enough.
    const int limit = GetProgTypLimit();
    bool einer = false;
    for (int p = 0; p < limit && p < 12; ++p)
        einer = einer || PCheckBoxPr[p]->isChecked();
    if (!einer) {
        MessageHook::show(5921, 5922, MbOk | MbIconError);
        return;
    }
    for (int p = 0; p < 12; ++p)
        AD.ProgDa[p] = PCheckBoxPr[p]->isChecked() ? 1 : 0;
    if (GetProgFrei() == 1) {
        const int p = ErstProgFrei();
        // The index is checked before PD is touched. The gsp values of that program are zeroed
        // only on Ja, and the second button is again the default.
        if (p >= 0 && TestDatenDa(PD[p].gsp, int(sizeof PD[p].gsp))) {
            const QString n = QString::number(p + 1);
            const QString frage = StringTools::substResourceString(5923, QStringLiteral("{1}"), n, QStringLiteral("{2}"), n);
            if (MessageHook::show(frage, LoadStr(5920), MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                for (int32_t& gsp : PD[p].gsp)
                    gsp = 0;
            }
        }
    }
    // Must be set before closeByButton, since FormHide would otherwise offer to take back
    // deletions that OK has just confirmed.
    OKGed = true;
    // Reverses the subtraction in FormShow: the choice 97 is stored as 98, program index 0 as 1.
    AD.NotProg = NP + 1;
    AD.StartProg = STARTP + 1;
    AD.HandProg = HANDP + 1;
    for (int p = 0; p < 12; ++p)
        PutString32(MemoText(PMemoProgBez[p]), PROGBEZ[p]);
    if (IMainWindowServices* services = mainWindowServices())
        services->SetData();
    // Counts the two selection flags over the released programs only. If either count is 0 the
    // user is told, but by then everything is stored, so the message does not hold up OK.
    int tast = 0;
    int ein = 0;
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        tast += AD.ProgTast[p] ? 1 : 0;
        ein += AD.ProgEing[p] ? 1 : 0;
    }
    QString meldung;
    if (tast == 0)
        meldung += LoadStr(5937);
    if (ein == 0)
        meldung += LoadStr(5938);
    if (!meldung.isEmpty())
        MessageHook::show(meldung, LoadStr(1004), MbOk | MbIconError);
    // This dialog closes first; the editor FErwProgFrei is then opened only if one of the two
    // messages was due.
    closeByButton();
    if (!meldung.isEmpty())
        EditorOpeners::open(EditorOpeners::FErwProgFrei);
}

void TFormProgrammfreigabe::ButtonAbbruchClick() { closeByButton(); }

void TFormProgrammfreigabe::Drucken(IPrinter& P)
{
    const int programme = MV7_KSL48() ? 12 : 6;
    const bool auswahl = MV6_KSL48();
    const bool familie48 = Ist_KSL48A();
    ICanvas& c = P.canvas();
    for (int K = 0; K < Kopieen; ++K) {
        if (K > 0)
            P.newPage();
        QRect Rechteck1;
        int PRand = 0, PStartX = 0, PStartY = 0;
        MaskeDrucken(P, Rechteck1, LoadStr(5934), PRand, PStartX, PStartY);
        const int W = P.pageWidth();
        const int H = P.pageHeight();
        auto at = [W](int x, double f) { return x + int(W * f); };
        const int X = int(W * 0.088);
        // The row step stays fractional and is cut only when drawing, so rounding does not add up:
        // with H = 1030 ten rows take 206 units instead of 200.
        const double schritt = H * 0.02;
        double Y = H * 0.12;
        // The size of the other program-function printouts; the columns are set for it. The
        // numbers' leading blanks must not blank out the end of the text before them.
        const bool brush = c.brushSolid();
        c.setBrushSolid(false);
        CanvasFont font = c.font();
        font.size = 8;
        font.bold = true;
        c.setFont(font);
        c.textOut(X, int(Y), LoadStr(5935));
        c.textOut(at(X, 0.17), int(Y), LoadStr(5936));
        if (auswahl)
            c.textOut(at(X, 0.38), int(Y), LoadStr(5924));
        font.bold = false;
        c.setFont(font);
        Y += schritt;
        // The selection column has two sub-columns, which need a second heading line; without them
        // the program rows start one step higher.
        if (auswahl) {
            c.textOut(at(X, 0.38), int(Y), LoadStr(5925));
            c.textOut(at(X, 0.441), int(Y), LoadStr(5926));
            Y += schritt;
        }
        auto jaNein = [](bool ja) { return LoadStr(ja ? 5928 : 5929); };
        for (int p = 0; p < programme; ++p) {
            const int y = int(Y);
            const bool da = AD.ProgDa[p] != 0;
            c.textOut(X, y, LoadStr(5927));
            c.textOut(at(X, 0.044), y, IntToS2(p + 1));
            c.textOut(at(X, 0.06), y, QStringLiteral(":"));
            c.textOut(at(X, 0.067), y, jaNein(da));
            c.textOut(at(X, 0.17), y, GetString32(PROGBEZ[p]));
            if (auswahl) {
                // The flags of a program that is not released are not printed as yes or no; text
                // 5930 stands in their place.
                c.textOut(at(X, 0.383), y, da ? jaNein(AD.ProgTast[p] != 0) : LoadStr(5930));
                c.textOut(at(X, 0.441), y, da ? jaNein(AD.ProgEing[p] != 0) : LoadStr(5930));
            }
            Y += schritt;
        }
        // The stored program, or the text of its special value.
        auto programmZeile = [&](int titel, int wert, std::initializer_list<std::pair<int, int>> eigene) {
            const int y = int(Y);
            c.textOut(X, y, LoadStr(titel));
            c.textOut(at(X, 0.066), y, QStringLiteral(":"));
            // wert is the stored number here, one higher than in the dialog's lists. A match
            // prints the special text and ends the line; otherwise the number itself is printed.
            for (const auto& [text, w] : eigene) {
                if (w == wert) {
                    c.textOut(at(X, 0.075), y, LoadStr(text));
                    return;
                }
            }
            c.textOut(at(X, 0.075), y, LoadStr(5939));
            c.textOut(at(X, 0.098), y, IntToS2(wert));
        };
        Y += 3 * schritt;
        programmZeile(5931, AD.NotProg, {{5915, 98}, {5916, 99}});
        // The start and manual program are printed under the same condition under which FormShow
        // makes their frames visible.
        if (familie48) {
            Y += schritt;
            programmZeile(5932, AD.StartProg, {{5917, 13}});
            Y += schritt;
            programmZeile(5933, AD.HandProg, {{5918, 13}});
        }
        c.setBrushSolid(brush);
        SeitenEnde(P, 1, 1, DirDaten);
    }
}
