/*
 * Builds the Qt controls for editing lamp monitoring and keeps their state consistent. The
 * builders hand every widget to a Qt parent, which owns it, so the pointers returned or stored are
 * only references. The functions hold no state of their own: the caller keeps the button array,
 * the previous selection and the flags, and passes them in on each call. The chooser is run
 * modally and its selection is returned as plain row indices, which the caller still has to map to
 * targets.
 */
#include "safety/UeberwachungsWidgets.h"

#include "dialogs/CopyUeb.h"
#include "dialogs/DialogLook.h"
#include "dialogs/SmallDialog.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

namespace UeberwachungsWidgets {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

QPlainTextEdit* anzeige(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    MakeOneLineMemo(m, 32);
    m->setReadOnly(true);
    return m;
}

// The check boxes and radio buttons are placed relative to their group box, and only the three
// boxes move with o. The two radio buttons share the group box as parent, which is what makes Qt
// treat them as one exclusive pair.
Lampenfelder lampenfelder(QWidget* parent, QPoint o)
{
    Lampenfelder f;
    auto box = [parent](const char* name, const QString& titel, const QRect& r) {
        auto* g = new QGroupBox(titel, parent);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(r);
        return g;
    };
    QGroupBox* lampen = box("GroupBoxLampen", QStringLiteral("Überwachte Lampenausgänge"), QRect(o, QSize(170, 116)));
    f.CBDefektRotA = checkBox(lampen, "CBDefektRotA", QStringLiteral("Rot A"), QRect(10, 20, 140, 20));
    f.CBDefektRotB = checkBox(lampen, "CBDefektRotB", QStringLiteral("Rot B"), QRect(10, 42, 140, 20));
    f.CBDefektGelb = checkBox(lampen, "CBDefektGelb", QStringLiteral("Gelb"), QRect(10, 64, 140, 20));
    f.CBDefektGruen = checkBox(lampen, "CBDefektGruen", QStringLiteral("Grün"), QRect(10, 86, 140, 20));
    QGroupBox* rot = box("GroupBoxRot", QStringLiteral("Rotlampen Fehlermeldung bei"),
                         QRect(o + QPoint(180, 0), QSize(230, 70)));
    f.RadioButtonOder = radio(rot, "RadioButtonOder", LoadStr(8105), QRect(10, 20, 210, 20));
    f.RadioButtonUnd = radio(rot, "RadioButtonUnd", QStringLiteral("Rot A und Rot B defekt"), QRect(10, 42, 210, 20));
    QGroupBox* status = box("GroupBoxStatus", QStringLiteral("Statusüberwachung"),
                            QRect(o + QPoint(0, 122), QSize(170, 106)));
    f.CBStatusRotA = checkBox(status, "CBStatusRotA", QStringLiteral("Rot A"), QRect(10, 20, 140, 20));
    f.CBStatusRotB = checkBox(status, "CBStatusRotB", QStringLiteral("Rot B"), QRect(10, 42, 140, 20));
    f.CBStatusGelb = checkBox(status, "CBStatusGelb", QStringLiteral("Gelb"), QRect(10, 64, 140, 20));
    f.CBStatusGruen = checkBox(status, "CBStatusGruen", QStringLiteral("Grün"), QRect(10, 86, 140, 20));
    return f;
}

void gruppenKnoepfe(QWidget* parent, QToolButton** buttons, int count, int tabBreite, int y,
                    std::function<void(int g)> click)
{
    // The step is cut to whole pixels: a width of 600 gives 21, so each button is 19 wide with a
    // gap of 2. The array behind buttons must have room for count entries.
    const int schritt = int(tabBreite / 27.4);
    for (int i = 0; i < count; ++i) {
        auto* b = new QToolButton(parent);
        b->setObjectName(i == 0 ? QStringLiteral("SpeedButton") : QStringLiteral("SpeedButton") + QString::number(i + 1));
        b->setText(QString::number(i + 1));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setGeometry(8 + i * schritt, y, schritt - 2, 22);
        // Each connection holds its own copy of click and of the zero-based index, so button "3"
        // reports 2. With parent as context the connection ends when the parent is destroyed.
        QObject::connect(b, &QToolButton::clicked, parent, [click, i] { click(i); });
        buttons[i] = b;
    }
}

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// The old bold is removed before the new one is set, so a group selected again, with vorher equal
// to gewaehlt, still ends up bold. Indices outside 0 .. count - 1 are tolerated; gewaehlt = -1
// leaves no button down. setChecked does not emit clicked, so the handlers from gruppenKnoepfe are
// not run from here.
void markiereGruppe(QToolButton* const* buttons, int count, int vorher, int gewaehlt)
{
    if (vorher >= 0 && vorher < count)
        setBold(buttons[vorher], false);
    for (int i = 0; i < count; ++i)
        buttons[i]->setChecked(i == gewaehlt);
    if (gewaehlt >= 0 && gewaehlt < count)
        setBold(buttons[gewaehlt], true);
}

// QTabBar changes its current tab while tabs are removed and added, so a handler connected to
// currentChanged can run in the middle of this rebuild and must cope with it.
void programmTabs(QWidget* form, QTabBar* tabs, bool alleGleich, int breite)
{
    while (tabs->count() > 0)
        tabs->removeTab(tabs->count() - 1);
    const int px = DialogLook::scaled(form, alleGleich ? 102 : breite);
    // A wider caption than the design's font gave widens its tab rather than being cut.
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(px));
    tabs->setElideMode(Qt::ElideNone);
    tabs->setExpanding(false);
    if (alleGleich) {
        tabs->addTab(LoadStr(8106));
        return;
    }
    for (int p = 0; p < 12; ++p)
        tabs->addTab(LoadStr(8107 + p));
}

