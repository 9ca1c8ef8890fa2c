/*
 * Carries the signal-head equipment of a group between the editing objects, the stored records and
 * the database stream. A group writes its counts and then its heads, and each head its fields, in
 * an order that loading must repeat exactly. The mask-count adjustments come in a later patch pass
 * that walks the heads already in memory, so LoadData has to run before LoadUpdateDataVersion2.
 * Loading reuses the storage of earlier contents, but sets them aside first so that a refused
 * count leaves no old entries behind.
 */
#include "DBSignalgeberausstattungData.h"

#include "common/KvAssert.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

using DBHead = DBSignalgeberausstattungDataGruppeSignalgeber;
using DBGroup = DBSignalgeberausstattungDataGruppe;

namespace {

// The per-mask lists are stored whole, each with its own count.
void saveStrings(QIODevice& out, const std::vector<QString>& list)
{
    const int n = int(list.size());
    DatabaseBase::Save(out, &n);
    for (const QString& s : list)
        DatabaseBase::Save(out, &s);
}

// The texts already in the list keep their storage for the texts read into them; a read
// that fails leaves the list as a fresh read would: the texts before the failing one.
void loadStrings(StreamIn& in, std::vector<QString>& list)
{
    // Emptied before the count is read: if LoadCount throws, the old texts go with the local list
    // and the caller's list stays empty.
    std::vector<QString> kept = std::exchange(list, {});
    const int n = DatabaseBase::LoadCount(in, 4);
    list = std::move(kept);
    list.resize(size_t(n));
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            DatabaseBase::Load(in, &list[i]);
        } catch (...) {
            // When the text at index 3 fails, the list is cut to the three before it, which drops
            // the failed text and any older texts still waiting to be overwritten.
            list.resize(i);
            throw;
        }
    }
}

template <typename T>
void saveNumbers(QIODevice& out, const std::vector<T>& list)
{
    // The stream gives each number exactly 4 bytes, so an element type of another size must stop
    // the build before it changes the file format.
    static_assert(sizeof(T) == 4);
    const int n = int(list.size());
    DatabaseBase::Save(out, &n);
    for (const T& v : list)
        DatabaseBase::SaveBytes(out, &v, 4);
}

} // namespace

DBHead::DBSignalgeberausstattungDataGruppeSignalgeber(const SignalgeberausstattungDataGruppeSignalgeber* source)
{
    KV_ASSERT(source != nullptr, "signalgeber");
    m_AnzahlMasken = source->m_AnzahlMasken;
    m_AnzahlMaskenAnpassung = source->m_AnzahlMaskenAnpassung;
    m_Bezeichnung = source->m_Bezeichnung;
    m_Kontrastblende = source->m_Kontrastblende;
    m_MaskeSymbolName = source->MaskeSymbolNameVec;
    m_MaskeSymbolSystem = source->MaskeSymbolSystemVec;
    m_MaskeFarbe = source->MaskeFarbeVec;
    m_MaskeDurchmesser = source->MaskeDurchmesserVec;
    m_MaskeLeuchtmittel = source->MaskeLeuchtmittelVec;
}

void DBHead::copyData(SignalgeberausstattungDataGruppeSignalgeber& target) const
{
    target.setBezeichnung(m_Bezeichnung);
    target.setKontrastblende(m_Kontrastblende);
    target.setAnzahlMasken(m_AnzahlMasken);
    target.setAnzahlMaskenAnpassung(m_AnzahlMaskenAnpassung);
    // The lists are assigned after the setters, so the head ends up with the stored lists whatever
    // the setters did to them.
    target.MaskeSymbolNameVec = m_MaskeSymbolName;
    target.MaskeSymbolSystemVec = m_MaskeSymbolSystem;
    target.MaskeFarbeVec = m_MaskeFarbe;
    target.MaskeDurchmesserVec = m_MaskeDurchmesser;
    target.MaskeLeuchtmittelVec = m_MaskeLeuchtmittel;
    // Comes last so that a modified mark left by the setters above does not survive the copy.
    target.m_modified = false;
}

void DBHead::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "DBSignalgeberausstattungDataGruppeSignalgeber");
    // The adjustment comes with the patch that follows the groups, not with the head.
    m_AnzahlMaskenAnpassung = 0;
    // The order of these reads is the file format and matches SaveData. Moving or adding a field
    // on one side alone would shift everything read after it.
    Load(in, &m_AnzahlMasken);
    Load(in, &m_Bezeichnung);
    Load(in, &m_Kontrastblende);
    loadStrings(in, m_MaskeSymbolName);
    Load(in, &m_MaskeSymbolSystem);
    DatabaseBase::LoadWords(in, m_MaskeFarbe);
    DatabaseBase::LoadWords(in, m_MaskeDurchmesser);
    DatabaseBase::LoadWords(in, m_MaskeLeuchtmittel);
}

void DBHead::SaveData(QIODevice& out)
{
    // The mask-count adjustment is not written here; SavePatchDataVersion2 carries it, and a head
    // loaded without its patch has 0.
    Save(out, &version);
    Save(out, &m_AnzahlMasken);
    Save(out, &m_Bezeichnung);
    Save(out, &m_Kontrastblende);
    saveStrings(out, m_MaskeSymbolName);
    Save(out, &m_MaskeSymbolSystem);
    saveNumbers(out, m_MaskeFarbe);
    saveNumbers(out, m_MaskeDurchmesser);
    saveNumbers(out, m_MaskeLeuchtmittel);
}

