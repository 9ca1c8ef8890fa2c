/*
 * Sets the areas of the data set to their defaults and imports a simulator folder into them. The
 * Def functions write through the references of a QuinBild, so the same code serves the live data
 * and the staging copy of an import. Einlesen reads file after file into that copy, gives missing
 * ones their defaults, repairs the KSL48 block and commits at the end. A file that is present but
 * unusable refuses the whole import, and the live data stay as they were. ReadInfo and
 * ReadGrpBezAusDir work without staging and write directly to the live data.
 */
#include "files/Laden_Quin.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/KvAssert.h"
#include "common/MessageHook.h"
#include "checks/ProgramDataChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "files/QuinFormat.h"
#include "files/QuinLayout.h"
#include "model/CommentFile.h"
#include "model/RecordImage.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace Laden_Quin {

namespace {

constexpr int ProgrammeImBild = 6;
// The twelve programs are split: the image itself holds 1 to 6, the KSL48 block 7 to 12.
constexpr int ErstesProgrammKSL48 = 7;
constexpr int32_t TypKSL48 = 3;
constexpr int32_t EineZwMaskeFuerAlle = 2;
constexpr uint8_t NeuesteKSLVersion = 15;
// A higher QuintrelVersion in an imported block is replaced in pruefeKSL48.
constexpr uint8_t VersionsLimitQuin = 4;

// The 32 blanks of a cleared text field.
template <std::size_t N>
void leer(int8_t (&text)[N])
{
    RecordImage::blanks(text);
}

} // namespace

void DefKonfig(const QuinBild& b)
{
    b.Konfig.ATyp = TypKSL48;
    b.Konfig.EineZwMaske = EineZwMaskeFuerAlle;
}

void DefALLDAT(const QuinBild& b)
{
    ALLTYPE& a = b.ALLDAT;
    // After start-up the group count and type belong to the data set the user works on.
    if (!InitWar) {
        b.Konfig.ATyp = TypKSL48;
        a.phasenzahl = 24;
    }
    leer(a.standort1);
    leer(a.standort2);
    leer(a.auftrag);
    a.festzeit = 1;
    a.fehla1 = 0;
    a.fehla2 = 0;
    a.Gr2 = 0;
    RecordImage::zero(a.ProgDa);
    // Program 1 alone is released in a new data set.
    a.ProgDa[0] = 1;
    a.NotProg = 1;
}

void DefPROG(const QuinBild& b)
{
    // The array index counts from 0, the program number passed along from 1.
    for (int p = 0; p < ProgrammeImBild; ++p)
        LoescheProgrammQuin(b.PROG[p], p + 1);
}

void DefPROGKSL48(const QuinBild& b)
{
    // Index 0 is program 7 and index 5 is program 12.
    for (int p = 0; p < ProgrammeImBild; ++p)
        LoescheProgrammQuin(b.KSL48.PROG[p], p + ErstesProgrammKSL48);
}

void DefEINSCH(const QuinBild& b) { RecordImage::zero(b.EINSCH); }
void DefAUSSCH1(const QuinBild& b) { RecordImage::zero(b.AUSSCH1); }
void DefAUSSCH2(const QuinBild& b) { RecordImage::zero(b.AUSSCH2); }
void DefSCHALT10(const QuinBild& b) { RecordImage::zero(b.SCHALT10); }

void DefZWISCHEN(const QuinBild& b)
{
    RecordImage::zero(b.GRV_P1_6);
    RecordImage::zero(b.ZWI_P1_6);
}

void DefZWISCHENKSL48(const QuinBild& b)
{
    RecordImage::zero(b.KSL48.GRV_P7_12);
    RecordImage::zero(b.KSL48.ZWI_P7_12);
}

void DefKOPFZAHLEN(const QuinBild& b) { RecordImage::zero(b.KOEPFE); }
void DefPAR(const QuinBild& b) { RecordImage::zero(b.PARA_P1_6); }
void DefPARSPERR(const QuinBild& b) { RecordImage::zero(b.PS_P1_6); }
void DefANFORDER(const QuinBild& b) { RecordImage::zero(b.ANF_P1_6); }

