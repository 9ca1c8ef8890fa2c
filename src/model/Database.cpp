/*
 * Reads, writes and compares the sections of the data set in one fixed order: the paths at 0, the
 * equipment at 1, then the sixteen records of recordSections(). The stream, the changed flags, the
 * section images and the tuple of contents() share that order, so a section added or moved in one
 * has to follow in the others. A read goes through lesen, which gates sections on the stream
 * version and, when given a snapshot, hands old content over before clearing it, so that
 * restoreSnapshot can undo a read that broke off. Editors use the typed LoadData and SaveData
 * pairs; a store that differs raises the section's flag, while clear() and the stream read and
 * write lower it.
 */
#include "Database.h"

#include "ERechnenZwischenzeitWegData.h"
#include "IntergreenCalcRecords.h"
#include "SignalgeberausstattungData.h"
#include "common/IShowLoadSaveProgressForm.h"
#include "common/KvAssert.h"
#include "common/MessageHook.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <utility>

namespace {

// The database that the intergreen-distance defaults of the fixed records clear: the one
// made last, as long as it lives.
const Database* g_distanceClearerOwner = nullptr;

// Version number of the block behind the last record section. The writer puts two ints after it,
// and lesen skips two ints when it finds this version.
constexpr int kTrailingBlockVersion = 1;

// Stores the new records and tells whether they are more than a reordering of the old ones.
// Stores an editor's block unless it holds what the stored one holds by value, so that Ok
// on an editor that was only looked at leaves the data set and its file as they were.
template <typename Data>
bool storeIfChanged(Data& stored, const Data& fresh)
{
    if (GrowingVectors::gleicheFelder(stored.werte(), fresh.werte()))
        return false;
    stored = fresh;
    return true;
}

// A block's bytes as the data file holds them.
template <typename Block>
QByteArray gespeichert(Block& block)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    block.SaveData(buffer);
    return buffer.data();
}

// Takes an editor's data into a block and tells whether the block now holds other bytes
// than it held, so that Ok on an editor that was only looked at leaves the data set's change
// state as it was.
template <typename Block, typename Source>
bool storeIfDiffers(Block& stored, const Source* source)
{
    // The old bytes have to be taken first, because the store below overwrites the block whether
    // or not anything differs.
    const QByteArray vorher = gespeichert(stored);
    stored.SaveData(source);
    return gespeichert(stored) != vorher;
}

// Compares as multisets: each new record uses up one equal old record. Old {A, A, B} against new
// {B, A, A} leaves nothing over and counts as unchanged, while new {A, B} leaves one A over and
// counts as changed. The new order is stored in both cases.
template <typename Record>
bool storeCompared(std::vector<Record>& stored, std::vector<Record> fresh)
{
    std::vector<Record> old = std::move(stored);
    stored.clear();
    bool changed = false;
    for (Record& record : fresh) {
        // A linear search per record, so the cost grows with the product of both lengths; Record
        // needs only operator==, no ordering or hash.
        const auto same = std::find(old.begin(), old.end(), record);
        if (same == old.end())
            changed = true;
        else
            old.erase(same);
        stored.push_back(std::move(record));
    }
    // What is left in old was removed by the editor. Without this test a pure deletion would go
    // unnoticed, since every remaining record still finds its match.
    return changed || !old.empty();
}

} // namespace

