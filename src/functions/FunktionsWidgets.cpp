/*
 * Supplies the building blocks shared by the program-function dialogs: widgets, program tabs,
 * captions, copy and clear choices, and checks of seconds. Tabs show only released programs, so a
 * tab index is not a program index; tabsFuellen and tabProgramm are tied together by the tab text.
 * Program and group indices are 0-based inside and get 1 added for display. The choices only
 * report what the user picked; copying and clearing are left to the caller.
 */
#include "functions/FunktionsWidgets.h"

#include "checks/ProgramDataChecks.h"
#include "common/MessageHook.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorForm.h"
#include "dialogs/FClear.h"
#include "dialogs/FlagGrid.h"
#include "functions/TabSperre.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocument>

namespace FunktionsWidgets {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

TFlagGrid* grid(QWidget* parent, const char* name, int y)
{
    auto* g = new TFlagGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColCount(25);
    g->setRowCount(2);
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setDefaultColWidth(21);
    g->setDefaultRowHeight(16);
    g->setColWidth(0, 34);
    // With the scroll bars off the grid has to fit completely: 34 for the first column, 24 columns
    // of 21 plus 1 each, and 4 spare give a width of 566.
    g->setGeometry(10, y, 34 + 24 * 22 + 4, 2 * 17 + 3);
    g->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (row != 0)
            return {};
        if (col == 0)
            return {LoadStr(2309), QPoint(10, 1)};
        return {IntToAS(col)};
    });
    return g;
}

TTabSperre* programmTabs(TEditorForm* form, int width, std::function<void(int index)> changed)
{
    auto* tabs = new TTabSperre(form);
    tabs->setObjectName(QStringLiteral("TabP"));
    tabs->setGeometry(4, 4, width, 22);
    // The check asks the form at each attempted change, so a faulty entry holds the user on the
    // current program.
    tabs->setErlaubt([form] { return !form->EinErr(); });
    QObject::connect(tabs, &QTabBar::currentChanged, form, std::move(changed));
    return tabs;
}

bool ohneProgrammAbweisen(QWidget* form)
{
    if (ErstProgFrei() >= 0)
        return false;
    MessageHook::show(5921, 1001, MbOk | MbIconInformation);
    // Queued, because the form is still being shown at this point; the caller should stop its own
    // setup when true comes back.
    QMetaObject::invokeMethod(form, [form] { form->hide(); }, Qt::QueuedConnection);
    return true;
}

QString programm(int textId, int p)
{
    return StringTools::substResourceString(textId, QStringLiteral("{1}"), QString::number(p + 1));
}

void tabsFuellen(QTabBar* tabs, int textId, int maxProg)
{
    // Removing and adding tabs can move the current index, so the handler for tab changes may run
    // in the middle of the refill.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (int p = 0; p < maxProg && p < 12; ++p) {
        if (AD.ProgDa[p])
            tabs->addTab(programm(textId, p));
    }
}

int tabProgramm(const QTabBar* tabs, int index, int textId, int maxProg, int fallback)
{
    // With programs 1, 3 and 4 released, tab 1 is program index 2. The text is compared, so textId
    // must be the one the tabs were filled with. An index outside the bar yields an empty text and
    // normally ends at fallback.
    const QString text = tabs->tabText(index);
    for (int p = 0; p < maxProg && p < 12; ++p) {
        if (programm(textId, p) == text)
            return p;
    }
    return fallback;
}

QString titel(int progTextId, int grpTextId, int p, int g, QString (*zahl)(int32_t))
{
    if (!zahl)
        zahl = &IntToAS;
    QString c = StringTools::substResourceString(progTextId, QStringLiteral("{1}"), GetProgNrBez(p, zahl));
    c += StringTools::substResourceString(grpTextId, QStringLiteral("{1}"), zahl(g + 1));
    // Groups without a name get no empty brackets.
    const QString name = GetGrpBez(g);
    if (!name.isEmpty())
        c += QStringLiteral(" (") + name + QStringLiteral(")");
    return c;
}

