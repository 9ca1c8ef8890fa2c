/*
 * Builds the default head equipment of a signal group and keeps it consistent while it is edited.
 * A group reads its kind from the master data, derives the chamber count from it and lets
 * InitSignalgeber fill each head through the head's own setters. Those setters compare before they
 * store, which drives the modified flags that getModified gathers from the group and its heads.
 * The per-chamber lists must be filled by setAnzahlMasken before a chamber is read or written,
 * because the accessors assert that the index exists.
 */
#include "SignalgeberausstattungData.h"

#include "GroupMasterData.h"
#include "text/Texts.h"

#include <algorithm>

using Head = SignalgeberausstattungDataGruppeSignalgeber;

namespace {

const QString kStandardSymbol = QStringLiteral("0001");
constexpr float kStandardDurchmesser = 200.0f;

// The master data of a group index; an index outside the data set (only a damaged file
// brings one) reads as a plain group.
STAMM_TYP stammOf(int gruppeIdx)
{
    // The zeroed record has KFBP 0 and Farbfolge 0, for which begriffigForKind gives three
    // chambers.
    STAMM_TYP stamm;
    RecordImage::zero(stamm);
    if (gruppeIdx >= 0 && gruppeIdx < 32)
        stamm = SigGrpStamm[gruppeIdx];
    return stamm;
}

template <typename List>
bool inList(const List& list, int idx)
{
    return idx >= 0 && static_cast<size_t>(idx) < list.size();
}

} // namespace

QString FarbeToString(TColor farbe)
{
    // Only exact values have a text; a dark chamber's colour 0 gives the empty text.
    switch (farbe) {
    case Head::clRot:
        return LoadStr(13200);
    case Head::clGelb:
        return LoadStr(13201);
    case Head::clGruen:
        return LoadStr(13202);
    case Head::clWeiss:
        return LoadStr(13203);
    case Head::clTonVibration:
        return LoadStr(13206);
    case Head::clTon:
        return LoadStr(13207);
    case Head::clVibration:
        return LoadStr(13208);
    case Head::clHilfssignal:
        return LoadStr(13209);
    default:
        return {};
    }
}

QString LeuchtmittelToString(TLeuchtmittel leuchtmittel)
{
    switch (leuchtmittel) {
    case lmLED:
        return LoadStr(13204);
    case lmLampe:
        return LoadStr(13205);
    // No lamp, or a stored number outside the enumeration, ends in the empty text below.
    case lmNone:
        break;
    }
    return {};
}

// Relies on the four pseudo colours being consecutive, 9996 to 9999; one added outside that range
// would be treated as a light signal.
bool istPseudoFarbe(TColor farbe) { return farbe >= Head::clHilfssignal && farbe <= Head::clTonVibration; }

// Setters call this before they assign, since the comparison needs the old value. The last changed
// id is shared by the heads of all groups and is only a position within a group, so it does not
// tell which group was changed.
void Head::updateModified(bool changed)
{
    if (!changed)
        return;
    m_modified = true;
    LetzterGeaenderterSignalgeber = id;
}

void Head::setBezeichnung(const QString& value)
{
    updateModified(value != m_Bezeichnung);
    m_Bezeichnung = value;
}

void Head::setKontrastblende(bool value)
{
    updateModified(value != m_Kontrastblende);
    m_Kontrastblende = value;
}

void Head::setAnzahlMasken(int value)
{
    updateModified(value != m_AnzahlMasken);
    m_AnzahlMasken = value;
    // The lists are filled to maxMasken whatever the count is, and never shortened. Going from 3
    // chambers to 2 and back to 3 therefore brings the third one back with its data.
    const size_t n = maxMasken;
    while (MaskeSymbolNameVec.size() < n)
        MaskeSymbolNameVec.push_back(kStandardSymbol);
    while (MaskeSymbolSystemVec.size() < n)
        MaskeSymbolSystemVec.push_back(true);
    while (MaskeFarbeVec.size() < n)
        MaskeFarbeVec.push_back(clRot);
    while (MaskeDurchmesserVec.size() < n)
        MaskeDurchmesserVec.push_back(kStandardDurchmesser);
    while (MaskeLeuchtmittelVec.size() < n)
        MaskeLeuchtmittelVec.push_back(lmLED);
}