// The table that drives reading, writing, clearing and the flags of the record sections. Entry i
// is section i + 2 everywhere else. The number is the first stream version that holds the section,
// so entries sharing one, such as the four with 11, came in together. Pointers and lambdas refer
// to this object, so a table must not outlive it.
std::array<Database::Section, 16> Database::recordSections()
{
    return {{
        {&m_DBAnfBeiGruenLoeschenData, 4, &m_DBAnfBeiGruenLoeschenDataChanged,
         [this] { m_DBAnfBeiGruenLoeschenData.clear(); }},
        {&m_DBParameterlisteBezeichnungenData, 5, &m_DBParameterlisteBezeichnungenDataChanged,
         [this] { m_DBParameterlisteBezeichnungenData.clear(); }},
        {&m_DehnzeitParameterlisten1, 6, &m_DehnzeitParameterlisten1Changed, [this] { m_DehnzeitParameterlisten1.clear(); }},
        {&m_DehnzeitParameterlisten2, 6, &m_DehnzeitParameterlisten2Changed, [this] { m_DehnzeitParameterlisten2.clear(); }},
        {&m_DBOptionenParameterlistenData, 7, &m_DBOptionenParameterlistenDataChanged,
         [this] { m_DBOptionenParameterlistenData.reset(); }},
        {&m_DBProgrammwechselAufAnforderungData, 8, &m_DBProgrammwechselAufAnforderungDataChanged,
         [this] { m_DBProgrammwechselAufAnforderungData.clear(); }},
        {&m_DBEAllRotVorrangschaltungData, 9, &m_DBEAllRotVorrangschaltungDataChanged,
         [this] { m_DBEAllRotVorrangschaltungData.clear(); }},
        {&m_DBPwDErweitertData, 10, &m_DBPwDErweitertDataChanged, [this] { m_DBPwDErweitertData.clear(); }},
        {&m_DBDauerAnforferungenSetzenData, 11, &m_DBDauerAnforferungenSetzenDataChanged,
         [this] { m_DBDauerAnforferungenSetzenData.clear(); }},
        {&m_DBMaxGruenSchaltenDehnpunktData1, 11, &m_DBMaxGruenSchaltenDehnpunktData1Changed,
         [this] { m_DBMaxGruenSchaltenDehnpunktData1.clear(); }},
        {&m_DBMaxGruenSchaltenDehnpunktData2, 11, &m_DBMaxGruenSchaltenDehnpunktData2Changed,
         [this] { m_DBMaxGruenSchaltenDehnpunktData2.clear(); }},
        {&m_DBMeldereingangSetzenData, 11, &m_DBMeldereingangSetzenDataChanged,
         [this] { m_DBMeldereingangSetzenData.clear(); }},
        {&m_DBAnlagenfunktionenData, 12, &m_DBAnlagenfunktionenDataChanged, [this] { m_DBAnlagenfunktionenData.clear(); }},
        {&m_DBAnforderungUnterdrueckenData, 13, &m_DBAnforderungUnterdrueckenDataChanged,
         [this] { m_DBAnforderungUnterdrueckenData.clear(); }},
        {&m_DBZuordnungUebergangsProgData, 14, &m_DBZuordnungUebergangsProgDataChanged,
         [this] { m_DBZuordnungUebergangsProgData.clear(); }},
        {&m_DBUebergangsprogrammeData, 15, &m_DBUebergangsprogrammeDataChanged,
         [this] { m_DBUebergangsprogrammeData.clear(); }},
    }};
}

void Database::StepProgress()
{
    // A database made for comparison has no form, and its steps do nothing.
    if (m_pProgressForm)
        m_pProgressForm->ShowLoadSaveProgressStep();
}

// Empties the content and lowers the flags, so an emptied database counts as unchanged. The
// version and the spare storage in m_reusable stay as they are.
void Database::clear()
{
    m_allZwischenzeitWegData.clear();
    m_ZwischenzeitWegDataChanged = false;
    m_DBSignalgeberausstattungDataGruppe.clear();
    m_SignalgeberausstattungDataGruppChanged = false;
    for (Section& s : recordSections()) {
        s.clear();
        *s.changed = false;
    }
}

// The flags are listed by hand here, not taken from recordSections(), so a new section needs its
// flag added in this expression too, or its edits would not show as a change.
bool Database::getChanged() const
{
    return m_ZwischenzeitWegDataChanged || m_SignalgeberausstattungDataGruppChanged || m_DBAnfBeiGruenLoeschenDataChanged
        || m_DBParameterlisteBezeichnungenDataChanged || m_DehnzeitParameterlisten1Changed
        || m_DehnzeitParameterlisten2Changed || m_DBOptionenParameterlistenDataChanged
        || m_DBProgrammwechselAufAnforderungDataChanged || m_DBEAllRotVorrangschaltungDataChanged
        || m_DBPwDErweitertDataChanged || m_DBDauerAnforferungenSetzenDataChanged
        || m_DBMaxGruenSchaltenDehnpunktData1Changed || m_DBMaxGruenSchaltenDehnpunktData2Changed
        || m_DBMeldereingangSetzenDataChanged || m_DBAnlagenfunktionenDataChanged
        || m_DBAnforderungUnterdrueckenDataChanged || m_DBZuordnungUebergangsProgDataChanged
        || m_DBUebergangsprogrammeDataChanged;
}