void DefMIT(const QuinBild& b)
{
    for (VERZTYPE& p : b.MIT_P1_6) {
        RecordImage::zero(p.matrix);
        // These times start at 1, so zeroing the whole record would not give the default.
        for (int32_t& zeit : p.VerzZeiten)
            zeit = 1;
    }
}

void DefVERSATZ(const QuinBild& b) { RecordImage::zero(b.VER_P1_6); }

void DefGSPS(const QuinBild& b)
{
    RecordImage::zero(b.GSP_LIST.Gsps);
    RecordImage::fill(b.GSP_LIST.NAnf, 1);
}

void DefMelder(const QuinBild& b) { RecordImage::fill(b.MELDER_V, 1); }
void DefSUPER(const QuinBild& b) { RecordImage::zero(b.SUPERDAT); }
void DefPWDAT(const QuinBild& b) { RecordImage::zero(b.PWDAT); }

void DefGRMINTAB(const QuinBild& b)
{
    for (auto& gruppe : b.GR_MIN_T) {
        for (int32_t& zeit : gruppe)
            zeit = 5;
    }
}

void DefGrpBez(const QuinBild& b) { RecordImage::blanks(b.GrpBezeich); }
void DefInfo(const QuinBild& b) { RecordImage::zero(b.InfoDaten); }

// Assigns each of the twelve programs to itself: index 0 holds 1, index 11 holds 12. CheckZu12
// falls back on this table.
void DefZu12(const QuinBild& b)
{
    for (int i = 0; i < 12; ++i)
        b.KSL48.Zu12[i] = i + 1;
}

// Leaves VTRVersion alone. DefKSL48 relies on that, as it sets the version before it calls this,
// and so does pruefeKSL48, which judges the version separately.
void DefPWVTR(const QuinBild& b)
{
    PWVTR_TYPE& p = b.KSL48.PWVTR_DAT;
    RecordImage::zero(p.PAN);
    RecordImage::zero(p.PAB);
    RecordImage::zero(p.PZEIT);
    RecordImage::zero(p.VONP13);
    RecordImage::zero(p.NACH24);
    RecordImage::zero(p.VONP24);
    RecordImage::zero(p.NACH13);
    p.Nachforder1 = 0;
    p.Nachforder2 = 0;
}

