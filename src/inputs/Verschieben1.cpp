/*
 * Lists the re-routed lamp outputs held in RANGIER and prints them. VerschiebungDa walks the
 * table, writes one list line per entry and records its group and output in m_zeilen, which GetGAI
 * later uses to get from the selected line back to the entry. New and changed entries go through
 * the dialog TFormVerschieben2, which writes RANGIER itself and then calls ListBoxNeu; deleting is
 * done here. In RANGIER a target group counts from 1 with 0 for "not re-routed", outputs count
 * from 0 to 3, and target output 4 means switched off.
 */
#include "inputs/Verschieben1.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "inputs/Verschieben2.h"
#include "model/OutputRecords.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

TFormVerschieben1* FormVerschieben1 = nullptr;

QString RangierGrpBez(int group)
{
    const QString name = GetGrpBez(group);
    return name.isEmpty() ? QStringLiteral("x") : name;
}

namespace {

QToolButton* rangierSpeedButton(QWidget* parent, const char* name, const QString& hint, const QString& text, int x)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    button->setGeometry(x, 196, 25, 25);
    return button;
}

} // namespace

TFormVerschieben1::TFormVerschieben1() : TEditorForm(EditorOpeners::FVerschieben1)
{
    setWindowTitle(QStringLiteral("Ausgänge verwalten"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    // The list is as wide as its longest line: two groups of two digits with names of ten
    // characters, one re-routed to the other.
    setClientSize(586, 243);
    auto* box = new QGroupBox(QStringLiteral("Verschobene Ausgänge"), this);
    box->setObjectName(QStringLiteral("GroupBox"));
    box->setGeometry(8, 4, 570, 226);
    ListBox = new QListWidget(box);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setGeometry(8, 18, 470, 172);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    DialogLook::yellowList(ListBox);
    SNeu = rangierSpeedButton(box, "SNeu", QStringLiteral("Neuer Eintrag"), QStringLiteral("+"), 8);
    SChange = rangierSpeedButton(box, "SChange", QStringLiteral("Eintrag bearbeiten"), QStringLiteral("…"), 36);
    SClear = rangierSpeedButton(box, "SClear", QStringLiteral("Eintrag löschen"), QStringLiteral("−"), 64);
    ButtonCancel = editorButton(box, "ButtonCancel", QStringLiteral("Abbrechen"), QRect(486, 160, 75, 25));
    ButtonOk = editorButton(box, "ButtonOk", QStringLiteral("OK"), QRect(486, 192, 75, 25));
    connect(SNeu, &QToolButton::clicked, this, [this] { SNeuClick(); });
    connect(SChange, &QToolButton::clicked, this, [this] { SChangeClick(); });
    connect(SClear, &QToolButton::clicked, this, [this] { SClearClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] { EnableButtons(); });
    // A double click reaches the list even when the buttons are disabled, so the keyword is
    // checked here as well.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] {
        if (PassOk)
            SChangeClick();
    });
    routeKeys();
}

QString TFormVerschieben1::GetAusgang(int a)
{
    // The value 4 (switched off) is not a lamp output and gets an empty text; callers word that
    // case themselves.
    return a >= 0 && a <= 3 ? LoadStr(8304 + a) : QString();
}