// Puts the flags in section order: 0 the paths, 1 the equipment, then record i at i + 2, so the
// last of the sixteen records lands at 17. changedFlags() and setChangedFlags() both go through
// this order, which is what makes their arrays interchangeable.
std::array<bool*, 18> Database::changedFlagPointers()
{
    std::array<bool*, 18> flags{&m_ZwischenzeitWegDataChanged, &m_SignalgeberausstattungDataGruppChanged};
    const auto sections = recordSections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        flags[i + 2] = sections[i].changed;
    return flags;
}

Database::ChangedFlags Database::changedFlags() const
{
    ChangedFlags result{};
    // The cast is needed because the table hands out writable pointers; here they are only read.
    const auto flags = const_cast<Database*>(this)->changedFlagPointers();
    for (std::size_t i = 0; i < flags.size(); ++i)
        result[i] = *flags[i];
    return result;
}

void Database::setChangedFlags(const ChangedFlags& values)
{
    const auto flags = changedFlagPointers();
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i] = values[i];
}

namespace {

// Turns the tuple of references from contents() into a tuple of values. Its return type also
// defines the layout of a snapshot, so a member added to contents() is carried in snapshots
// without further change.
template <typename... T>
std::tuple<std::remove_cvref_t<T>...> copiesOf(const std::tuple<T&...>& members)
{
    return std::apply([](const auto&... m) { return std::tuple<std::remove_cvref_t<T>...>(m...); }, members);
}

// Decides in handOver between moving and copying. BoolVectorVector is named separately because it
// does not match the std::vector pattern.
template <typename T>
constexpr bool isVector = false;
template <typename T, typename A>
constexpr bool isVector<std::vector<T, A>> = true;
template <>
constexpr bool isVector<BoolVectorVector> = true;

// Hands element i of the live sections over to the kept ones. A list moves, as the read
// empties it next anyway, and the live list takes the storage of the spare one, when there is
// one, for the read to fill; a record is copied, so whatever its clearing leaves stays as it was.
template <typename Live, typename Kept, std::size_t... I>
void handOver(Live& live, Kept& kept, Kept* spare, std::size_t i, std::index_sequence<I...>)
{
    // Turns the run-time section number into a compile-time tuple index: the fold below compares
    // each index with i and calls this for the one that matches. An i outside the tuple matches
    // none and does nothing.
    const auto one = [&](auto index) {
        constexpr std::size_t J = decltype(index)::value;
        auto& from = std::get<J>(live);
        auto& to = std::get<J>(kept);
        if constexpr (isVector<std::remove_cvref_t<decltype(from)>>) {
            to = std::move(from);
            // The storage lent here still holds records of an earlier read, so the live list has
            // no meaningful content until the caller clears or refills it. Each spare list is
            // moved out and can be lent once.
            if (spare)
                from = std::move(std::get<J>(*spare));
        } else {
            to = from;
        }
    };
    ((I == i ? one(std::integral_constant<std::size_t, I>{}) : void()), ...);
}

// Copies back the elements marked taken.
template <typename Live, typename Kept, std::size_t N, std::size_t... I>
void assignTaken(Live& live, const Kept& kept, const std::array<bool, N>& taken, std::index_sequence<I...>)
{
    ((taken[I] ? void(std::get<I>(live) = std::get<I>(kept)) : void()), ...);
}

} // namespace

