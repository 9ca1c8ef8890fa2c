/*
 * Writes the data set as a folder of fixed-size files. Schreiben::run first brings the global
 * image records into a defined state and lets Tools_to_Steu convert the data set into them; only
 * then are they encoded through QuinLayout or written raw. Binary files end in StoreDateiNachDir,
 * and the outcome of each exported file is gathered in m_erg, so a failure is noted and the run
 * goes on. StoreInfo and StoreDrTime stand apart: they write one file from what is in memory at
 * that moment and report only success or failure.
 */
#include "files/Store_Quin.h"

#include "common/KvAssert.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "files/Laden_Quin.h"
#include "files/QuinFormat.h"
#include "files/QuinImage.h"
#include "files/QuinLayout.h"
#include "model/CommentFile.h"
#include "model/DayPlans.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "model/IntergreenCalcRecords.h"
#include "model/RecordImage.h"
#include "model/TimeSwitching.h"
#include "platform/DayCount.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

namespace Store_Quin {

namespace {

// Writes the bytes to the path through a temporary file; an empty text means success,
// else the system's reason.
QString StoreDateiNachDir(const QString& path, const char* OutPuffer, int ByteZahl)
{
    // Leaving before the commit discards the temporary file, so an existing file at the path keeps
    // its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString grund;
    // The size is passed along because the data may contain zero bytes. Callers read an empty text
    // as success, so a failure without a reason still has to return some words.
    if (!WholeFile::commit(file, QByteArray(OutPuffer, ByteZahl), &grund))
        return grund.isEmpty() ? QStringLiteral("write error") : grund;
    return {};
}

// Gives the print-time table one common time and clears its commands and flags. This changes the
// global table, so a StoreDrTime after an export writes the reset entries unless they were filled
// again in between.
void resetDrTime()
{
    // Read once before the loops, so that the entries cannot differ by the time the loop takes.
    const double jetzt = DayCount::now();
    for (auto& reihe : DRT_BEF) {
        for (DRTIME_TYPE& e : reihe) {
            e.Zeitpunkt = jetzt;
            e.Befehl = 0;
            e.Aktiv = 0;
            e.IvAktiv = 0;
        }
    }
}

// The format's defaults under every image record, before the conversion fills its share.
void defaults()
{
    // These calls overwrite the global records, so they have to come before Tools_to_Steu; run
    // afterwards they would wipe out the converted data.
    Laden_Quin::DefALLDAT();
    Laden_Quin::DefPROG();
    Laden_Quin::DefEINSCH();
    Laden_Quin::DefAUSSCH1();
    Laden_Quin::DefAUSSCH2();
    Laden_Quin::DefSCHALT10();
    Laden_Quin::DefZWISCHEN();
    Laden_Quin::DefKOPFZAHLEN();
    Laden_Quin::DefPAR();
    Laden_Quin::DefPARSPERR();
    Laden_Quin::DefANFORDER();
    Laden_Quin::DefMIT();
    Laden_Quin::DefVERSATZ();
    Laden_Quin::DefGSPS();
    Laden_Quin::DefMelder();
    Laden_Quin::DefSUPER();
    Laden_Quin::DefPWDAT();
    Laden_Quin::DefGRMINTAB();
    Laden_Quin::DefGrpBez();
    Laden_Quin::DefKonfig();
    Laden_Quin::DefPROGKSL48();
    Laden_Quin::DefZWISCHENKSL48();
    Laden_Quin::DefInfo();
    Laden_Quin::DefZu12();
    Laden_Quin::DefPWVTR();
    Laden_Quin::DefKSL48();
}

// One run of the export into a folder.
class Schreiben {
public:
    Schreiben(const QString& folder)
        : m_folder(folder)
    {
    }

    QuinExportErgebnis run(const QStringList& kommentar);

private:
    template <typename Kodiere>
    void record(const QuinFormat::Datei& datei, Kodiere kodiere);
    // Writes one file and reports it; `Text` false leaves the report lines alone.
    bool StoreDatei(const QString& DateiName, const char* OutPuffer, int ByteZahl, bool Text);
    void StoreKommentar(const QStringList& kommentar);
    void StoreKSL48();
    void StorePH_UEB();
    void StoreVersionen();