namespace {

// The display, printer and restart values a new block has, and a block whose display time is
// out of range gets back.
void defAnzeigeNeustart(ALL48_TYPE& a)
{
    // 2 is the lowest display time that CheckAll48 accepts, so a block repaired with these values
    // passes that check afterwards.
    a.LeuchtDauer = 2;
    a.JedeTaste = 0;
    a.LSAAusDunkel = 0;
    a.BaudDrucker = 0;
    a.StoerFrei = 4;
    a.NeustartNach = 1;
    a.MaxNeustart = 2;
    a.WahlNeu = 0;
}

// Covers ALL48 except the firmware version, the FSyn values and the two reserve texts, which
// DefKSL48 adds. A new field of ALL48 needs its default in one of the two.
void defALL48(const QuinBild& b)
{
    ALL48_TYPE& a = b.KSL48.ALL48;
    a.Quelle = 0;
    leer(a.Bauwerksnummer);
    RecordImage::zero(a.Prog48Da);
    a.StartProg = 1;
    a.HandProg = 1;
    RecordImage::fill(a.ProgTast, 1);
    RecordImage::fill(a.ProgEing, 1);
    RecordImage::fill(a.GrpAktiv, 1);
    a.SynAus1 = 2;
    a.SynAus2 = 2;
    a.RueckRechen = 1;
    RecordImage::zero(a.ProgVersatz);
    a.Stoer1Imp = 1;
    a.Stoer2Imp = 1;
    a.StoerAus1 = 2;
    a.StoerAus2 = 2;
    a.Auslieferung = 0;
    a.KeinNeuStart = 0;
    a.AllrotFunkt = 0;
    a.AllrotProg = 0;
    a.AllrotSekunde = 0;
    a.AllrotDauer = 0;
    defAnzeigeNeustart(a);
}

void defUeberwachungen(UEBER_TYPE& u)
{
    for (int32_t& k : u.Kartenzahl)
        k = 1;
    RecordImage::fill(u.UlaUe, 1);
    for (auto& gruppe : u.Leistung) {
        for (int32_t& l : gruppe)
            l = 1;
    }
    for (int p = 0; p < 12; ++p) {
        for (int g = 0; g < 24; ++g) {
            for (int e = 0; e < 4; ++e) {
                // Of the four entries of a group just the first is set, in all 12 programs and 24
                // groups. GelbAus and GruenAus below have none set.
                u.RotAus[p][g][e] = e == 0 ? 1 : 0;
                u.RotADef[p][g][e] = 1;
                u.RotBDef[p][g][e] = 0;
                u.GelbDef[p][g][e] = 0;
                u.GruenDef[p][g][e] = 0;
                u.RotDefOder[p][g][e] = 1;
                u.RotAStatus[p][g][e] = 1;
                u.RotBStatus[p][g][e] = 1;
                u.GelbStatus[p][g][e] = 1;
                u.GruenStatus[p][g][e] = 1;
            }
        }
    }
    RecordImage::zero(u.GelbAus);
    RecordImage::zero(u.GruenAus);
    RecordImage::fill(u.RotAusOder, 1);
    RecordImage::fill(u.GelbAusOder, 1);
    RecordImage::fill(u.GruenAusOder, 1);
    RecordImage::zero(u.Reserve1);
    RecordImage::zero(u.Reserve2);
}

} // namespace

// Fills the whole block including programs 7 to 12 with their intergreens, so neither DefAlles nor
// an import without the KSL48 file has to call those parts separately.
void DefKSL48(const QuinBild& b)
{
    KSL48_TYPE& k = b.KSL48;
    defALL48(b);
    // After start-up the firmware versions belong to the data set the user works on.
    if (!InitWar) {
        k.ALL48.QuintrelVersion = NeuesteKSLVersion;
        k.PWVTR_DAT.VTRVersion = NeuesteKSLVersion;
    }
    k.ALL48.FSynDCF = 4;
    k.ALL48.FSyn1 = 27;
    k.ALL48.FSyn2 = 27;
    leer(k.ALL48.Reserve1);
    leer(k.ALL48.Reserve2);
    for (auto& name : k.PROGBEZ)
        leer(name);
    for (auto& gruppe : k.RANGIER) {
        for (RANGIER_TYPE& r : gruppe) {
            RecordImage::zero(r);
            // Has to follow the zeroing, which clears this field too; a default entry carries 255
            // here, not 0.
            r.LBIndex = 255;
        }
    }
    RecordImage::zero(k.EINSCHP);
    RecordImage::zero(k.AUSSCH1P);
    RecordImage::zero(k.AUSSCH2P);
    defUeberwachungen(k.UEBERWACHUNGEN);
    DefZu12(b);
    DefPROGKSL48(b);
    DefZWISCHENKSL48(b);
    DefPWVTR(b);
    RecordImage::zero(k.DVB);
    RecordImage::zero(k.DVB2);
}

// Works directly on the live data, so there is no way back once it has begun. DefInfo is not among
// the calls, so InfoDaten keeps its content. The "new data set" state set at the end lasts until
// something clears it, as closing the export window with OK does.
void DefAlles()
{
    const QuinBild b = liveBild();
    DefKonfig(b);
    DefALLDAT(b);
    DefPROG(b);
    DefEINSCH(b);
    DefAUSSCH1(b);
    DefAUSSCH2(b);
    DefSCHALT10(b);
    DefZWISCHEN(b);
    DefKOPFZAHLEN(b);
    DefPAR(b);
    DefPARSPERR(b);
    DefANFORDER(b);
    DefMIT(b);
    DefVERSATZ(b);
    DefGSPS(b);
    DefMelder(b);
    DefSUPER(b);
    DefPWDAT(b);
    DefGRMINTAB(b);
    DefGrpBez(b);
    DefKSL48(b);
    DataSetOrigin::setNeuAnfang(true);
}