// Defined here because the header only declares it; the layout comes from contents(), so the tuple
// index of an element equals its section number.
struct Database::Snapshot::Contents {
    decltype(copiesOf(std::declval<Database&>().contents())) sections;
    static constexpr std::size_t count = std::tuple_size_v<decltype(sections)>;
    // Which sections the snapshot holds; the snapshot of a read holds only those it replaced.
    std::array<bool, count> taken{};
    // Flags and version are kept for the whole database, not per section, as a read changes them
    // even where it has not yet replaced any content.
    ChangedFlags changed{};
    int version = 0;
};

// The special members are defaulted here and not in the header because deleting a Contents through
// the unique_ptr needs the complete type. A default-made snapshot holds nothing and cannot be
// restored until a snapshotting read or takeSnapshot() fills it.
Database::Snapshot::Snapshot() = default;
Database::Snapshot::~Snapshot() = default;
Database::Snapshot::Snapshot(Snapshot&&) noexcept = default;
Database::Snapshot& Database::Snapshot::operator=(Snapshot&&) noexcept = default;

Database::Database(IShowLoadSaveProgressForm* progressForm)
    : m_pProgressForm(progressForm)
{
    // Registers this object's paths with the process-wide clearer, replacing whatever an earlier
    // database registered. The callback captures this, so the destructor has to withdraw it. It
    // empties the paths without touching their changed flag.
    g_distanceClearerOwner = this;
    SetIntergreenDistanceClearer([this] { m_allZwischenzeitWegData.clear(); });
}

// Leaves the clearer alone, so reading a file into this object does not redirect the clearing away
// from the data set's own paths.
Database::Database(Vergleich) : m_pProgressForm(nullptr) {}

std::array<QByteArray, Database::Abschnittszahl> Database::Abschnitte() const
{
    // The cast is needed because recordSections() and the SaveData calls are not const.
    auto& self = const_cast<Database&>(*this);
    std::array<QByteArray, Abschnittszahl> bilder;
    // Each section gets a buffer of its own that writes straight into its array element, so a
    // difference can be traced to one section. The stream version and the trailing block are left
    // out.
    const auto schreiben = [&bilder](std::size_t i, const auto& was) {
        QBuffer out(&bilder[i]);
        out.open(QIODevice::WriteOnly);
        was(out);
    };
    schreiben(0, [&self](QIODevice& out) {
        const int paths = int(self.m_allZwischenzeitWegData.size());
        Save(out, &paths);
        for (auto& path : self.m_allZwischenzeitWegData)
            path.SaveData(out);
    });
    schreiben(1, [&self](QIODevice& out) {
        const int groups = int(self.m_DBSignalgeberausstattungDataGruppe.size());
        Save(out, &groups);
        for (auto& group : self.m_DBSignalgeberausstattungDataGruppe)
            group.SaveData(out);
        // A second pass after all groups, as in the stream, so the image of the equipment also
        // covers the data that came with version 3.
        for (const auto& group : self.m_DBSignalgeberausstattungDataGruppe)
            group.SavePatchDataVersion2(out);
    });
    std::size_t i = 2;
    for (Section& s : self.recordSections())
        schreiben(i++, [&s](QIODevice& out) { s.record->SaveData(out); });
    return bilder;
}

Database::~Database()
{
    // Another database may have taken over the clearer since. If A is made and then B, destroying
    // A must leave B's callback in place; destroying B first removes the callback, and A does not
    // get it back.
    if (g_distanceClearerOwner != this)
        return;
    g_distanceClearerOwner = nullptr;
    SetIntergreenDistanceClearer({});
}

Database::Snapshot Database::takeSnapshot() const
{
    auto& self = const_cast<Database&>(*this);
    Snapshot snapshot;
    snapshot.m_contents.reset(new Snapshot::Contents{copiesOf(self.contents()), {}, changedFlags(), version});
    // A full copy covers every section; without the marks restoreSnapshot would skip them all.
    snapshot.m_contents->taken.fill(true);
    return snapshot;
}

