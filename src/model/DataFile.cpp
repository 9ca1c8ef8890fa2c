#include "model/DataFile.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/CommentFile.h"
#include "model/DataSet.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GespeicherteWerte.h"
#include "model/SitePlanServices.h"
#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// One fixed record as the file holds it: the live global (null for the removed block, which
// is written as zeros and read only into a copy), its place in the whole-set copy, its size.
struct FileRecord {
    void* live;
    std::size_t copyOffset;
    std::size_t size;
};

#define KV_RECORD(name) FileRecord{&name, offsetof(SAVE_TYP, name), sizeof(SAVE_TYP::name)}

// The records every file holds, in file order.
constexpr std::array<FileRecord, 29> kPflichtteil = {{
    KV_RECORD(AD),
    KV_RECORD(PD),
    KV_RECORD(EP_S),
    KV_RECORD(AP1_S),
    KV_RECORD(AP2_S),
    KV_RECORD(EP_P),
    KV_RECORD(AP1_P),
    KV_RECORD(AP2_P),
    KV_RECORD(SCHALT),
    KV_RECORD(ZWI),
    KV_RECORD(GRV),
    KV_RECORD(VTR_KOEPFE),
    KV_RECORD(MEL_VOR),
    KV_RECORD(MW),
    KV_RECORD(SigGrpStamm),
    KV_RECORD(PWD),
    KV_RECORD(RANGIER),
    KV_RECORD(UEBERWACHUNGEN),
    KV_RECORD(DVB),
    KV_RECORD(PROGBEZ),
    KV_RECORD(Zu12),
    KV_RECORD(PWVTR_DAT),
    KV_RECORD(ZB),
    FileRecord{nullptr, offsetof(SAVE_TYP, Re_Erg), sizeof(SAVE_TYP::Re_Erg)},
    KV_RECORD(Wegstrecken),
    KV_RECORD(GRMAX),
    KV_RECORD(PHA_AUT),
    KV_RECORD(RotUeber),
    KV_RECORD(AGD),
}};

// A record that later versions appended, with the default it gets when a file lacks it.
struct AppendedRecord {
    FileRecord record;
    void (*def)();
};

constexpr std::array<AppendedRecord, 5> kAngehaengt = {{
    {KV_RECORD(BPARMS), Def_BPARMS},
    {KV_RECORD(SMS_DATEN), DefSMS},
    {KV_RECORD(SCH_ERW), DefSchaltErw},
    {KV_RECORD(ANF_LOE), DefAnfLoe},
    {KV_RECORD(ALLVOR), DefAllVor},
}};

#undef KV_RECORD

template <std::size_t N>
constexpr int64_t endOf(int64_t start, const std::array<FileRecord, N>& records)
{
    for (const FileRecord& r : records)
        start += int64_t(r.size);
    return start;
}

constexpr int64_t endOfAppended()
{
    int64_t end = DatenDatei::PflichtteilEnde;
    for (const AppendedRecord& a : kAngehaengt)
        end += int64_t(a.record.size);
    return end;
}

static_assert(endOf(DatenDatei::VorspannLaenge, kPflichtteil) == DatenDatei::PflichtteilEnde);
static_assert(endOfAppended() == DatenDatei::FesterTeilEnde);

constexpr int kSpeichernSchritte = 38;
constexpr int kLadenSchritte = 37;

void* copyField(SAVE_TYP& copy, const FileRecord& r)
{
    return reinterpret_cast<uint8_t*>(&copy) + r.copyOffset;
}

void step(IDataSetHost* host)
{
    if (host)
        host->ShowLoadSaveProgressStep();
}

void setResult(DatenDateiErgebnis* out, DatenDateiErgebnis value)
{
    if (out)
        *out = value;
}

// ---- whole-set images of the live records ----

void imageFromLive(SAVE_TYP& image)
{
    std::memcpy(image.Vorspann, Vorspann, sizeof Vorspann);
    for (const FileRecord& r : kPflichtteil) {
        if (r.live)
            std::memcpy(copyField(image, r), r.live, r.size);
    }
    for (const AppendedRecord& a : kAngehaengt)
        std::memcpy(copyField(image, a.record), a.record.live, a.record.size);
}