int TFormVerschieben1::VerschiebungDa()
{
    // List and m_zeilen are emptied and filled together, so that row x of the list is always
    // m_zeilen[x].
    ListBox->clear();
    m_zeilen.clear();
    int n = 0;
    for (int g = 0; g < kRangierGruppen; ++g) {
        for (int a = 0; a < 4; ++a) {
            RANGIER_TYP& r = RANGIER[g][a];
            // An output sent to itself is no re-routing, so the entry is reset in the data set
            // while the list is built. Example: g = 0, a = 2 with GrpZiel 1 and AusZiel 2 becomes
            // 0/0 and is then skipped below.
            if (r.GrpZiel == g + 1 && r.AusZiel == a) {
                r.LBIndex = RangierNichtVerschoben;
                r.GrpZiel = 0;
                r.AusZiel = 0;
            }
            if (r.GrpZiel == 0)
                continue;
            // The line number is stored before counting on, so the first entry gets 0. With 24
            // groups of 4 outputs there are at most 96 lines, which fits the byte.
            r.LBIndex = uint8_t(n++);
            m_zeilen.emplace_back(g, a);
            const QString BV = RangierGrpBez(g);
            const QString BN = RangierGrpBez(r.GrpZiel - 1);
            // One named group is enough to put brackets behind both, with "x" for the unnamed one;
            // with two unnamed groups the brackets are left out.
            const bool namen = BV != QStringLiteral("x") || BN != QStringLiteral("x");
            const auto klammer = [namen](const QString& name) {
                return namen ? QStringLiteral(" (") + name + u')' : QString();
            };
            QString zeile;
            // A switched-off output has no target to show, so the line ends with the text for
            // "off" in place of a group and output.
            if (r.AusZiel == 4) {
                zeile = LoadStr(8300) + QString::number(g + 1) + klammer(BV) + QStringLiteral(", ") + GetAusgang(a)
                        + QStringLiteral(" - ") + LoadStr(8302);
            } else {
                zeile = LoadStr(8301) + QString::number(g + 1) + klammer(BV) + QStringLiteral(", ") + GetAusgang(a)
                        + QStringLiteral(" -> ") + LoadStr(8303) + QString::number(r.GrpZiel) + klammer(BN)
                        + QStringLiteral(", ") + GetAusgang(r.AusZiel);
            }
            ListBox->addItem(zeile);
        }
    }
    return n;
}

void TFormVerschieben1::ListBoxNeu() { Umleitungen = VerschiebungDa(); }

int TFormVerschieben1::selectedLine() const
{
    const QList<QListWidgetItem*> selected = ListBox->selectedItems();
    return selected.isEmpty() ? -1 : ListBox->row(selected.first());
}

void TFormVerschieben1::EnableButtons()
{
    // Called on each change of selection and after rebuilding the list, since changing and
    // deleting need a selected line.
    const bool an = PassOk && selectedLine() >= 0 && Umleitungen > 0;
    SChange->setEnabled(an);
    SClear->setEnabled(an);
}

bool TFormVerschieben1::GetGAI(int x)
{
    // Also covers the -1 that selectedLine gives without a selection. On false m_gefundenG and
    // m_gefundenA keep their earlier values, so callers must stop there.
    if (x < 0 || x >= int(m_zeilen.size()))
        return false;
    m_gefundenG = m_zeilen[size_t(x)].first;
    m_gefundenA = m_zeilen[size_t(x)].second;
    return true;
}

void TFormVerschieben1::FormShow()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    // The list is rebuilt on every show, because the data set may have changed while the window
    // was hidden. It must come before the selection, which needs the new rows and the new count.
    ListBoxNeu();
    ListBox->clearSelection();
    if (PassOk) {
        if (Umleitungen >= 1)
            ListBox->setCurrentRow(0);
        SNeu->setEnabled(true);
        EnableButtons();
    } else {
        SChange->setEnabled(false);
        SClear->setEnabled(false);
        SNeu->setEnabled(false);
    }
    ButtonOk->setFocus();
}

void TFormVerschieben1::FormHide()
{
    if (Ende)
        return;
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}

TFormVerschieben2* TFormVerschieben1::eingabeDialog()
{
    // The entry dialog is made when it is first needed.
    if (FormVerschieben2)
        return FormVerschieben2;
    // The cast gives null if the opened window is not the entry dialog; both callers then do
    // nothing.
    return dynamic_cast<TFormVerschieben2*>(EditorOpeners::window(EditorOpeners::FVerschieben2));
}

void TFormVerschieben1::SNeuClick()
{
    TFormVerschieben2* eingabe = PassOk ? eingabeDialog() : nullptr;
    if (!eingabe)
        return;
    // Group 0 stands for "no entry yet": the dialog starts with its placeholders and has no old
    // entry to clear when it saves.
    eingabe->SetVorgaben(0, 0, 0, 0);
    eingabe->ShowModal();
}

void TFormVerschieben1::SChangeClick()
{
    TFormVerschieben2* eingabe = PassOk ? eingabeDialog() : nullptr;
    if (!eingabe || !GetGAI(selectedLine()))
        return;
    const RANGIER_TYP& r = RANGIER[m_gefundenG][m_gefundenA];
    // The found group is an index and needs + 1, while GrpZiel already counts from 1. Outputs are
    // passed as stored. Example: index 4, output 1, re-routed to group 7, output 0 is passed as 5,
    // 1, 7, 0.
    eingabe->SetVorgaben(m_gefundenG + 1, m_gefundenA, r.GrpZiel, r.AusZiel);
    eingabe->ShowModal();
}