void Database::restoreSnapshot(const Snapshot& snapshot)
{
    // Holds for a default-made snapshot no more than for one already passed to reuseReplaced(), as
    // both have no contents.
    KV_ASSERT(snapshot.m_contents != nullptr, "snapshot");
    auto live = contents();
    // Assigns through the references in live, so the members themselves change. Unmarked sections
    // are skipped: in the snapshot of a broken-off read they hold empty defaults that would wipe
    // content the read never reached. The snapshot is copied from and can be restored again.
    assignTaken(live, snapshot.m_contents->sections, snapshot.m_contents->taken, std::make_index_sequence<Snapshot::Contents::count>());
    setChangedFlags(snapshot.m_contents->changed);
    version = snapshot.m_contents->version;
}

void Database::reuseReplaced(Snapshot&& replaced)
{
    // Frees any storage kept from before and empties the caller's snapshot. The lists are lent out
    // only by a read that takes a snapshot; the plain LoadData leaves them unused.
    m_reusable = std::move(replaced.m_contents);
}

// Has to run before the section is cleared or refilled, otherwise the snapshot would keep the
// emptied state. Without a snapshot the old content is simply dropped by the read.
void Database::aufheben(Snapshot* before, std::size_t i)
{
    if (!before)
        return;
    auto live = contents();
    handOver(live, before->m_contents->sections, m_reusable ? &m_reusable->sections : nullptr, i,
             std::make_index_sequence<Snapshot::Contents::count>());
    // Marked after the handover, so a section counts as held once its content has arrived in the
    // snapshot.
    before->m_contents->taken[i] = true;
}

// ---- the stream ----

void Database::SaveData(QIODevice& out)
{
    // The newest version is written whichever one the data was read from, since everything below
    // uses the newest layout. The member version keeps the number of the last read.
    Save(out, &currentVersion);

    const int paths = int(m_allZwischenzeitWegData.size());
    Save(out, &paths);
    for (auto& path : m_allZwischenzeitWegData)
        path.SaveData(out);
    StepProgress();
    // Lowered as soon as the section is written, before the outcome of the whole save is known. A
    // caller that may have to report failure takes changedFlags() beforehand and puts them back.
    m_ZwischenzeitWegDataChanged = false;

    const int groups = int(m_DBSignalgeberausstattungDataGruppe.size());
    Save(out, &groups);
    for (auto& group : m_DBSignalgeberausstattungDataGruppe)
        group.SaveData(out);
    StepProgress();
    // Written after all groups instead of beside each one, because lesen reads all groups first
    // and then this data in a loop of its own.
    for (const auto& group : m_DBSignalgeberausstattungDataGruppe)
        group.SavePatchDataVersion2(out);
    StepProgress();
    m_SignalgeberausstattungDataGruppChanged = false;

    for (Section& s : recordSections()) {
        s.record->SaveData(out);
        *s.changed = false;
    }

    // The reader drops both values, but they have to be present: it takes two ints off the stream
    // here.
    const int zero = 0;
    Save(out, &kTrailingBlockVersion);
    Save(out, &zero);
    Save(out, &zero);
}

void Database::LoadData(StreamIn& in) { lesen(in, nullptr); }

void Database::LoadData(StreamIn& in, Snapshot& before)
{
    // Flags and version are recorded now because lesen overwrites them. The sections start out
    // empty and unmarked and fill up one at a time as the read reaches them.
    before.m_contents.reset(new Snapshot::Contents{{}, {}, changedFlags(), version});
    lesen(in, &before);
}