void liveFromImage(const SAVE_TYP& image)
{
    std::memcpy(Vorspann, image.Vorspann, sizeof Vorspann);
    for (const FileRecord& r : kPflichtteil) {
        if (r.live)
            std::memcpy(r.live, copyField(const_cast<SAVE_TYP&>(image), r), r.size);
    }
    for (const AppendedRecord& a : kAngehaengt)
        std::memcpy(a.record.live, copyField(const_cast<SAVE_TYP&>(image), a.record), a.record.size);
}

// The records of a new data set, for a copy that a file fills. The defaults work on the
// live globals, so the live records are put aside meanwhile and given back unchanged; the
// extension database and the site plan are not involved.
void defaultImage(SAVE_TYP& image)
{
    auto live = std::make_unique_for_overwrite<SAVE_TYP>();
    imageFromLive(*live);
    auto referenceCopy = std::make_unique_for_overwrite<STAMM_TYP[]>(32);
    std::memcpy(referenceCopy.get(), SigGrpStM, sizeof SigGrpStM);
    const int quelle = Datenquelle;

    std::memset(&image, 0, sizeof image);
    liveFromImage(image);
    DataSetOrigin::setDatenquelle(DatenquelleNeu);
    DefAlleSaetze();
    imageFromLive(image);

    DataSetOrigin::setDatenquelle(quelle);
    liveFromImage(*live);
    std::memcpy(SigGrpStM, referenceCopy.get(), sizeof SigGrpStM);
}

// ---- header ----

struct Vorspann3 {
    QByteArray eintrag;
    QByteArray datum;
    QByteArray build;
};

Vorspann3 vorspannTexte(const IDataSetHost& host)
{
    Vorspann3 t{CodePage1252::fromUnicode(host.VersionsEintrag()), CodePage1252::fromUnicode(host.VersionsDatum()),
                CodePage1252::fromUnicode(QStringLiteral(" (build:") + host.VersionsBuild() + QLatin1Char(')'))};
    // The records start at byte 80 whatever the texts hold.
    t.eintrag.truncate(DatenDatei::VorspannLaenge);
    t.datum.truncate(DatenDatei::VorspannLaenge - t.eintrag.size());
    t.build.truncate(DatenDatei::VorspannLaenge - t.eintrag.size() - t.datum.size());
    return t;
}

// ---- writing ----

// The whole file in memory, so that it reaches the disk in one write whose result is checked.
QByteArray fileImage(IDataSetHost& host, Database& db)
{
    QByteArray bytes;
    bytes.reserve(DatenDatei::FesterTeilEnde + 65536);
    const auto put = [&bytes](const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    };

    const Vorspann3 t = vorspannTexte(host);
    const QByteArray dots(DatenDatei::VorspannLaenge - t.eintrag.size() - t.datum.size() - t.build.size(), '.');
    for (const QByteArray* text : {&t.eintrag, &t.datum, &t.build, &dots}) {
        put(text->constData(), std::size_t(text->size()));
        step(&host);
    }

    static const RERG_TYP removed[1024] = {};
    for (const FileRecord& r : kPflichtteil) {
        put(r.live ? r.live : removed, r.size);
        // The calculation data and the removed block after them make one step.
        if (r.live != &ZB)
            step(&host);
    }
    for (const AppendedRecord& a : kAngehaengt) {
        put(a.record.live, a.record.size);
        step(&host);
    }
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly | QIODevice::Append);
    db.SaveData(stream);
    return bytes;
}

// ---- reading ----

// How many appended records a file of this size holds, or -1 when it is shorter than the
// mandatory part or ends inside a record.
int angehaengteIn(qint64 size)
{
    if (size < DatenDatei::PflichtteilEnde)
        return -1;
    qint64 offset = DatenDatei::PflichtteilEnde;
    int count = 0;
    for (const AppendedRecord& a : kAngehaengt) {
        if (size <= offset)
            break;
        offset += qint64(a.record.size);
        if (size < offset)
            return -1;
        ++count;
    }
    return count;
}