void Head::setAnzahlMaskenAnpassung(int value)
{
    updateModified(value != m_AnzahlMaskenAnpassung);
    m_AnzahlMaskenAnpassung = value;
    // The count is passed unchanged, so this marks nothing further; it only makes sure the lists
    // are filled.
    setAnzahlMasken(m_AnzahlMasken);
}

int Head::getAnzahlMaskenGesamt() const
{
    // Count 3 with adjustment 2 gives 4, and count 1 with adjustment -2 gives 1. The stored
    // numbers are not limited, only this result.
    return std::clamp(m_AnzahlMasken + m_AnzahlMaskenAnpassung, 1, maxMasken);
}

void Head::ResetAnzahlMaskenAnpassung()
{
    // The adjustment has to go first, so that the loop starts at the plain count. With count 2 and
    // adjustment 1, chambers 2 and 3 (0-based) are reset.
    setAnzahlMaskenAnpassung(0);
    for (int i = getAnzahlMaskenGesamt(); i < int(MaskeSymbolNameVec.size()); ++i) {
        if (hasMaske(i))
            resetMaske(i);
    }
}

const QString& Head::getMaskeSymbolName(int maske) const
{
    KV_ASSERT(inList(MaskeSymbolNameVec, maske), "index < MaskeSymbolNameVec.size()");
    return MaskeSymbolNameVec[size_t(maske)];
}

bool Head::getMaskeSymbolSystem(int maske) const
{
    KV_ASSERT(inList(MaskeSymbolSystemVec, maske), "index < MaskeSymbolSystemVec.size()");
    return MaskeSymbolSystemVec[maske];
}

TColor Head::getMaskFarbe(int maske) const
{
    KV_ASSERT(inList(MaskeFarbeVec, maske), "index < MaskeFarbeVec.size()");
    return MaskeFarbeVec[size_t(maske)];
}

float Head::getMaskeDurchmesser(int maske) const
{
    KV_ASSERT(inList(MaskeDurchmesserVec, maske), "index < MaskeDurchmesserVec.size()");
    // The stored diameter survives a pseudo colour and shows again once the chamber gets a real
    // colour.
    return istPseudoFarbe(getMaskFarbe(maske)) ? 0.0f : MaskeDurchmesserVec[size_t(maske)];
}

TLeuchtmittel Head::getMaskeLeuchtmittel(int maske) const
{
    KV_ASSERT(inList(MaskeLeuchtmittelVec, maske), "index < MaskeLeuchtmittelVec.size()");
    return istPseudoFarbe(getMaskFarbe(maske)) ? lmNone : MaskeLeuchtmittelVec[size_t(maske)];
}

bool Head::hasMaske(int maske) const
{
    return inList(MaskeSymbolNameVec, maske) && inList(MaskeSymbolSystemVec, maske) && inList(MaskeFarbeVec, maske)
        && inList(MaskeDurchmesserVec, maske) && inList(MaskeLeuchtmittelVec, maske);
}

void Head::setMaskeSymbolName(int maske, const QString& value)
{
    KV_ASSERT(inList(MaskeSymbolNameVec, maske), "index < MaskeSymbolNameVec.size()");
    updateModified(value != MaskeSymbolNameVec[size_t(maske)]);
    MaskeSymbolNameVec[size_t(maske)] = value;
}

void Head::setMaskeSymbolSystem(int maske, bool value)
{
    KV_ASSERT(inList(MaskeSymbolSystemVec, maske), "index < MaskeSymbolSystemVec.size()");
    updateModified(value != MaskeSymbolSystemVec[maske]);
    MaskeSymbolSystemVec[maske] = value;
}

void Head::setMaskeFarbe(int maske, TColor value)
{
    KV_ASSERT(inList(MaskeFarbeVec, maske), "index < MaskeFarbeVec.size()");
    updateModified(value != MaskeFarbeVec[size_t(maske)]);
    MaskeFarbeVec[size_t(maske)] = value;
}