void DBHead::LoadUpdateDataVersion2(StreamIn& in)
{
    LoadVersionExact(in, patchVersion, "DBSignalgeberausstattungDataGruppeSignalgeber");
    Load(in, &m_AnzahlMaskenAnpassung);
}

void DBHead::SavePatchDataVersion2(QIODevice& out) const
{
    Save(out, &patchVersion);
    Save(out, &m_AnzahlMaskenAnpassung);
}

bool DBHead::operator==(const DBHead& other) const
{
    // Compares the lists in full, even entries beyond the mask count, and includes the adjustment
    // although it is stored separately.
    return m_AnzahlMasken == other.m_AnzahlMasken && m_AnzahlMaskenAnpassung == other.m_AnzahlMaskenAnpassung
        && m_Bezeichnung == other.m_Bezeichnung && m_Kontrastblende == other.m_Kontrastblende
        && m_MaskeSymbolName == other.m_MaskeSymbolName
        && m_MaskeSymbolSystem == other.m_MaskeSymbolSystem
        && m_MaskeFarbe == other.m_MaskeFarbe && m_MaskeDurchmesser == other.m_MaskeDurchmesser
        && m_MaskeLeuchtmittel == other.m_MaskeLeuchtmittel;
}

DBGroup::DBSignalgeberausstattungDataGruppe(const SignalgeberausstattungDataGruppe* source)
{
    // The heads below are copied by value, so the record keeps no pointer into the editing group.
    // All heads present are taken, even when the count says fewer.
    KV_ASSERT(source != nullptr, "gruppe");
    m_KFBP = source->m_KFBP;
    m_AnzahlSignalgeber = source->m_AnzahlSignalgeber;
    m_AnzahlBegriffig = source->m_AnzahlBegriffig;
    for (const auto& s : source->Signalgeber)
        m_Signalgeber.emplace_back(&s);
}

void DBGroup::copyData(SignalgeberausstattungDataGruppe& target) const
{
    target.m_KFBP = m_KFBP;
    target.setAnzahlSignalgeber(m_AnzahlSignalgeber);
    target.setAnzahlBegriffig(m_AnzahlBegriffig);
    // The smallest of three numbers bounds the copy: a count of 3 with 2 stored heads and 4 in the
    // target copies 2. A negative count becomes 0 first, since as size_t it would turn into a huge
    // number. The target's size is read after its count has been set, as that may change it.
    const size_t n = std::min({size_t(std::max(0, m_AnzahlSignalgeber)), m_Signalgeber.size(), target.Signalgeber.size()});
    for (size_t i = 0; i < n; ++i)
        m_Signalgeber[i].copyData(target.Signalgeber[i]);
}

void DBGroup::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "DBSignalgeberausstattungDataGruppe");
    Load(in, &m_KFBP);
    Load(in, &m_AnzahlSignalgeber);
    Load(in, &m_AnzahlBegriffig);
    // The heads of the earlier read lend their storage to the new ones; a count refused
    // leaves the group without heads.
    std::vector<DBHead> heads = std::exchange(m_Signalgeber, {});
    const int n = LoadCount(in, DBHead::minSize);
    // The editor builds as many heads as the count says: a count beyond both the stored
    // heads and the most a group can have is no equipment the program ever wrote.
    if (m_AnzahlSignalgeber < 0 || m_AnzahlSignalgeber > std::max(n, maxSignalgeber))
        throw EDamagedStream();
    // Reached only when both counts were accepted. After the throw above the group has no heads,
    // though its three number fields already hold what was read.
    m_Signalgeber = std::move(heads);
    LoadRecords(in, m_Signalgeber, n);
}

void DBGroup::SaveData(QIODevice& out)
{
    Save(out, &version);
    Save(out, &m_KFBP);
    Save(out, &m_AnzahlSignalgeber);
    Save(out, &m_AnzahlBegriffig);
    // The number of stored heads is written apart from m_AnzahlSignalgeber because the two may
    // differ; loading reads as many heads as this number says.
    const int n = int(m_Signalgeber.size());
    Save(out, &n);
    for (auto& head : m_Signalgeber)
        head.SaveData(out);
}

void DBGroup::LoadUpdateDataVersion2(StreamIn& in)
{
    LoadVersionExact(in, patchVersion, "DBSignalgeberausstattungDataGruppe");
    // The patch holds no head count of its own. It is read once per head in memory, so the heads
    // must be the same in number and order as when it was saved.
    for (auto& head : m_Signalgeber)
        head.LoadUpdateDataVersion2(in);
}

void DBGroup::SavePatchDataVersion2(QIODevice& out) const
{
    Save(out, &patchVersion);
    for (const auto& head : m_Signalgeber)
        head.SavePatchDataVersion2(out);
}

bool DBGroup::operator==(const DBGroup& other) const
{
    if (this == &other)
        return true;
    if (m_KFBP != other.m_KFBP || m_AnzahlSignalgeber != other.m_AnzahlSignalgeber
        || m_AnzahlBegriffig != other.m_AnzahlBegriffig)
        return false;
    // Only heads within the count matter, and the test above made both counts equal. With a count
    // of 3, two stored heads against three differ at index 2, while two against two can still be
    // equal: a head missing on both sides is skipped.
    for (size_t i = 0; i < size_t(std::max(0, m_AnzahlSignalgeber)); ++i) {
        const bool mine = i < m_Signalgeber.size();
        const bool theirs = i < other.m_Signalgeber.size();
        if (mine != theirs)
            return false;
        if (mine && !(m_Signalgeber[i] == other.m_Signalgeber[i]))
            return false;
    }
    return true;
}