qint64 dateiOffset(const void* live)
{
    qint64 offset = DatenDatei::VorspannLaenge;
    for (const FileRecord& r : kPflichtteil) {
        if (r.live == live)
            return offset;
        offset += qint64(r.size);
    }
    return -1;
}

// The header as every build writes it: the version entry ending in the version number
// ("Version 1.00"), the build date ("Mar 22 2026"), from the builds that number themselves
// " (build:1873)", then dots up to byte 80. Anything else did not come from this program. A
// build of more digits than 32 bits hold could not be read as the number it is, and the
// repairs for older builds would go by a wrong one.
bool vorspannGueltig(const QByteArray& bytes)
{
    static const QRegularExpression form(QStringLiteral(
        "^[^\\x{0}-\\x{1f}]*?[0-9]+\\.[0-9]{2,}(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 0-3][0-9] [0-9]{4}"
        "( \\(build:[0-9]{1,9}\\))?\\.*$"));
    return form.match(QString::fromLatin1(bytes.left(DatenDatei::VorspannLaenge))).hasMatch();
}

// Where a check reads a fixed record from: the file's image of the live record given, or
// the live record itself. The image need not be aligned, so records are copied out of it.
using RecordOrt = const char* (*)(const void* live, const QByteArray* bytes);

const char* imBild(const void* live, const QByteArray* bytes) { return bytes->constData() + dateiOffset(live); }
const char* imSpeicher(const void* live, const QByteArray*) { return static_cast<const char*>(live); }

// An array of records (also of records in rows), each within the bounds the computations on
// it rely on.
template <typename Record, std::size_t N>
bool recordsImRahmen(RecordOrt ort, const QByteArray* bytes, const Record (&live)[N])
{
    using Element = std::remove_all_extents_t<Record>;
    constexpr std::size_t count = sizeof(live) / sizeof(Element);
    // One element at a time: a load runs this for every record, and a copy of the whole array
    // would cost more than the checks.
    const char* const first = ort(&live, bytes);
    Element e;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(static_cast<void*>(&e), first + i * sizeof(Element), sizeof(Element));
        if (!GespeicherteWerte::imRahmen(e))
            return false;
    }
    return true;
}

// A single record, within its bounds.
template <typename Record>
bool recordImRahmen(RecordOrt ort, const QByteArray* bytes, const Record& live)
{
    Record image;
    std::memcpy(static_cast<void*>(&image), ort(&live, bytes), sizeof live);
    return GespeicherteWerte::imRahmen(image);
}

int32_t int32In(const char* p)
{
    int32_t value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The values that bound loops over the seconds of a program and over the power cards, the
// program numbers the checks count from, and the times the checks add up. No build writes others; taken as they stand, the checks of
// the plans would run for hours or compute past the range of their numbers.
bool werteImRahmen(RecordOrt ort, const QByteArray* bytes)
{
    const char* const pd = ort(&PD, bytes);
    for (int p = 0; p < 12; ++p) {
        const int32_t umlauf = int32In(pd + p * sizeof(PD_TYP) + offsetof(PD_TYP, umlaufzeit));
        if (!GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Umlaufzeit, umlauf))
            return false;
    }
    const char* const karten = ort(&UEBERWACHUNGEN, bytes) + offsetof(UEBER_TYP, Kartenzahl);
    for (int g = 0; g < 32; ++g) {
        if (!GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Kartenzahl, int32In(karten + 4 * g)))
            return false;
    }
    return recordImRahmen(ort, bytes, AD) && recordsImRahmen(ort, bytes, PD) && recordsImRahmen(ort, bytes, EP_S)
        && recordsImRahmen(ort, bytes, AP1_S) && recordsImRahmen(ort, bytes, AP2_S) && recordsImRahmen(ort, bytes, EP_P) && recordsImRahmen(ort, bytes, AP1_P)
        && recordsImRahmen(ort, bytes, AP2_P) && recordsImRahmen(ort, bytes, SigGrpStamm)
        && recordImRahmen(ort, bytes, Wegstrecken) && recordImRahmen(ort, bytes, ZB);
}