namespace {

// Texts of the report lines, per kind of file.
struct Zeilentexte {
    int gelesen;
    int nichtGefunden;
};
constexpr Zeilentexte RecordTexte{TextId(12101), TextId(12103)};
// The KSL48 block has its own texts for read and not found; the wrong size and read error texts
// are shared by both kinds.
constexpr Zeilentexte KSL48Texte{TextId(12104), TextId(12107)};

// Reads a file whole when it is there with exactly the expected size.
QuinDateiErgebnis LeseDateiAusDir(const QString& path, const QString& name, int groesse, QByteArray& bytes)
{
    QuinDateiErgebnis e;
    e.DateiName = name;
    if (!QFileInfo::exists(path)) {
        e.status = QuinDateiStatus::Fehlt;
        return e;
    }
    QByteArray content;
    switch (WholeFile::readBounded(path, groesse, content, &e.grund)) {
    case WholeFile::ReadResult::Ok:
        break;
    case WholeFile::ReadResult::Unreadable:
        e.status = QuinDateiStatus::Fehler;
        return e;
    case WholeFile::ReadResult::TooLarge:
        // No complete content is at hand in this case, so the size for the report comes from the
        // file system.
        e.groesse = QFileInfo(path).size();
        e.status = QuinDateiStatus::FalscheGroesse;
        return e;
    }
    e.groesse = content.size();
    // Catches files that are too short: with 100 bytes expected, one of 99 passes the upper bound
    // above and is refused here.
    if (e.groesse != groesse) {
        e.status = QuinDateiStatus::FalscheGroesse;
        return e;
    }
    bytes = std::move(content);
    return e;
}

QString zeile(const QuinDateiErgebnis& e, const Zeilentexte& texte, int erwartet)
{
    const QString key = QStringLiteral("{1}");
    switch (e.status) {
    case QuinDateiStatus::Ok:
        return StringTools::substResourceString(texte.gelesen, key, e.DateiName);
    case QuinDateiStatus::Fehlt:
        return StringTools::substResourceString(texte.nichtGefunden, key, e.DateiName);
    case QuinDateiStatus::FalscheGroesse:
        // The first call fills in the name {1} and the actual size {2}; the outer one puts the
        // expected size {3} into the finished text.
        return StringTools::substString(StringTools::substResourceString(12108, key, e.DateiName,
                                                                        QStringLiteral("{2}"),
                                                                        QString::number(e.groesse)),
                                        QStringLiteral("{3}"), QString::number(erwartet));
    case QuinDateiStatus::Fehler:
        return StringTools::substResourceString(12109, key, e.DateiName);
    }
    return {};
}

// One run of the import into a staging copy of the image.
class Einlesen {
public:
    explicit Einlesen(const QString& folder)
        : m_folder(folder)
        , m_b(m_staging.bild())
    {
    }

    QuinImportErgebnis run();

private:
    // One record file: decoded into the staging copy when read whole, else its defaults.
    template <typename Dekodiere>
    void record(const QuinFormat::Datei& datei, void (*def)(const QuinBild&), Dekodiere dekodiere);
    void ReadKommentar();
    bool ReadKSL48();
    void CheckZu12();
    void CheckAll48();
    void CheckDVB();
    void CheckPWVTR_DAT();
    void pruefeKSL48();
    QuinDateiErgebnis lese(const QuinFormat::Datei& datei, QByteArray& bytes);
    void melde(const QuinDateiErgebnis& e, const Zeilentexte& texte, int erwartet);