void Database::lesen(StreamIn& in, Snapshot* before)
{
    // Stays 0 until the number has been read. A stream with version 0 passes none of the gates
    // below, so every section ends up empty.
    version = 0;
    Load(in, &version);
    if (version > currentVersion) {
        // Read on as the newest version this program knows; what the newer one appended is lost.
        MessageHook::show(StringTools::substResourceString(1601, QStringLiteral("{1}"), QString::number(version),
                                                           QStringLiteral("{2}"), QString::number(currentVersion)),
                          LoadStr(1600), MbIconError);
    }

    aufheben(before, 0);
    m_allZwischenzeitWegData.clear();
    if (version >= 1) {
        const int n = LoadCount(in, DBZwischenzeitWegData::minSize);
        // Room for all at once: growing would copy every record read so far.
        m_allZwischenzeitWegData.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            DBZwischenzeitWegData path;
            path.LoadData(in);
            m_allZwischenzeitWegData.push_back(std::move(path));
        }
    }
    // Data just read matches its stream, so it counts as unchanged even if the old content had
    // been edited.
    m_ZwischenzeitWegDataChanged = false;
    StepProgress();

    // Comes before the list is emptied into storage; with a spare at hand, the records reused
    // below are then those of the spare.
    aufheben(before, 1);
    // The groups are read into the records the list holds, so their heads, texts and lists
    // keep their storage; a refused count leaves no groups.
    auto storage = std::exchange(m_DBSignalgeberausstattungDataGruppe, {});
    if (version >= 2) {
        const int n = LoadCount(in, DBSignalgeberausstattungDataGruppe::minSize);
        // Given back only once the count has been accepted. Until then the member is empty, and
        // for a version below 2 it stays so.
        m_DBSignalgeberausstattungDataGruppe = std::move(storage);
        LoadRecords(in, m_DBSignalgeberausstattungDataGruppe, n);
        if (version >= 3) {
            for (auto& group : m_DBSignalgeberausstattungDataGruppe)
                group.LoadUpdateDataVersion2(in);
        }
    }
    m_SignalgeberausstattungDataGruppChanged = false;

    std::size_t i = 2;
    for (Section& s : recordSections()) {
        aufheben(before, i++);
        // Cleared even when the stream is too old to hold the section, so nothing of the previous
        // data set remains. A version 10 stream fills the eight records up to gate 10 and leaves
        // the eight from gate 11 on empty.
        s.clear();
        if (version >= s.gate)
            s.record->LoadData(in);
        *s.changed = false;
    }

    // Also entered for streams newer than currentVersion, as they are read on like the newest
    // known one.
    if (version >= 16) {
        const int blockVersion = LoadVersionUpTo(in, kTrailingBlockVersion, "Database");
        if (blockVersion == kTrailingBlockVersion) {
            int dropped = 0;
            Load(in, &dropped);
            Load(in, &dropped);
        }
    }
    StepProgress();
}

// ---- copying sections out and back ----

void Database::LoadData(ERechnenZwischenzeitWegDataVectorMap* map) const
{
    // Walks the stored paths in order and leaves out those whose pair the map does not hold; no
    // new pairs are made.
    for (const DBZwischenzeitWegData& path : m_allZwischenzeitWegData) {
        ERechnenZwischenzeitWegDataVector* rows = map->find(path.m_von, path.m_nach);
        if (!rows)
            continue;
        // Built for every path, even when the test below takes only its lane names and drops the
        // rest of the row.
        auto row = path.CreateNewERechnenZwischenzeitWegData(rows);
        // The first stored path of a pair only names the lanes of the row the map holds.
        if (rows->size() == 1 && (*rows)[0]->m_SpurkennungNochNichtGesetzt) {
            (*rows)[0]->setSpurkennungR(row->m_SpurkennungR);
            (*rows)[0]->setSpurkennungE(row->m_SpurkennungE);
            continue;
        }
        rows->append(std::move(row));
    }
}

void Database::SaveData(const ERechnenZwischenzeitWegDataVectorMap* map)
{
    // The map is flattened to one list in the map's own order. That order may differ from the
    // stored one, which is why the comparison ignores order.
    std::vector<DBZwischenzeitWegData> fresh;
    for (const auto& [key, rows] : *map) {
        for (int i = 0; i < rows->size(); ++i)
            fresh.emplace_back((*rows)[i]);
    }
    if (storeCompared(m_allZwischenzeitWegData, std::move(fresh)))
        m_ZwischenzeitWegDataChanged = true;
}