// How many appended records the file holds, or -1 when it cannot be a file this program wrote.
int pruefeDatei(const QByteArray& bytes)
{
    const int angehaengt = angehaengteIn(bytes.size());
    if (angehaengt < 0 || !vorspannGueltig(bytes) || !werteImRahmen(imBild, &bytes))
        return -1;
    return angehaengt;
}

void readIntoCopy(const QByteArray& bytes, int angehaengt, SAVE_TYP& copy, IDataSetHost* host)
{
    const char* p = bytes.constData();
    std::memcpy(copy.Vorspann, p, DatenDatei::VorspannLaenge);
    p += DatenDatei::VorspannLaenge;
    step(host);
    for (const FileRecord& r : kPflichtteil) {
        std::memcpy(copyField(copy, r), p, r.size);
        p += r.size;
        step(host);
    }
    for (int i = 0; i < int(kAngehaengt.size()); ++i) {
        const FileRecord& r = kAngehaengt[std::size_t(i)].record;
        if (i < angehaengt) {
            std::memcpy(copyField(copy, r), p, r.size);
            p += r.size;
        }
        step(host);
    }
}

void readIntoLive(const QByteArray& bytes, int angehaengt, IDataSetHost* host)
{
    const char* p = bytes.constData();
    std::memcpy(Vorspann, p, DatenDatei::VorspannLaenge);
    p += DatenDatei::VorspannLaenge;
    step(host);
    for (const FileRecord& r : kPflichtteil) {
        if (r.live)
            std::memcpy(r.live, p, r.size);
        p += r.size;
        step(host);
    }
    for (int i = 0; i < int(kAngehaengt.size()); ++i) {
        const AppendedRecord& a = kAngehaengt[std::size_t(i)];
        if (i < angehaengt) {
            std::memcpy(a.record.live, p, a.record.size);
            p += a.record.size;
        } else {
            a.def();
        }
        step(host);
    }
}

bool uebergaengeImRahmen(const Database& db)
{
    UebergangsprogrammeData programme;
    db.LoadData(&programme);
    return std::all_of(programme.records.begin(), programme.records.end(),
                       [](const EAP_TYP& p) { return GespeicherteWerte::imRahmen(p); });
}

// The stored paths feed the intergreen calculation as the fixed records do.
bool wegeImRahmen(const Database& db)
{
    const auto& wege = db.ZwischenzeitWege();
    return std::all_of(wege.begin(), wege.end(),
                       [](const DBZwischenzeitWegData& w) { return GespeicherteWerte::imRahmen(w); });
}

// Reads the extension database behind the fixed part. A damaged stream puts the database
// back as it was and answers Beschaedigt; a newer record version keeps what was read.
DatenDateiErgebnis readDatabase(const QByteArray& bytes, Database& db)
{
    if (bytes.size() <= DatenDatei::FesterTeilEnde) {
        db.clear();
        return DatenDateiErgebnis::Ok;
    }
    Database::Snapshot before;
    StreamIn in(QByteArrayView(bytes).sliced(DatenDatei::FesterTeilEnde));
    try {
        db.LoadData(in, before);
    } catch (const EWrongVersion&) {
        // A record version read where the stream had already ended is no version at all.
        if (!in.cut()) {
            db.reuseReplaced(std::move(before));
            return DatenDateiErgebnis::NeuereVersion;
        }
        db.restoreSnapshot(before);
        return DatenDateiErgebnis::Beschaedigt;
    } catch (const EDamagedStream&) {
        db.restoreSnapshot(before);
        return DatenDateiErgebnis::Beschaedigt;
    }
    // The stream fills the file exactly; only a newer program may have appended what this
    // one does not read. The transition programs are checked as the switch programs are,
    // the stored paths as the calculation records.
    if (in.cut() || (db.version <= Database::currentVersion && !in.atEnd()) || !uebergaengeImRahmen(db)
        || !wegeImRahmen(db)) {
        db.restoreSnapshot(before);
        return DatenDateiErgebnis::Beschaedigt;
    }
    db.reuseReplaced(std::move(before));
    return DatenDateiErgebnis::Ok;
}