    QString m_folder;
    // Has to be declared before m_b: members are initialised in the order of declaration, and m_b
    // refers into this object.
    QuinStaging m_staging;
    QuinBild m_b;
    QuinImportErgebnis m_erg;
};

QuinDateiErgebnis Einlesen::lese(const QuinFormat::Datei& datei, QByteArray& bytes)
{
    const QString name = QString::fromLatin1(datei.name);
    return LeseDateiAusDir(QuinFormat::DateiPfad(m_folder, name), name, datei.groesse, bytes);
}

// Line and result are added together. The lines are for the user, while the results decide in
// run() whether the import is refused.
void Einlesen::melde(const QuinDateiErgebnis& e, const Zeilentexte& texte, int erwartet)
{
    m_erg.zeilen.append(zeile(e, texte, erwartet));
    m_erg.dateien.append(e);
}

template <typename Dekodiere>
void Einlesen::record(const QuinFormat::Datei& datei, void (*def)(const QuinBild&), Dekodiere dekodiere)
{
    QByteArray bytes;
    const QuinDateiErgebnis e = lese(datei, bytes);
    melde(e, RecordTexte, datei.groesse);
    // Also reached for a wrong size or a read error. The run goes on regardless so that the report
    // covers the remaining files too; run() refuses the import afterwards, and these defaults are
    // dropped with the staging copy.
    if (e.status != QuinDateiStatus::Ok) {
        def(m_b);
        return;
    }
    QuinLayout::Leser leser(bytes);
    dekodiere(leser);
    // Reading fewer or more bytes than the file has would mean that the layout function and the
    // size in QuinFormat have drifted apart. Both have to be changed together.
    KV_ASSERT(leser.gelesen() == datei.groesse, "a record file's layout matches its size");
}

void Einlesen::ReadKommentar()
{
    m_erg.kommentar.clear();
    const QString name = QString::fromLatin1(QuinFormat::Kommentar);
    const QString path = QuinFormat::DateiPfad(m_folder, name);
    // A folder without a comment file gets no report line and is not refused; the comment just
    // stays empty.
    if (!QFileInfo::exists(path))
        return;
    if (ReadKommentarPfad(path, m_erg.kommentar))
        return;
    // Present but unreadable: a comment lost on the way would pass unnoticed, so it refuses.
    QuinDateiErgebnis e;
    e.DateiName = name;
    e.status = QuinDateiStatus::Fehler;
    // The expected size of 0 is not shown, as the line for a read error names the file alone.
    melde(e, RecordTexte, 0);
}

bool Einlesen::ReadKSL48()
{
    QByteArray bytes;
    const QuinDateiErgebnis e = lese(QuinFormat::KSL48_DAT, bytes);
    melde(e, KSL48Texte, QuinFormat::KSL48_DAT.groesse);
    if (e.status == QuinDateiStatus::Ok) {
        // Unlike the record files, this one is a byte image of the structure. The memory layout of
        // KSL48_TYPE therefore is the file format: its size has to equal KSL48_DAT.groesse, and
        // moving or widening a field would misread existing files.
        std::memcpy(&m_b.KSL48, bytes.constData(), sizeof m_b.KSL48);
        return true;
    }
    DefKSL48(m_b);
    return false;
}

void Einlesen::CheckZu12()
{
    for (int32_t ziel : m_b.KSL48.Zu12) {
        // 0 is accepted besides the program numbers 1 to 12. A single value outside, such as 13,
        // resets the whole table, not just that entry.
        if (ziel < 0 || ziel > 12) {
            DefZu12(m_b);
            return;
        }
    }
}

void Einlesen::CheckAll48()
{
    ALL48_TYPE& a = m_b.KSL48.ALL48;
    // The display time vouches for the whole group of values. With 15 the block stays untouched;
    // with 16 the display, printer, restart and FSyn values go back to the defaults that DefKSL48
    // gives.
    if (a.LeuchtDauer >= 2 && a.LeuchtDauer <= 15)
        return;
    defAnzeigeNeustart(a);
    a.FSynDCF = 4;
    a.FSyn1 = 27;
    a.FSyn2 = 27;
}

void Einlesen::CheckDVB()
{
    KSL48_TYPE& k = m_b.KSL48;
    // The first entry stands for the whole table: 7 keeps DVB, 8 clears all of it. DVB2 is judged
    // likewise by its first stop, which has to lie within 0 to 999.
    if (k.DVB[0].DAB[0] > 7)
        RecordImage::zero(k.DVB);
    if (k.DVB2[0].Haltepunkt[0] < 0 || k.DVB2[0].Haltepunkt[0] > 999)
        RecordImage::zero(k.DVB2);
}

void Einlesen::CheckPWVTR_DAT()
{
    const int32_t zeit = m_b.KSL48.PWVTR_DAT.PZEIT[0];
    // Again one value decides: a first time of 240 keeps the data, 241 resets all the tables and
    // both Nachforder fields.
    if (zeit < 0 || zeit > 240)
        DefPWVTR(m_b);
}

// The block came from another program's folder: values it cannot have are put right, so
// neither the conversions nor a later send get them.
void Einlesen::pruefeKSL48()
{
    CheckZu12();
    CheckAll48();
    CheckDVB();
    CheckPWVTR_DAT();

    ALL48_TYPE& a = m_b.KSL48.ALL48;
    // Versions up to 4 stay. A higher one, say 9, becomes 0 if the third character of Version is
    // '0', and 15 otherwise.
    if (a.QuintrelVersion > VersionsLimitQuin)
        a.QuintrelVersion = a.Version[2] == '0' ? 0 : NeuesteKSLVersion;
    // Has to follow the version step above: a replaced type forces version 15, even where that
    // step has just chosen 0. The type itself comes from the configuration file, which run() reads
    // before the KSL48 block.
    if (m_b.Konfig.ATyp < 0 || m_b.Konfig.ATyp > 7) {
        m_b.Konfig.ATyp = TypKSL48;
        a.QuintrelVersion = NeuesteKSLVersion;
        m_erg.anlagentypErsetzt = true;
    }
    // 0 and 1 stay, and anything higher becomes 0. This would also hit the 15 that DefKSL48 can
    // set, so the repair must not run on a block filled with defaults.
    if (m_b.KSL48.PWVTR_DAT.VTRVersion > 1)
        m_b.KSL48.PWVTR_DAT.VTRVersion = 0;
}

QuinImportErgebnis Einlesen::run()
{
    const QString kopf = StringTools::substResourceString(12100, QStringLiteral("{1}"), GetDirMax(m_folder, 50));
    // The heading is underlined with as many dashes as it has characters, followed by an empty
    // line.
    m_erg.zeilen << kopf << QString(kopf.size(), u'-') << QString();

    using namespace QuinFormat;
    namespace L = QuinLayout;
    const QuinBild& b = m_b;
    record(ALL_DAT, DefALLDAT, [&](L::Leser& l) { L::ALLDAT(l, b.ALLDAT); });
    record(AUS1_DAT, DefAUSSCH1, [&](L::Leser& l) { L::Schritte(l, b.AUSSCH1); });
    record(AUS2_DAT, DefAUSSCH2, [&](L::Leser& l) { L::Schritte(l, b.AUSSCH2); });
    record(EIN_DAT, DefEINSCH, [&](L::Leser& l) { L::Schritte(l, b.EINSCH); });
    record(PROG_DAT, DefPROG, [&](L::Leser& l) { L::PROG(l, b.PROG); });
    record(SCH_DAT, DefSCHALT10, [&](L::Leser& l) { L::SCHALT10(l, b.SCHALT10); });
    record(ZWI_DAT, DefZWISCHEN, [&](L::Leser& l) { L::ZWISCHEN(l, b.GRV_P1_6, b.ZWI_P1_6); });
    record(KOPF_DAT, DefKOPFZAHLEN, [&](L::Leser& l) { L::KOPFZAHLEN(l, b.KOEPFE); });
    // The simulator keeps its own parallel, lock, demand, offset and super-group data: these
    // files are never taken.
    DefPAR(b);
    DefPARSPERR(b);
    DefANFORDER(b);
    record(MIT_DAT, DefMIT, [&](L::Leser& l) { L::MIT(l, b.MIT_P1_6); });
    DefVERSATZ(b);
    record(GSP_DAT, DefGSPS, [&](L::Leser& l) { L::GSPS(l, b.GSP_LIST); });
    record(MELDER_DAT, DefMelder, [&](L::Leser& l) { L::Melder(l, b.MELDER_V); });
    DefSUPER(b);
    record(PW_DAT, DefPWDAT, [&](L::Leser& l) { L::PWDAT(l, b.PWDAT); });
    record(GRMINTAB_DAT, DefGRMINTAB, [&](L::Leser& l) { L::GRMINTAB(l, b.GR_MIN_T); });
    record(NAMEN_DAT, DefGrpBez, [&](L::Leser& l) { L::GrpBez(l, b.GrpBezeich); });
    // Has to come after ALL_DAT: when that file is missing, DefALLDAT may write Konfig.ATyp, and
    // the type read here must win.
    record(KONF_DAT, DefKonfig, [&](L::Leser& l) { L::Konfig(l, b.Konfig); });
    ReadKommentar();
    const bool ksl48Gelesen = ReadKSL48();

    // Up to here only the staging copy was written, so returning now leaves the live data
    // unchanged. Missing files do not count as failures. The comment is emptied so that a refused
    // import hands none to the caller.
    if (m_erg.ersterFehler()) {
        m_erg.kommentar.clear();
        m_erg.zeilen << QString() << LoadStr(12110);
        return m_erg;
    }
    // A missing block gets its defaults, which need no repair.
    if (ksl48Gelesen)
        pruefeKSL48();
    // The one step that changes the live data. It comes after the repairs, so the unrepaired
    // values never show up there.
    m_staging.commit();
    m_erg.uebernommen = true;
    // Shown just for an import that was taken over, since a refused one has already returned.
    if (m_erg.anlagentypErsetzt)
        MessageHook::show(12106, 1004, MbIconError);
    return m_erg;
}

} // namespace