void Database::LoadData(SignalgeberausstattungDataGruppeVector* vector) const
{
    KV_ASSERT(vector != nullptr, "vector");
    vector->clear();
    // The groups are numbered from 0 by their place in the stored list, so the number is not a
    // lasting identity once groups are reordered or removed.
    int i = 0;
    for (const auto& stored : m_DBSignalgeberausstattungDataGruppe) {
        SignalgeberausstattungDataGruppe group(i++);
        stored.copyData(group);
        // Comes after the copying, so the group reaches the editor marked as unmodified whatever
        // filling it did to the mark.
        group.setModified(false);
        vector->push_back(std::move(group));
    }
}

void Database::SaveData(const SignalgeberausstattungDataGruppeVector* vector)
{
    std::vector<DBSignalgeberausstattungDataGruppe> fresh;
    // Builds every record before the stored list is touched; the editor's groups themselves are
    // left as they are.
    for (const auto& group : *vector)
        fresh.emplace_back(&group);
    if (storeCompared(m_DBSignalgeberausstattungDataGruppe, std::move(fresh)))
        m_SignalgeberausstattungDataGruppChanged = true;
}

// Maps the ids 1 and 2 to the two lists and throws for anything else. SaveData calls it first, so
// an unknown id changes no list and raises no flag, and its choice of flag has just the two ids to
// tell apart.
DBIntIntVectorData& Database::parameterliste(int id)
{
    if (id == 1)
        return m_DehnzeitParameterlisten1;
    if (id == 2)
        return m_DehnzeitParameterlisten2;
    throw Exception(QStringLiteral("not supported id"));
}

void Database::LoadData(int id, IntIntVector* target)
{
    parameterliste(id).LoadData(target);
}

void Database::SaveData(int id, const IntIntVector* source)
{
    DBIntIntVectorData& liste = parameterliste(id);
    if (GrowingVectors::gleicheWerte<IntIntVector>(liste.m_IntIntVector, *source))
        return;
    liste.SaveData(source);
    (id == 1 ? m_DehnzeitParameterlisten1Changed : m_DehnzeitParameterlisten2Changed) = true;
}

// Unlike the ids above, dehnpunkt is not checked: 1 selects the first matrix and any other value
// the second. SaveData divides the values in the same way.
void Database::LoadData(MaxGruenSchaltenDehnpunktDataVector* target, int dehnpunkt) const
{
    (dehnpunkt == 1 ? m_DBMaxGruenSchaltenDehnpunktData1 : m_DBMaxGruenSchaltenDehnpunktData2).LoadData(target);
}

void Database::SaveData(const MaxGruenSchaltenDehnpunktDataVector* source, int dehnpunkt)
{
    if (dehnpunkt == 1) {
        if (storeIfDiffers(m_DBMaxGruenSchaltenDehnpunktData1, source))
            m_DBMaxGruenSchaltenDehnpunktData1Changed = true;
        return;
    }
    if (storeIfDiffers(m_DBMaxGruenSchaltenDehnpunktData2, source))
        m_DBMaxGruenSchaltenDehnpunktData2Changed = true;
}

// The target's type selects the section, so sections sharing a working type need a further
// argument, as the two parameter lists and the two dehnpunkt matrices do.
void Database::LoadData(AnfBeiGruenLoeschenDataVector* target) const { m_DBAnfBeiGruenLoeschenData.LoadData(target); }
void Database::LoadData(SaveStringVector* target) const { m_DBParameterlisteBezeichnungenData.LoadData(target); }
void Database::LoadData(OptionenParameterlistenData* target) const { m_DBOptionenParameterlistenData.LoadData(target); }
void Database::LoadData(ProgrammwechselAufAnforderungData* target) const
{
    m_DBProgrammwechselAufAnforderungData.LoadData(target);
}
void Database::LoadData(EAllRotVorrangschaltungData* target) const { m_DBEAllRotVorrangschaltungData.LoadData(target); }
void Database::LoadData(PwDErweitertData* target) const { m_DBPwDErweitertData.LoadData(target); }
void Database::LoadData(DaueranforderungenSetzenDataVector* target) const
{
    m_DBDauerAnforferungenSetzenData.LoadData(target);
}
void Database::LoadData(MeldereingangSetzenDataVector* target) const { m_DBMeldereingangSetzenData.LoadData(target); }
void Database::LoadData(AnlagenfunktionenData* target) const { m_DBAnlagenfunktionenData.LoadData(target); }
void Database::LoadData(AnforderungUnterdrueckenData* target) const { m_DBAnforderungUnterdrueckenData.LoadData(target); }
void Database::LoadData(ZuordnungUebergangsProgData* target) const { m_DBZuordnungUebergangsProgData.LoadData(target); }
void Database::LoadData(UebergangsprogrammeData* target) const { m_DBUebergangsprogrammeData.LoadData(target); }