void Head::setMaskeDurchmesser(int maske, float value)
{
    KV_ASSERT(inList(MaskeDurchmesserVec, maske), "index < MaskeDurchmesserVec.size()");
    // Compares with the stored diameter, not with the 0 that the getter reports for a pseudo
    // colour.
    updateModified(value != MaskeDurchmesserVec[size_t(maske)]);
    MaskeDurchmesserVec[size_t(maske)] = value;
}

void Head::setMaskeLeuchtmittel(int maske, TLeuchtmittel value)
{
    KV_ASSERT(inList(MaskeLeuchtmittelVec, maske), "index < MaskeLeuchtmittelVec.size()");
    updateModified(value != MaskeLeuchtmittelVec[size_t(maske)]);
    MaskeLeuchtmittelVec[size_t(maske)] = value;
}

// Goes through the setters, so resetting a chamber that already is a default one leaves the head
// unmodified.
void Head::resetMaske(int maske)
{
    KV_ASSERT(hasMaske(maske), "index < MaskeSymbolNameVec.size()");
    setMaskeSymbolName(maske, kStandardSymbol);
    setMaskeSymbolSystem(maske, true);
    setMaskeFarbe(maske, clRot);
    setMaskeDurchmesser(maske, kStandardDurchmesser);
    setMaskeLeuchtmittel(maske, lmLED);
}

namespace {

// Chambers per head of a new group of this kind. A kind outside the list (only a damaged
// file can bring one) is equipped like a vehicle group.
int begriffigForKind(int kind, int farbfolge)
{
    switch (kind) {
    case 1:
    case 7:
        return 2;
    case 2:
    case 4:
        return 3;
    case 3:
    case 5:
    case 6:
        return 1;
    default:
        break;
    }
    if (kind >= 8 && kind <= 19)
        return 1;
    // Reached by kinds outside the lists, for instance 0: a Farbfolge of 100 or more gives two
    // chambers, a lower one three.
    return farbfolge > 99 ? 2 : 3;
}

} // namespace

SignalgeberausstattungDataGruppe::SignalgeberausstattungDataGruppe(int gruppeIdx)
    : m_GruppeIdx(gruppeIdx)
{
    Reset();
}

// The first two calls create the heads while m_KFBP may still hold the previous kind, or 0 during
// construction. Once kind and chamber count are known, every head is initialised again, which
// makes the earlier result irrelevant. The flag is cleared last because the setters above may have
// set it.
void SignalgeberausstattungDataGruppe::Reset()
{
    setAnzahlSignalgeber(2);
    setAnzahlBegriffig(3);
    const STAMM_TYP stamm = stammOf(m_GruppeIdx);
    m_KFBP = stamm.KFBP;
    // Assigned directly, as InitSignalgeber hands the count to each head in the loop below.
    m_AnzahlBegriffig = begriffigForKind(m_KFBP, stamm.Farbfolge);
    for (size_t i = 0; i < Signalgeber.size(); ++i)
        InitSignalgeber(Signalgeber[i], int(i));
    m_modified = false;
}

void SignalgeberausstattungDataGruppe::setAnzahlSignalgeber(int value)
{
    if (value != m_AnzahlSignalgeber)
        m_modified = true;
    m_AnzahlSignalgeber = value;
    UpdateSignalgeber();
}

void SignalgeberausstattungDataGruppe::setAnzahlBegriffig(int value)
{
    if (value != m_AnzahlBegriffig)
        m_modified = true;
    m_AnzahlBegriffig = value;
    // Existing heads only get the new count; their symbols, colours and lamps are not set back to
    // the defaults of the kind.
    for (auto& s : Signalgeber)
        s.setAnzahlMasken(value);
    UpdateSignalgeber();
}

