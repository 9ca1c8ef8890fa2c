/*
 * Builds a small frameless dialog of fixed layout with two selection boxes, CBBundesland and
 * CBPlan, and two buttons that close it with different results. The boxes are created without
 * entries.
 */
#include "timeswitching/EFeierTageBundesland.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TFormEFeierTageBundesland::TFormEFeierTageBundesland(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormEFeierTageBundesland"));
    setWindowFlag(Qt::FramelessWindowHint);
    setClientSize(300, 112);
    // Created first, so the later sibling widgets stack above it and stay visible and clickable.
    // It fills the whole client area and gives the frameless window its raised edge.
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setGeometry(0, 0, 300, 112);
    auto* label1 = new QLabel(QStringLiteral("Bundesland"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(12, 14, 70, 16);
    CBBundesland = new QComboBox(this);
    CBBundesland->setObjectName(QStringLiteral("CBBundesland"));
    CBBundesland->setGeometry(86, 10, 200, 22);
    auto* label2 = new QLabel(QStringLiteral("Plan"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(12, 46, 70, 16);
    CBPlan = new QComboBox(this);
    CBPlan->setObjectName(QStringLiteral("CBPlan"));
    CBPlan->setGeometry(86, 42, 200, 22);
    BtnOK = makeButton(QStringLiteral("OK"), QStringLiteral("BtnOK"), QRect(130, 78, 75, 25));
    BtnCancel = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("BtnCancel"), QRect(211, 78, 75, 25));
    // OK closes with 1 and Abbrechen with 2, so a caller must compare with 1; testing for nonzero
    // would take a cancel for a confirmation.
    connect(BtnOK, &QPushButton::clicked, this, [this] { closeWith(1); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { closeWith(2); });
    routeKeys();
}