    QString m_folder;
    // Grows during the run and is never cleared, so an object is good for one run; Export makes a
    // new one each time.
    QuinExportErgebnis m_erg;
};

// An empty reason decides success. The entry is appended in both cases, so the result also lists
// the files that went well, and AlleGespeichert can only fall from true to false.
bool Schreiben::StoreDatei(const QString& DateiName, const char* OutPuffer, int ByteZahl, bool Text)
{
    QuinDateiErgebnis e;
    e.DateiName = DateiName;
    e.grund = StoreDateiNachDir(QuinFormat::DateiPfad(m_folder, DateiName), OutPuffer, ByteZahl);
    const bool ok = e.grund.isEmpty();
    if (!ok) {
        e.status = QuinDateiStatus::Fehler;
        m_erg.AlleGespeichert = false;
    }
    m_erg.dateien.append(e);
    if (Text) {
        const QString key = QStringLiteral("{1}");
        m_erg.zeilen.append(ok ? StringTools::substResourceString(13803, key, DateiName)
                               : StringTools::substResourceString(13804, key, DateiName));
    }
    return ok;
}

// Lets kodiere fill a buffer of the format's size and writes it out. The return value of
// StoreDatei is not needed, as the failure is already in m_erg and the next record is to be tried
// anyway.
template <typename Kodiere>
void Schreiben::record(const QuinFormat::Datei& datei, Kodiere kodiere)
{
    QuinLayout::Schreiber schreiber(datei.groesse);
    kodiere(schreiber);
    // A layout that is too short would otherwise go unnoticed: the file would have the right size,
    // with zeros at its end.
    KV_ASSERT(schreiber.geschrieben() == datei.groesse, "a record file's layout matches its size");
    StoreDatei(QString::fromLatin1(datei.name), schreiber.puffer().constData(), datei.groesse, true);
}

void Schreiben::StoreKommentar(const QStringList& kommentar)
{
    const QString name = QString::fromLatin1(QuinFormat::Kommentar);
    QuinDateiErgebnis e;
    e.DateiName = name;
    // This call answers only yes or no, so the entry of a failed comment has no reason text.
    // Success adds an entry but no report line, unlike the record files.
    if (StoreKommentarPfad(QuinFormat::DateiPfad(m_folder, name), kommentar)) {
        m_erg.dateien.append(e);
        return;
    }
    // A comment that did not reach the folder is a file not saved like any other.
    e.status = QuinDateiStatus::Fehler;
    m_erg.AlleGespeichert = false;
    m_erg.dateien.append(e);
    m_erg.zeilen.append(StringTools::substResourceString(13804, QStringLiteral("{1}"), name));
}

void Schreiben::StoreKSL48()
{
    // The simulator expects the reserve filled with dots; the fill stays in the image.
    RecordImage::fill(KSL48.Reserve, '.');
    // The block goes out exactly as it lies in memory, so the declaration of KSL48 is the file
    // format: moving or resizing a member changes the file.
    StoreDatei(QString::fromLatin1(QuinFormat::KSL48_DAT.name), reinterpret_cast<const char*>(&KSL48),
               int(sizeof KSL48), true);
}

void Schreiben::StorePH_UEB()
{
    // The fill covers the whole record and replaces the zeros set at the start of the run, so the
    // file consists of dots and the record keeps them afterwards.
    RecordImage::fill(PH_UEB, '.');
    StoreDatei(QString::fromLatin1(QuinFormat::PH_UEB_DAT.name), reinterpret_cast<const char*>(&PH_UEB),
               int(sizeof PH_UEB), true);
}

// The index comes from a constant table, not from the image, and is the same for every export.
void Schreiben::StoreVersionen()
{
    const auto& bytes = QuinFormat::IndexBytes;
    StoreDatei(QString::fromLatin1(QuinFormat::INDEX_DAT.name), reinterpret_cast<const char*>(bytes.data()),
               int(bytes.size()), true);
}

QuinExportErgebnis Schreiben::run(const QStringList& kommentar)
{
    defaults();
    resetDrTime();
    RecordImage::zero(PH_UEB);
    // Fills the image from the data set. What it does not set keeps the values prepared by the
    // calls above.
    Tools_to_Steu();

    const QString kopf = StringTools::substResourceString(13800, QStringLiteral("{1}"), GetDirMax(m_folder, 45));
    // The underline gets one dash per character of the finished heading, so it fits whatever
    // length the folder text has.
    m_erg.zeilen << kopf << QString(kopf.size(), u'-') << QString();

    using namespace QuinFormat;
    namespace L = QuinLayout;
    // The members of the image are references: b is const, yet its records can be passed as
    // non-const to the layouts. The files are therefore encoded straight from the global records.
    const QuinBild b = liveBild();
    record(ALL_DAT, [&](L::Schreiber& s) { L::ALLDAT(s, b.ALLDAT); });
    // The three step records have the same type and layout. Exchanging two of them would compile
    // and pass the size check, so name and record must be matched by eye; the same holds for the
    // three Matrizen files below.
    record(AUS1_DAT, [&](L::Schreiber& s) { L::Schritte(s, b.AUSSCH1); });
    record(AUS2_DAT, [&](L::Schreiber& s) { L::Schritte(s, b.AUSSCH2); });
    record(EIN_DAT, [&](L::Schreiber& s) { L::Schritte(s, b.EINSCH); });
    record(PROG_DAT, [&](L::Schreiber& s) { L::PROG(s, b.PROG); });
    record(SCH_DAT, [&](L::Schreiber& s) { L::SCHALT10(s, b.SCHALT10); });
    record(ZWI_DAT, [&](L::Schreiber& s) { L::ZWISCHEN(s, b.GRV_P1_6, b.ZWI_P1_6); });
    record(KOPF_DAT, [&](L::Schreiber& s) { L::KOPFZAHLEN(s, b.KOEPFE); });
    record(PARA_DAT, [&](L::Schreiber& s) { L::Matrizen(s, b.PARA_P1_6); });
    record(PARSPERR_DAT, [&](L::Schreiber& s) { L::Matrizen(s, b.PS_P1_6); });
    record(ANF_DAT, [&](L::Schreiber& s) { L::Matrizen(s, b.ANF_P1_6); });
    record(MIT_DAT, [&](L::Schreiber& s) { L::MIT(s, b.MIT_P1_6); });
    record(VERSATZ_DAT, [&](L::Schreiber& s) { L::VERSATZ(s, b.VER_P1_6); });
    record(GSP_DAT, [&](L::Schreiber& s) { L::GSPS(s, b.GSP_LIST); });
    record(MELDER_DAT, [&](L::Schreiber& s) { L::Melder(s, b.MELDER_V); });
    record(SUPER_DAT, [&](L::Schreiber& s) { L::SUPER(s, b.SUPERDAT); });
    record(PW_DAT, [&](L::Schreiber& s) { L::PWDAT(s, b.PWDAT); });
    record(GRMINTAB_DAT, [&](L::Schreiber& s) { L::GRMINTAB(s, b.GR_MIN_T); });
    record(NAMEN_DAT, [&](L::Schreiber& s) { L::GrpBez(s, b.GrpBezeich); });
    record(KONF_DAT, [&](L::Schreiber& s) { L::Konfig(s, b.Konfig); });

    StoreKommentar(kommentar);
    StoreKSL48();
    StorePH_UEB();
    StoreVersionen();

    if (!m_erg.AlleGespeichert)
        m_erg.zeilen << QString() << LoadStr(13801) << LoadStr(13802);
    // Independent of the write result: this line also appears when every file was saved, because
    // it concerns data that has no file at all.
    const QStringList fehlt = NichtImOrdner();
    if (!fehlt.isEmpty())
        m_erg.zeilen << QString() << QStringLiteral("Nicht im Ordner: ") + fehlt.join(QStringLiteral(", "));
    return m_erg;
}

} // namespace

// Looks at the live data set, not at the folder or the image. Each of the two areas gives at most
// one entry.
QStringList NichtImOrdner()
{
    QStringList fehlt;
    // Without a day plan the week plan, holidays and special dates switch nothing.
    bool tagesplaene = false;
    // One plan with data is enough; after the first hit the remaining plans are no longer tested.
    for (int plan = 0; plan < 10; ++plan)
        tagesplaene = tagesplaene || DayPlans::PlanHatDaten(SCH_ERW.Startzeit[plan], SCH_ERW.Prog[plan]);
    if (tagesplaene)
        fehlt << QStringLiteral("DCF-Zeitschaltung");
    // A mode other than 0 or a single non-zero byte in one of the tables is enough for the entry.
    if (AD.ZwiBer != 0 || !RecordImage::allBytesAre(Wegstrecken, 0) || !RecordImage::allBytesAre(ZB.Ev, 0)
        || !RecordImage::allBytesAre(ZB.Rv, 0) || !RecordImage::allBytesAre(ZB.Tue210, 0)
        || !RecordImage::allBytesAre(ZB.FLang210, 0))
        fehlt << QStringLiteral("Zwischenzeitberechnung");
    return fehlt;
}

// Tests only that the names exist; size and content are not looked at. The first missing file
// settles the answer.
bool AlleDa(const QString& Dir)
{
    for (const QuinFormat::Datei& datei : QuinFormat::VollstaendigerExport) {
        if (!QFileInfo::exists(QuinFormat::DateiPfad(Dir, QString::fromLatin1(datei.name))))
            return false;
    }
    return true;
}

QuinExportErgebnis Export(const QString& folder, const QStringList& kommentar)
{
    return Schreiben(folder).run(kommentar);
}

// Writes InfoDaten as it stands, without defaults or conversion beforehand. The system's reason is
// dropped; the caller learns only whether it worked.
bool StoreInfo(const QString& folder)
{
    QuinLayout::Schreiber schreiber(QuinFormat::INFO_DAT.groesse);
    QuinLayout::Info(schreiber, InfoDaten);
    KV_ASSERT(schreiber.geschrieben() == QuinFormat::INFO_DAT.groesse, "the info layout matches its size");
    const QString path = QuinFormat::DateiPfad(folder, QString::fromLatin1(QuinFormat::INFO_DAT.name));
    return StoreDateiNachDir(path, schreiber.puffer().constData(), QuinFormat::INFO_DAT.groesse).isEmpty();
}

// Takes the path of the file itself, where StoreInfo takes a folder. The bytes are those of
// DRT_BEF in memory, so its declaration fixes the format.
bool StoreDrTime(const QString& path)
{
    return StoreDateiNachDir(path, reinterpret_cast<const char*>(&DRT_BEF), int(sizeof DRT_BEF)).isEmpty();
}

} // namespace Store_Quin