// Works in layers: basic colours and standard chambers first, then what the kind changes, then the
// dark chambers, so a later step overrides an earlier one. Uses m_KFBP and m_AnzahlBegriffig,
// which must be current.
void SignalgeberausstattungDataGruppe::InitSignalgeber(Head& s, int index)
{
    const int b = m_AnzahlBegriffig;
    // Comes before any chamber setter, because it fills the lists of a new head.
    s.setAnzahlMasken(b);
    s.setAnzahlMaskenAnpassung(0);
    s.id = index;
    s.setBezeichnung(QString());
    s.setKontrastblende(false);

    // At least 1 even for a count of 0, so chamber 0 gets its colour while the loops up to belegt
    // do nothing.
    const int sichtbar = s.getAnzahlMaskenGesamt();
    const TColor grundfarben[] = {Head::clRot, Head::clGelb, Head::clGruen};
    for (int i = 0; i < 3 && i < sichtbar; ++i)
        s.setMaskeFarbe(i, grundfarben[i]);

    // Chambers beyond the lists (a chamber count above the maximum) do not exist.
    const int belegt = std::min(b, maxMasken);
    for (int i = 0; i < belegt; ++i) {
        s.setMaskeSymbolName(i, kStandardSymbol);
        s.setMaskeSymbolSystem(i, true);
        s.setMaskeDurchmesser(i, kStandardDurchmesser);
        s.setMaskeLeuchtmittel(i, lmLED);
    }

    // Index of the first chamber without a signal. By default the fourth one stays dark, as there
    // are only three basic colours.
    int dunkelAb = 3;
    switch (m_KFBP) {
    case 1:
        s.setMaskeSymbolName(0, QStringLiteral("0150"));
        if (sichtbar > 1) {
            s.setMaskeSymbolName(1, QStringLiteral("0151"));
            // Replaces the yellow that the basic colours gave the second chamber.
            s.setMaskeFarbe(1, Head::clGruen);
        }
        dunkelAb = 2;
        break;
    case 3:
        s.setMaskeFarbe(0, Head::clGruen);
        dunkelAb = 1;
        break;
    case 4:
        for (int i = 0; i < belegt; ++i)
            s.setMaskeSymbolName(i, QStringLiteral("0400"));
        break;
    case 5:
        s.setMaskeSymbolName(0, QStringLiteral("0075"));
        // With a pseudo colour the getters report no diameter and no lamp, although 200 and LED
        // were stored above.
        s.setMaskeFarbe(0, Head::clHilfssignal);
        dunkelAb = 1;
        break;
    case 6:
        s.setMaskeSymbolName(0, QStringLiteral("0154"));
        s.setMaskeFarbe(0, Head::clTonVibration);
        dunkelAb = 1;
        break;
    case 7:
        for (int i = 0; i < belegt; ++i) {
            s.setMaskeSymbolName(i, QStringLiteral("0152"));
            s.setMaskeFarbe(i, Head::clGelb);
        }
        break;
    default:
        if (m_KFBP >= 8 && m_KFBP <= 19) {
            s.setMaskeFarbe(0, Head::clWeiss);
            dunkelAb = 1;
        }
        break;
    }

    // Colour 0 is not a pseudo colour, so diameter 0 and no lamp have to be stored explicitly. For
    // kind 1 with three chambers, the third is darkened here.
    for (int i = dunkelAb; i < belegt; ++i) {
        s.setMaskeSymbolName(i, kStandardSymbol);
        s.setMaskeSymbolSystem(i, true);
        s.setMaskeDurchmesser(i, 0.0f);
        s.setMaskeLeuchtmittel(i, lmNone);
        s.setMaskeFarbe(i, 0);
    }
    // The setters above have marked the head; default equipment does not count as a change.
    s.m_modified = false;
}

void SignalgeberausstattungDataGruppe::UpdateSignalgeber()
{
    // A negative count (only a damaged file holds one) means no heads.
    const size_t soll = size_t(std::max(0, m_AnzahlSignalgeber));
    // Heads are added and removed at the end only, so the remaining ones keep their equipment and
    // their id stays equal to their index.
    while (Signalgeber.size() < soll) {
        SignalgeberausstattungDataGruppeSignalgeber s;
        InitSignalgeber(s, int(Signalgeber.size()));
        Signalgeber.push_back(std::move(s));
    }
    while (Signalgeber.size() > soll)
        Signalgeber.pop_back();
}

void SignalgeberausstattungDataGruppe::setModified(bool value)
{
    // The value goes to every head as well; clearing the group alone would leave getModified true
    // through a changed head.
    m_modified = value;
    for (auto& s : Signalgeber)
        s.m_modified = value;
}

bool SignalgeberausstattungDataGruppe::getModified() const
{
    return m_modified || std::any_of(Signalgeber.begin(), Signalgeber.end(), [](const auto& s) { return s.m_modified; });
}