void reportVersions(IDataSetHost* host)
{
    if (!host)
        return;
    host->ConsoleNewParagraph();
    host->ConsoleWriteLine(QStringLiteral("KSLVersion: ") + QString::number(AGD.KSLVersion));
    host->ConsoleWriteLine(QStringLiteral("VTRVersion: ") + QString::number(AGD.VTRVersion));
}

DatenDateiErgebnis ladenKopie(const QByteArray& bytes, SAVE_TYP& copy, IDataSetHost* host)
{
    defaultImage(copy);
    const int angehaengt = pruefeDatei(bytes);
    if (angehaengt < 0)
        return DatenDateiErgebnis::Beschaedigt;
    readIntoCopy(bytes, angehaengt, copy, host);
    return DatenDateiErgebnis::Ok;
}

DatenDateiErgebnis ladenLive(const QByteArray& bytes, const QString& fileName, IDataSetHost& host, Database& db)
{
    const int angehaengt = pruefeDatei(bytes);
    if (angehaengt < 0)
        return DatenDateiErgebnis::Beschaedigt;

    // The database stream goes first: when it proves damaged, the database is put back and
    // no fixed record has been touched yet.
    const DatenDateiErgebnis dbResult = readDatabase(bytes, db);
    if (dbResult == DatenDateiErgebnis::Beschaedigt)
        return dbResult;
    readIntoLive(bytes, angehaengt, &host);

    DataSetOrigin::setDirDaten(fileName);
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
    CheckAD();
    CheckData();
    LoadLageplan(fileName);
    return dbResult;
}

bool laden(const QByteArray* bytes, const QString& fileName, SAVE_TYP* target, DatenDateiErgebnis* ergebnis)
{
    IDataSetHost* host = dataSetHost();
    Database* db = host ? host->database() : nullptr;
    if (!target && !db) {
        setResult(ergebnis, DatenDateiErgebnis::KeineDatenbank);
        return false;
    }

    if (host)
        host->ShowLoadSaveProgress(kLadenSchritte, false);
    DatenDateiErgebnis result = DatenDateiErgebnis::NichtGeoeffnet;
    if (bytes) {
        result = target ? ladenKopie(*bytes, *target, host) : ladenLive(*bytes, fileName, *host, *db);
    } else if (target) {
        defaultImage(*target);
    } else {
        DefAlles();
    }
    if (host)
        host->HideLoadSaveProgress();
    reportVersions(host);
    setResult(ergebnis, result);
    return result == DatenDateiErgebnis::Ok;
}

} // namespace

bool AllesSpeichern(const QString& fileName, DatenDateiErgebnis* ergebnis, const std::function<bool()>& vorDemErsetzen,
                    QString* grund)
{
    IDataSetHost* host = dataSetHost();
    Database* db = host ? host->database() : nullptr;
    if (!db) {
        setResult(ergebnis, DatenDateiErgebnis::KeineDatenbank);
        return false;
    }

    host->ShowLoadSaveProgress(kSpeichernSchritte, true);
    const Database::ChangedFlags changed = db->changedFlags();
    const auto fehlschlag = [&](DatenDateiErgebnis result) {
        db->setChangedFlags(changed);
        host->HideLoadSaveProgress();
        setResult(ergebnis, result);
        return false;
    };
    const QFileInfo target(fileName);
    if (target.isDir() || !QFileInfo(target.absolutePath()).isDir()) {
        if (grund)
            *grund = QString::fromLocal8Bit(std::strerror(target.isDir() ? EISDIR : ENOENT));
        return fehlschlag(DatenDateiErgebnis::NichtGeoeffnet);
    }
    WholeFile::Staged file;
    if (!file.write(fileName, fileImage(*host, *db), grund))
        return fehlschlag(DatenDateiErgebnis::NichtGespeichert);
    if (vorDemErsetzen && !vorDemErsetzen())
        return fehlschlag(DatenDateiErgebnis::NichtGespeichert);
    if (!file.rename(grund))
        return fehlschlag(DatenDateiErgebnis::NichtGespeichert);

    DataSetOrigin::setDirDaten(fileName);
    SaveLageplan(fileName);
    host->ShowLoadSaveProgressStep();
    host->HideLoadSaveProgress();
    setResult(ergebnis, DatenDateiErgebnis::Ok);
    return true;
}

