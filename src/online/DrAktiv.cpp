/*
 * Puts up one small on-top window that names the running continuous print. Show decides whether
 * the window appears at all, FormShow which of the three labels is visible, and both ask the print
 * service through aktiv for the current flags.
 */
#include "online/DrAktiv.h"

#include "printing/PrintService.h"

#include <QLabel>

TFormDrAktiv* FormDrAktiv = nullptr;

namespace {

IPrintService::DruckAktiv aktiv()
{
    IPrintService* s = printService();
    // Without a print service the default flags are returned, so Show and FormShow need no null
    // check.
    return s ? s->druckAktiv() : IPrintService::DruckAktiv{};
}

QLabel* hinweis(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    // All three labels cover the same area with an opaque background, so with several prints on
    // the one created last is seen: LabelPW over LabelSt over LabelIst.
    label->setGeometry(0, 0, 420, 60);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::yellow);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    QFont f = label->font();
    f.setPointSize(14);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

TFormDrAktiv::TFormDrAktiv(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormDrAktiv"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(420, 60);
    LabelIst = hinweis(this, QStringLiteral("LabelIst"), QStringLiteral("Ist - Druck aktiv !"));
    LabelSt = hinweis(this, QStringLiteral("LabelSt"), QStringLiteral("Stör - Druck aktiv !"));
    LabelPW = hinweis(this, QStringLiteral("LabelPW"), QStringLiteral("Programmwechsel Drucken aktiv !"));
    routeKeys();
}

void TFormDrAktiv::Show()
{
    const IPrintService::DruckAktiv a = aktiv();
    if (a.ist || a.stoer || a.pw)
        show();
}

void TFormDrAktiv::FormShow()
{
    const IPrintService::DruckAktiv a = aktiv();
    LabelIst->setVisible(a.ist);
    LabelSt->setVisible(a.stoer);
    LabelPW->setVisible(a.pw);
}
