/*
 * Shows four lamp cards of one group side by side, so that the user can make lamps fail on each
 * card separately. The group that opens the window hands itself over in setParentLight, which
 * builds the cards from its data, and then passes lights in and reads failures back by card index.
 * A click on a card goes back to that group, which merges the failures and tells its owner.
 */
#include "online/LifeTestGroup.h"

#include "text/StringTools.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace {
const QString kCaption = QStringLiteral("Überwachungen Gruppe");
// All four are built, and those the group lacks are disabled. Their left edges at 6, 82, 158 and
// 234 just fit the box of 308.
constexpr int kCards = 4;
} // namespace

TFormLifeTestGroup::TFormLifeTestGroup()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormLifeTestGroup"));
    setWindowTitle(kCaption);
    setFixedSize(316, 158);
    GroupBoxDescription = new QGroupBox(QStringLiteral("Gruppenbezeichnung"), this);
    GroupBoxDescription->setObjectName(QStringLiteral("GroupBoxDescription"));
    GroupBoxDescription->setGeometry(4, 4, 308, 150);
    PanelTemplate = new QFrame(GroupBoxDescription);
    PanelTemplate->setObjectName(QStringLiteral("PanelTemplate"));
    PanelTemplate->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelTemplate->setGeometry(6, 18, 72, 124);
    // The template has a caption and lamps but no count label, so each card counts as a group with
    // one lamp card and takes failure clicks itself.
    auto* caption = new QLabel(PanelTemplate);
    caption->setObjectName(QStringLiteral("LbCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(2, 3, 68, 13);
    designLamps(PanelTemplate, 26, 20, 20, 25);
}

// The cards are members and go first, deleting their copied panels; the QWidget base then deletes
// the remaining children, among them the template.
TFormLifeTestGroup::~TFormLifeTestGroup() = default;

void TFormLifeTestGroup::setParentLight(LifeTestAmpelGruppe* parent)
{
    m_pParent = parent;
    setWindowTitle(kCaption + QLatin1Char(' ') + QString::number(parent->getGroupNo()));
    GroupBoxDescription->setTitle(parent->getCaption());
    // Removes the cards of an earlier call together with their copied panels.
    m_vecLifeTestAmpelGruppe.clear();
    for (int k = 1; k <= kCards; ++k) {
        // Number 1 makes the first card take the template itself, the others copy it. The
        // background 0 gives neighbouring cards alternating colours.
        auto card = std::make_unique<LifeTestAmpelGruppe>(PanelTemplate, k, PanelTemplate->x() + (k - 1) * 76,
                                                          PanelTemplate->y(), 0);
        card->setLightsCount(k);
        card->setCaption(StringTools::substResourceString(10700, QStringLiteral("{1}"), QString::number(k)));
        // With a count of 2, cards 1 and 2 can be used while 3 and 4 stay dark.
        card->setDisabled(k - 1 >= parent->getLightsCount());
        card->setAmpelGruppenTyp(parent->getAmpelGruppenTyp());
        card->setOnFailureClickEvent([this](LifeTestAmpelGruppe* sender) { BtnFailureClick(sender); });
        m_vecLifeTestAmpelGruppe.push_back(std::move(card));
    }
}

// The index counts from 0, so index 0 is the card captioned 1. Outside the range it gives null,
// which the callers turn into an empty result or no action.
LifeTestAmpelGruppe* TFormLifeTestGroup::card(int index) const
{
    if (index < 0 || index >= int(m_vecLifeTestAmpelGruppe.size()))
        return nullptr;
    return m_vecLifeTestAmpelGruppe[size_t(index)].get();
}

int TFormLifeTestGroup::getLights(int index) const
{
    const LifeTestAmpelGruppe* c = card(index);
    return c ? c->getLights(0) : 0;
}

void TFormLifeTestGroup::setLights(int /*card*/, int lights)
{
    // Every card shows the same lights, whatever the card number; disabled cards skip the call
    // themselves.
    for (const auto& c : m_vecLifeTestAmpelGruppe)
        c->setLights(0, lights);
}

LifeTestAmpelGruppe::FailureMap TFormLifeTestGroup::getFailure(int index) const
{
    const LifeTestAmpelGruppe* c = card(index);
    // Inside a card the index is 0, as each is a group of its own with a single card.
    return c ? c->getFailure(0) : LifeTestAmpelGruppe::FailureMap{};
}

void TFormLifeTestGroup::setFailure(int index, const LifeTestAmpelGruppe::FailureMap& failures)
{
    if (LifeTestAmpelGruppe* c = card(index))
        c->setFailure(0, failures);
}

LifeTestAmpelGruppe::TAmpelGruppenTyp TFormLifeTestGroup::getAmpelGruppenTyp(int index) const
{
    const LifeTestAmpelGruppe* c = card(index);
    return c ? c->getAmpelGruppenTyp() : LifeTestAmpelGruppe::agNone;
}

void TFormLifeTestGroup::setAmpelGruppenTyp(int index, LifeTestAmpelGruppe::TAmpelGruppenTyp typ)
{
    if (LifeTestAmpelGruppe* c = card(index))
        c->setAmpelGruppenTyp(typ);
}

void TFormLifeTestGroup::BtnFailureClick(LifeTestAmpelGruppe* sender)
{
    if (m_pParent && sender)
        m_pParent->onFailureClicked(sender);
}