PaarErgebnis AllesSpeichernMitKommentar(const QString& datenDatei, const QString& kommentarDatei,
                                        const QByteArray& kommentar, const std::function<void()>& vorDenUmbenennungen,
                                        QString* grund)
{
    QByteArray alt;
    const bool altDa = WholeFile::read(kommentarDatei, KommentarMaxBytes, alt);
    WholeFile::Staged neu;
    if (!neu.write(kommentarDatei, kommentar, grund))
        return PaarErgebnis::KommentarFehlt;
    bool versucht = false;
    bool ersetzt = false;
    const bool gespeichert = AllesSpeichern(datenDatei, nullptr, [&] {
        if (vorDenUmbenennungen)
            vorDenUmbenennungen();
        versucht = true;
        ersetzt = neu.rename(grund);
        return ersetzt;
    }, grund);
    if (gespeichert)
        return PaarErgebnis::Ganz;
    if (versucht && !ersetzt)
        return PaarErgebnis::KommentarFehlt;
    if (!ersetzt)
        return PaarErgebnis::DateiFehlt;
    if (altDa) {
        QSaveFile zurueck(kommentarDatei);
        if (zurueck.open(QIODevice::WriteOnly))
            WholeFile::commit(zurueck, alt);
    } else {
        QFile::remove(kommentarDatei);
    }
    return PaarErgebnis::DateiFehlt;
}

bool AllesLaden(const QString& fileName, SAVE_TYP* target, DatenDateiErgebnis* ergebnis)
{
    QByteArray bytes;
    switch (WholeFile::readBounded(fileName, DatenDatei::MaxDateiBytes, bytes)) {
    case WholeFile::ReadResult::Ok:
        return laden(&bytes, fileName, target, ergebnis);
    case WholeFile::ReadResult::Unreadable:
        return laden(nullptr, fileName, target, ergebnis);
    case WholeFile::ReadResult::TooLarge:
        break;
    }
    // Far more than any data set holds: damaged, and the data set stays as it was.
    const QByteArray empty;
    return laden(&empty, fileName, target, ergebnis);
}

bool AllesLadenZumVergleich(const QString& fileName, SAVE_TYP& target, Database& db, DatenDateiErgebnis* ergebnis)
{
    QByteArray bytes;
    if (WholeFile::readBounded(fileName, DatenDatei::MaxDateiBytes, bytes) != WholeFile::ReadResult::Ok)
        return AllesLaden(fileName, &target, ergebnis);
    if (!laden(&bytes, fileName, &target, ergebnis))
        return false;
    const DatenDateiErgebnis dbResult = readDatabase(bytes, db);
    if (dbResult == DatenDateiErgebnis::Beschaedigt) {
        setResult(ergebnis, dbResult);
        return false;
    }
    return true;
}

bool AllesLadenAusBytes(const QByteArray& bytes, const QString& fileName, SAVE_TYP* target, DatenDateiErgebnis* ergebnis)
{
    return laden(&bytes, fileName, target, ergebnis);
}

bool DatensatzImRahmen(const Database& db)
{
    // A load repairs a group count beyond its bounds to 2: a set holding one would come back
    // other than it was saved.
    return GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Gruppenzahl, AD.phasenzahl)
        && werteImRahmen(imSpeicher, nullptr) && uebergaengeImRahmen(db) && wegeImRahmen(db);
}