QuinImportErgebnis Import(const QString& folder)
{
    return Einlesen(folder).run();
}

// True only if the file was read. A missing file resets the info data, whereas one of the wrong
// size or an unreadable one leaves InfoDaten untouched; the caller gets false in all these cases
// and no report line.
bool ReadInfo(const QString& folder)
{
    QByteArray bytes;
    const QuinDateiErgebnis e =
        LeseDateiAusDir(QuinFormat::DateiPfad(folder, QString::fromLatin1(QuinFormat::INFO_DAT.name)),
                        QString::fromLatin1(QuinFormat::INFO_DAT.name), QuinFormat::INFO_DAT.groesse, bytes);
    if (e.status == QuinDateiStatus::Fehlt)
        DefInfo();
    if (e.status != QuinDateiStatus::Ok)
        return false;
    QuinLayout::Leser leser(bytes);
    QuinLayout::InfoKopf(leser, InfoDaten);
    return true;
}

// Takes the path of the file itself, not of its folder, so the group names may come from a file
// with another name as long as the size is that of NAMEN_DAT. Failures are treated as in ReadInfo:
// just a missing file clears the names.
bool ReadGrpBezAusDir(const QString& path)
{
    QByteArray bytes;
    const QuinDateiErgebnis e = LeseDateiAusDir(path, QFileInfo(path).fileName(), QuinFormat::NAMEN_DAT.groesse, bytes);
    if (e.status == QuinDateiStatus::Fehlt)
        DefGrpBez();
    if (e.status != QuinDateiStatus::Ok)
        return false;
    QuinLayout::Leser leser(bytes);
    QuinLayout::GrpBez(leser, GrpBezeich);
    return true;
}

} // namespace Laden_Quin