std::vector<int> kopierZiele(const QWidget* form, int p)
{
    // Row i of the picker is read as ziele[i], so this list must keep the same programs in the
    // same order as the picker. With programs 1, 2 and 4 released and p = 1 it holds 0 and 3, and
    // selecting the second row yields 3.
    std::vector<int> ziele;
    for (int j = 0; j < GetProgTypLimit() && j < 12; ++j) {
        if (j != p && AD.ProgDa[j])
            ziele.push_back(j);
    }
    TFormCopyDVB* picker = TFormCopyDVB::getInstance();
    picker->SetQuelle(p);
    picker->move(form->pos() + QPoint(270, 40));
    picker->ShowModal();
    std::vector<int> gewaehlt;
    if (picker->GetWahl() == 0)
        return gewaehlt;
    QListWidget* liste = picker->listBox();
    // Bounded by both lists, so a longer picker list cannot read past ziele.
    for (int i = 0; i < liste->count() && i < int(ziele.size()); ++i) {
        if (liste->item(i)->isSelected())
            gewaehlt.push_back(ziele[size_t(i)]);
    }
    return gewaehlt;
}

Loeschen loeschWahl(bool mehrere, int progTextId, int alleTextId, int p)
{
    if (!mehrere)
        return FrageProgClear(p) == MsgBoxAnswer::Ja ? Loeschen::Programm : Loeschen::Nichts;
    FormClear->SetStr1(programm(progTextId, p));
    FormClear->SetStr2(LoadStr(alleTextId));
    FormClear->SetStr3(QString());
    const int r = FormClear->ShowModal();
    // Results below 10 count as cancelled, 10 stands for program p and larger values for all
    // programs.
    if (r < 10)
        return Loeschen::Nichts;
    return r == 10 ? Loeschen::Programm : Loeschen::Alle;
}

void sekundePruefen(TDigitField* feld, int keineUmlaufzeit, int bereich, int bereichCaption)
{
    // Captures by value, because the check is kept by the field and runs long after this function
    // has returned.
    feld->setPruefung([=](const QString& text, int, int max) {
        const int wert = NurZiffernOM(text, 0, max);
        if (wert >= 0)
            return wert;
        if (max == 0) {
            MessageHook::show(keineUmlaufzeit, 1004, MbOk | MbIconError);
            feld->setValue(0);
        } else {
            MessageHook::show(
                StringTools::substResourceString(bereich, QStringLiteral("{1}"), QString::number(max)),
                LoadStr(bereichCaption), MbOk | MbIconError);
        }
        return wert;
    });
}

void zentriert(QPlainTextEdit* memo)
{
    // Edits a copy of the document's current option, so its other settings are kept.
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    memo->document()->setDefaultTextOption(option);
}

int sekundeOM(const QString& text, int bis)
{
    if (text.isEmpty())
        return -1;
    // Compares with the plain digits 0 to 9, so signs, blanks and digits of other scripts are
    // refused and the value cannot become negative.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const qlonglong wert = text.toLongLong(&ok);
    // A number too long for 64 bits fails to convert and counts as above the limit. With bis = 90,
    // "90" gives 90, "91" gives -3 and "9a" gives -1.
    if (!ok || wert > bis)
        return -3;
    return int(wert);
}

int sekunde(const QString& text, int bis, int basis)
{
    const int wert = sekundeOM(text, bis);
    if (wert >= 0)
        return wert;
    // An empty text and a wrong character both return -1, so the text itself decides which message
    // appears.
    if (text.isEmpty())
        MessageHook::show(basis + 4, basis + 5, MbOk | MbIconError);
    else if (wert == -1)
        MessageHook::show(StringTools::substResourceString(basis, QStringLiteral("{1}"), QStringLiteral("0"),
                                                           QStringLiteral("{2}"), QString::number(bis)),
                          LoadStr(basis + 1), MbOk | MbIconError);
    else
        MessageHook::show(basis + 3, basis + 1, MbOk | MbIconError);
    return wert;
}

} // namespace FunktionsWidgets