QString titel(bool alleGleich, int p, int g)
{
    QString t = LoadStr(8100);
    if (!alleGleich)
        t += LoadStr(8101) + GetProgNrBez(p, IntToAS);
    return t + LoadStr(8102) + IntToAS(g + 1);
}

QString gruppenName(int g)
{
    const QString name = GetGrpBez(g);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")");
}

void setzeRadios(QRadioButton* a, bool an, QRadioButton* b, bool bn)
{
    // Exclusive buttons cannot both be cleared while they are exclusive.
    a->setAutoExclusive(false);
    b->setAutoExclusive(false);
    a->setChecked(an);
    b->setChecked(bn);
    a->setAutoExclusive(true);
    b->setAutoExclusive(true);
}

// The second test has to follow the first: without red A and red B the first one sets "oder", and
// the second then clears both buttons again. With both outputs monitored the present choice is
// left as it stands. With A alone, "oder" is set and enabled while "und" is cleared and disabled.
void rotRegeln(QRadioButton* oder, QRadioButton* und, bool A, bool B)
{
    und->setEnabled(A && B);
    if (!(A && B))
        setzeRadios(oder, true, und, false);
    oder->setEnabled(A || B);
    if (!A && !B)
        setzeRadios(oder, false, und, false);
    oder->setText(LoadStr(A && !B ? 8103 : B && !A ? 8104 : 8105));
}

int gewaehlteKarten(QCheckBox* const* boxen, int n)
{
    int gewaehlt = 0;
    for (int c = 0; c < n; ++c) {
        // isHidden asks for the box's own hiding, not for that of its parents, so a box on a page
        // that is merely out of view still counts.
        if (boxen[c]->isChecked() && !boxen[c]->isHidden())
            ++gewaehlt;
    }
    return gewaehlt;
}

// Mode and source are set before the modal run, and the choice is read only after it returns. With
// choice 0 the entries stay empty. Otherwise they are list rows, not targets: in copy mode with
// source 2, ziel() turns row 1 into 1 and row 2 into 3.
CopyWahl copyDialog(QWidget* form, bool kopie, int g, int k, int p, int karten, bool alleGleich)
{
    TFormCopyUeb* d = TFormCopyUeb::getInstance();
    d->SetMode(kopie);
    d->SetQuelle(g, k, p, karten, alleGleich);
    d->move(form->x() + 270, form->y() + 40);
    d->ShowModal();
    CopyWahl wahl;
    wahl.art = d->GetWahl();
    if (wahl.art == 0)
        return wahl;
    const QListWidget* liste = d->listBox();
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->isSelected())
            wahl.eintraege.push_back(i);
    }
    return wahl;
}

} // namespace UeberwachungsWidgets