void Database::SaveData(const AnfBeiGruenLoeschenDataVector* source)
{
    // The flag is raised on a difference but not lowered on equality, so an earlier unsaved change
    // stays recorded. The other stores follow the same rule.
    if (storeIfDiffers(m_DBAnfBeiGruenLoeschenData, source))
        m_DBAnfBeiGruenLoeschenDataChanged = true;
}

void Database::SaveData(const SaveStringVector* source)
{
    // Compared before storing, so equal texts leave the section untouched; storeIfDiffers, by
    // contrast, stores first and compares the written bytes afterwards.
    if (GrowingVectors::gleicheWerte<SaveStringVector>(m_DBParameterlisteBezeichnungenData.m_Bezeichnungen, *source))
        return;
    m_DBParameterlisteBezeichnungenData.SaveData(source);
    m_DBParameterlisteBezeichnungenDataChanged = true;
}

void Database::SaveData(const OptionenParameterlistenData* source)
{
    // Works on the working object inside the section, so the comparison covers the fields that
    // werte() names; a field missing there could change without being stored.
    if (storeIfChanged(m_DBOptionenParameterlistenData.m_data, *source))
        m_DBOptionenParameterlistenDataChanged = true;
}

void Database::SaveData(const ProgrammwechselAufAnforderungData* source)
{
    if (storeIfChanged(m_DBProgrammwechselAufAnforderungData.m_data, *source))
        m_DBProgrammwechselAufAnforderungDataChanged = true;
}

void Database::SaveData(const EAllRotVorrangschaltungData* source)
{
    if (storeIfChanged(m_DBEAllRotVorrangschaltungData.m_data, *source))
        m_DBEAllRotVorrangschaltungDataChanged = true;
}

void Database::SaveData(const PwDErweitertData* source)
{
    if (storeIfChanged(m_DBPwDErweitertData.m_data, *source))
        m_DBPwDErweitertDataChanged = true;
}

void Database::SaveData(const DaueranforderungenSetzenDataVector* source)
{
    if (storeIfDiffers(m_DBDauerAnforferungenSetzenData, source))
        m_DBDauerAnforferungenSetzenDataChanged = true;
}

void Database::SaveData(const MeldereingangSetzenDataVector* source)
{
    if (storeIfDiffers(m_DBMeldereingangSetzenData, source))
        m_DBMeldereingangSetzenDataChanged = true;
}

void Database::SaveData(const AnlagenfunktionenData* source)
{
    if (storeIfDiffers(m_DBAnlagenfunktionenData, source))
        m_DBAnlagenfunktionenDataChanged = true;
}

void Database::SaveData(const AnforderungUnterdrueckenData* source)
{
    if (storeIfChanged(m_DBAnforderungUnterdrueckenData.m_data, *source))
        m_DBAnforderungUnterdrueckenDataChanged = true;
}

void Database::SaveData(const ZuordnungUebergangsProgData* source)
{
    // Compared by value: the editor shows its empty rows, which a set without assignments
    // does not store.
    if (m_DBZuordnungUebergangsProgData.m_data.gleicheZuordnungen(*source))
        return;
    m_DBZuordnungUebergangsProgData.SaveData(source);
    m_DBZuordnungUebergangsProgDataChanged = true;
}

void Database::SaveData(const UebergangsprogrammeData* source)
{
    // Compared by its stream bytes, so a difference that SaveData does not write to the stream
    // raises no flag.
    if (storeIfDiffers(m_DBUebergangsprogrammeData, source))
        m_DBUebergangsprogrammeDataChanged = true;
}
