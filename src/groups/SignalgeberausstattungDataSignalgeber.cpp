/*
 * Keeps one head column and one head record in step. The constructor finds the column's controls
 * by object name and connects the name edit and the checkbox; setDaten then binds a record, or
 * none, and UpdateDaten writes it into the controls. Typing goes the other way through
 * BezeichnungChange and KontrastblendeClick, which drop the change while no record is bound.
 * Chamber rows are looked up by name at every access and asserted, so the names given when the
 * column was built must match the ones used here.
 */
#include "groups/SignalgeberausstattungDataSignalgeber.h"

#include "common/KvAssert.h"
#include "groups/SignalgeberausstattungData.h"
#include "widgets/DisplayScaling.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

using Panel = SignalgeberausstattungDataSignalgeber;

namespace {

QString maskePanelName(int maske) { return QStringLiteral("PanelMaskeTemplate") + QString::number(maske); }

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

Panel::SignalgeberausstattungDataSignalgeber(QGroupBox* box, SignalgeberausstattungData* parent, int nr)
    : m_pSignalgeberGroupbox(box)
    , m_pParent(parent)
    , m_nr(nr)
{
    KV_ASSERT(box != nullptr, "pTemplate");
    m_pEdit = box->findChild<QLineEdit*>(QStringLiteral("EditBezeichnung"), Qt::FindDirectChildrenOnly);
    KV_ASSERT(m_pEdit != nullptr, "pEdit");
    m_pCheckbox = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxKontrastblende"), Qt::FindDirectChildrenOnly);
    KV_ASSERT(m_pCheckbox != nullptr, "pCheckbox");
    // The control itself is the connection's context, so the connection ends with the control; the
    // handler uses the panel, which must therefore outlive the control's signals.
    QObject::connect(m_pEdit, &QLineEdit::textChanged, m_pEdit, [this] { BezeichnungChange(); });
    QObject::connect(m_pCheckbox, &QCheckBox::toggled, m_pCheckbox, [this] { KontrastblendeClick(); });
    // Controls inside a chamber row get the tag column number times 100 plus row position, counted
    // in child order: number 2, third row gives 202.
    int k = 0;
    for (QObject* child : box->children()) {
        auto* row = qobject_cast<QWidget*>(child);
        if (!row || !row->objectName().startsWith(QLatin1String("PanelMaskeTemplate")))
            continue;
        for (QWidget* control : row->findChildren<QWidget*>())
            control->setProperty("Tag", m_nr * 100 + k);
        ++k;
    }
}

void Panel::setDaten(SignalgeberausstattungDataGruppeSignalgeber* daten)
{
    // The new record is bound before the controls are filled, because setting the text fires
    // BezeichnungChange. With the old record still bound, the new head's name would be written
    // into it.
    m_Daten = daten;
    UpdateDaten();
}

void Panel::UpdateDaten()
{
    // The filling loop below ends at the first chamber the head lacks, so rows left over from a
    // longer head must be hidden first.
    for (int i = 0; i < maxMasken; ++i)
        setMaskeVisible(i, false);
    if (!m_Daten) {
        setBezeichnung(QString());
        setKontrastblende(false);
        return;
    }
    setBezeichnung(m_Daten->m_Bezeichnung);
    setKontrastblende(m_Daten->m_Kontrastblende);
    for (int i = 0; i < maxMasken && m_Daten->hasMaske(i); ++i) {
        setMaskeVisible(i, m_Daten->getKammerSichtbar(i));
        setMaske(i, m_pParent->getSymbol(m_Daten->getMaskeSymbolName(i), m_Daten->getMaskeSymbolSystem(i)));
        setFarbe(i, m_Daten->getMaskFarbe(i));
        setDurchmesser(i, m_Daten->getMaskeDurchmesser(i));
        setLeuchtmittel(i, m_Daten->getMaskeLeuchtmittel(i));
    }
}

void Panel::setEnabled(bool on)
{
    m_pSignalgeberGroupbox->setEnabled(on);
    setBold(m_pSignalgeberGroupbox, on);
    // The controls inside keep their own fonts.
    for (QWidget* w : m_pSignalgeberGroupbox->findChildren<QWidget*>())
        setBold(w, false);
}

void Panel::SetFocusAufBezeichnung() { m_pEdit->setFocus(); }

void Panel::setBezeichnung(const QString& text)
{
    // Setting an equal text would still move the cursor to the end of the edit.
    if (m_pEdit->text() != text)
        m_pEdit->setText(text);
}

void Panel::setKontrastblende(bool on) { m_pCheckbox->setChecked(on); }

QWidget* Panel::maskePanel(int maske) const
{
    auto* row = m_pSignalgeberGroupbox->findChild<QWidget*>(maskePanelName(maske), Qt::FindDirectChildrenOnly);
    KV_ASSERT(row != nullptr, "pPanel");
    return row;
}

QLabel* Panel::maskLabel(int maske, const char* name) const
{
    auto* label = maskePanel(maske)->findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    KV_ASSERT(label != nullptr, "pLabel");
    return label;
}

void Panel::setMaske(int maske, const QImage& bild) { maskLabel(maske, "ImageMaske")->setPixmap(QPixmap::fromImage(bild)); }

void Panel::setFarbe(int maske, TColor farbe)
{
    QLabel* label = maskLabel(maske, "LabelMaskeFarbe");
    label->setText(FarbeToString(farbe));
    // The long texts of the chambers without light run over the empty diameter and lamp.
    const float s = TDisplayScaling(label).displaySkalierungsFaktor;
    // At scale 1.5 a pseudo colour gets 151 pixels and a real one 52, the fraction being cut off.
    label->resize(int(s * (istPseudoFarbe(farbe) ? 101 : 35)), label->height());
}

void Panel::setDurchmesser(int maske, float durchmesser)
{
    // Zero or less means no diameter and leaves the label empty.
    maskLabel(maske, "LabelMaskeDurchmesser")->setText(durchmesser > 0 ? QString::number(double(durchmesser)) : QString());
}

void Panel::setLeuchtmittel(int maske, TLeuchtmittel leuchtmittel)
{
    maskLabel(maske, "LabelMaskeLeuchtmittel")->setText(LeuchtmittelToString(leuchtmittel));
}

void Panel::setMaskeVisible(int maske, bool visible) { maskePanel(maske)->setVisible(visible); }

void Panel::BezeichnungChange()
{
    if (m_Daten)
        m_Daten->setBezeichnung(m_pEdit->text());
}

void Panel::KontrastblendeClick()
{
    if (m_Daten)
        m_Daten->setKontrastblende(m_pCheckbox->isChecked());
}