void TFormVerschieben1::SClearClick()
{
    if (!PassOk)
        return;
    // "No" is the default button, so pressing Enter by mistake does not delete.
    if (TMsgBox::ShowMessageBox(8308, 8309, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    if (!GetGAI(selectedLine()))
        return;
    RANGIER_TYP& r = RANGIER[m_gefundenG][m_gefundenA];
    // All three fields are reset together; GrpZiel 0 is what makes the list and the printout skip
    // the entry.
    r.LBIndex = RangierNichtVerschoben;
    r.GrpZiel = 0;
    r.AusZiel = 0;
    // The rebuild closes the gap in the line numbers and drops the selection, so EnableButtons
    // then disables changing and deleting until a line is selected again.
    ListBoxNeu();
    EnableButtons();
}

// Both buttons merely close the window: entries are written to the data set when the dialog is
// confirmed or a deletion is answered with yes, so nothing is left to save or take back here.
void TFormVerschieben1::ButtonOkClick() { closeByButton(); }

void TFormVerschieben1::ButtonCancelClick() { closeByButton(); }

QStringList TFormVerschieben1::DruckZeilen()
{
    QStringList zeilen;
    for (int g = 0; g < kRangierGruppen; ++g) {
        for (int a = 0; a < 4; ++a) {
            const RANGIER_TYP& r = RANGIER[g][a];
            if (r.GrpZiel == 0)
                continue;
            // The group number is padded to three places, so that the columns line up in the
            // fixed-width font of the printout.
            QString zeile = StringTools::substResourceString(8311, QStringLiteral("{1}"),
                                                             QString::asprintf("%3d", g + 1), QStringLiteral("{2}"),
                                                             GetGrpBezKlammer12(g))
                            + u' ' + GetAusgang(a);
            if (r.AusZiel == 4)
                zeile += LoadStr(8312);
            else
                zeile += StringTools::substResourceString(8313, QStringLiteral("{1}"),
                                                          QString::asprintf("%3d", int(r.GrpZiel)))
                         + GetGrpBezKlammer12(r.GrpZiel - 1) + u' ' + GetAusgang(r.AusZiel);
            zeilen.append(zeile);
        }
    }
    return zeilen;
}

void TFormVerschieben1::Drucken(IPrinter& P)
{
    const QString headline = LoadStr(8310);
    const QStringList zeilen = DruckZeilen();
    const int Zeilen = int(zeilen.size());
    // Rounds up to whole pages: 70 lines at 34 per page give 2 + 1 = 3 pages. An empty list gives
    // 0 pages, and nothing is drawn.
    const int Seiten = Zeilen / ZA + (Zeilen % ZA ? 1 : 0);
    const int SeitenGes = Seiten * Kopieen;
    int SCountGes = 0;
    auto seite = [&](int SCount) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
        const int Sp1TA = frac(P.pageWidth(), 0.085);
        CanvasFont font = P.canvas().font();
        font.name = QStringLiteral("Courier New");
        font.size = 10;
        font.bold = false;
        P.canvas().setFont(font);
        const int h = frac(P.pageHeight(), 0.016);
        // Page SCount starts at line (SCount - 1) * ZA, so page 2 starts at index 34; the second
        // condition ends a last page that is not full.
        for (int z = 0, PIZ = (SCount - 1) * ZA; z < ZA && PIZ < Zeilen; ++z, ++PIZ)
            P.canvas().textOut(Sp1TA, int(P.pageHeight() * 0.086) + z * h, zeilen[PIZ]);
        SeitenEnde(P, SCount, Seiten, DirDaten);
        // Counts pages over all copies, so a new page is started between pages but not after the
        // last one.
        if (++SCountGes < SeitenGes)
            P.newPage();
    };
    // Collated, three pages in two copies come out as 1 2 3 1 2 3, otherwise as 1 1 2 2 3 3.
    if (Collate) {
        for (int K = 0; K < Kopieen; ++K)
            for (int SCount = 1; SCount <= Seiten; ++SCount)
                seite(SCount);
        return;
    }
    for (int SCount = 1; SCount <= Seiten; ++SCount)
        for (int K = 0; K < Kopieen; ++K)
            seite(SCount);
}
