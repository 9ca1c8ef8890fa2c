#include "files/DatenVergleich.h"

#include "common/GrowingVectors.h"
#include "model/DataSet.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/ReadImport.h"
#include "model/RecordImage.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

constexpr int Programme = 12;
constexpr int Gruppen = 32;
constexpr int Melder = 32;
// Only groups 1 to 24 have outputs that can be re-routed.
constexpr int RangierGruppen = 24;

// How the elements of a field are stored and compared.
// Typ: a controller type code, named as the type list names it.
enum class Art { Zahl, Byte, Zeichen, Wort, Flag, Text, Gleitend, Typ };

// What the index of an array field stands for, in the line that names a difference.
enum class Index { Keiner, Programm, Gruppe, Nummer };

// One field of a record: where it lies, how large it is, how it compares and its name.
struct Feld {
    const char* name;
    std::size_t offset;
    std::size_t groesse;
    Art art;
    Index index = Index::Keiner;
};

#define KV_F(Typ, feld, name, art) Feld{name, offsetof(Typ, feld), sizeof(Typ::feld), Art::art}
#define KV_FI(Typ, feld, name, art, index) Feld{name, offsetof(Typ, feld), sizeof(Typ::feld), Art::art, Index::index}
// The k-th row of a field of rows, as a field of its own.
#define KV_FZ(Typ, feld, k, name, art, index)                                                                         \
    Feld{name, offsetof(Typ, feld) + k * sizeof(Typ::feld[0]), sizeof(Typ::feld[0]), Art::art, Index::index}

std::size_t elementGroesse(Art art)
{
    switch (art) {
    case Art::Zahl:
    case Art::Gleitend:
    case Art::Typ:
        return 4;
    case Art::Wort:
        return 2;
    case Art::Byte:
    case Art::Zeichen:
    case Art::Flag:
    case Art::Text:
        return 1;
    }
    return 1;
}

// Where the comparison stands, for the line that names a difference.
struct Ort {
    QString teil;      // the part of the data set; empty for a program's own records
    int programm = -1; // from 0
    QString zusatz;    // a step, a detector, a plan
    int gruppe = -1;   // from 0
    int nach = -1;     // the entering group of a pair
};

// What of the two sets their controller runs: the programs their types hold and the groups
// in use. What lies beyond is never sent, and a read-back fills it with defaults.
struct Umfang {
    int programme = Programme;
    int gruppen = Gruppen;
    // Both sets take every program's intergreens and interlocks from program 1.
    bool eineMatrix = false;
    // Both controllers are of the VTR family.
    bool vtr = false;
    // Both controllers hold the group kinds; elsewhere they are the planner's.
    bool gruppenart = true;
    // Both controllers are of the 48 family, which alone holds the names of groups and
    // programs, the lamp monitoring, the deletion of demands, the day and week plans and the
    // extension records; elsewhere these are the planner's.
    bool familie48 = true;
    // Both sets are the planner's: they compute their intergreens, which a set read from a
    // controller never does. Only then is what no controller holds compared, as planning data.
    bool planung = true;
};

// Counts the differing items and names the first of them.
class Zaehler {
public:
    Zaehler(int zeilenMax, Umfang umfang) : umfang(umfang), m_zeilenMax(zeilenMax) {}

    Ort ort;
    const Umfang umfang;
    // What is compared now is planning data: its differences are named in a part of their
    // own after the controller's, and only where both sets are the planner's.
    bool planung = false;

    Unterschiede ergebnis() &&
    {
        for (const QString& z : std::as_const(m_planungsZeilen)) {
            if (m_ergebnis.ersteZeilen.size() >= m_zeilenMax) {
                m_ergebnis.weitere = true;
                break;
            }
            m_ergebnis.ersteZeilen << z;
        }
        return std::move(m_ergebnis);
    }

    template <typename T>
    void wert(const char* name, T a, T b, int index = -1)
    {
        if (a != b)
            unterschied(name, index, text(a), text(b));
    }
    void flag(const char* name, uint8_t a, uint8_t b, int index = -1)
    {
        if ((a & 1) != (b & 1))
            unterschied(name, index, ja(a), ja(b));
    }
    // A value that is not a number equals nothing, itself included.
    void gleitend(const char* name, float a, float b, int index = -1)
    {
        if (!(a == b))
            unterschied(name, index, QString::number(double(a)), QString::number(double(b)));
    }
    // Each differing byte of a text counts, and the text is named with both values: what stands
    // before its first NUL, without the blanks that pad it. Where the values read the same the
    // bytes that differ are named instead, each with its place, so that no difference is
    // named with two values that look alike.
    void text(const char* name, const int8_t* a, const int8_t* b, int n)
    {
        if (uebergangen())
            return;
        int anders = 0;
        for (int i = 0; i < n; ++i)
            anders += a[i] != b[i] ? 1 : 0;
        if (anders == 0)
            return;
        m_ergebnis.anzahl += anders;
        const QString x = textWert(a, n);
        const QString y = textWert(b, n);
        if (x != y) {
            zeile(name, -1, u'"' + x + u'"', u'"' + y + u'"');
            return;
        }
        const QByteArray byteName = QByteArray(name) + " Byte";
        for (int i = 0; i < n; ++i) {
            if (a[i] != b[i])
                zeile(byteName.constData(), i, QString::number(uint8_t(a[i])), QString::number(uint8_t(b[i])));
        }
    }
    static QString textWert(const int8_t* t, int n)
    {
        QString s = GetStringN(t, n);
        const qsizetype ende = s.indexOf(QChar(0));
        if (ende >= 0)
            s.truncate(ende);
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    }
    // A whole part that differs counts once.
    void teil(const char* name, bool gleich)
    {
        if (gleich || uebergangen())
            return;
        ++m_ergebnis.anzahl;
        QStringList& zeilen = planung ? m_planungsZeilen : m_ergebnis.ersteZeilen;
        if (zeilen.size() < m_zeilenMax)
            zeilen << praefix() + QStringLiteral(": ") + QString::fromUtf8(name);
        else
            m_ergebnis.weitere = true;
    }

    // The fields of one record, element by element.
    void felder(const void* a, const void* b, const Feld* felder, std::size_t n)
    {
        const auto* x = static_cast<const char*>(a);
        const auto* y = static_cast<const char*>(b);
        for (std::size_t f = 0; f < n; ++f)
            feld(felder[f], x + felder[f].offset, y + felder[f].offset);
    }

private:
    void feld(const Feld& f, const char* a, const char* b)
    {
        const std::size_t e = elementGroesse(f.art);
        const int anzahl = int(f.groesse / e);
        if (f.art == Art::Text) {
            text(f.name, reinterpret_cast<const int8_t*>(a), reinterpret_cast<const int8_t*>(b), anzahl);
            return;
        }
        if (std::memcmp(a, b, f.groesse) == 0 && f.art != Art::Gleitend)
            return;
        const Ort vorher = ort;
        int bis = anzahl;
        if (f.index == Index::Programm)
            bis = std::min(bis, umfang.programme);
        if (f.index == Index::Gruppe)
            bis = std::min(bis, umfang.gruppen);
        for (int i = 0; i < bis; ++i) {
            int index = -1;
            if (anzahl > 1) {
                switch (f.index) {
                case Index::Programm:
                    ort.programm = i;
                    break;
                case Index::Gruppe:
                    ort.gruppe = i;
                    break;
                case Index::Nummer:
                case Index::Keiner:
                    index = i;
                    break;
                }
            }
            element(f, a + i * e, b + i * e, index);
        }
        ort = vorher;
    }

    template <typename T>
    static T lies(const char* p)
    {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    void element(const Feld& f, const char* a, const char* b, int index)
    {
        switch (f.art) {
        case Art::Zahl:
            wert(f.name, lies<int32_t>(a), lies<int32_t>(b), index);
            return;
        case Art::Byte:
            wert(f.name, int(lies<uint8_t>(a)), int(lies<uint8_t>(b)), index);
            return;
        case Art::Zeichen:
            wert(f.name, int(lies<int8_t>(a)), int(lies<int8_t>(b)), index);
            return;
        case Art::Wort:
            wert(f.name, int(lies<uint16_t>(a)), int(lies<uint16_t>(b)), index);
            return;
        case Art::Flag:
            flag(f.name, lies<uint8_t>(a), lies<uint8_t>(b), index);
            return;
        case Art::Gleitend:
            gleitend(f.name, lies<float>(a), lies<float>(b), index);
            return;
        case Art::Typ: {
            const int32_t x = lies<int32_t>(a);
            const int32_t y = lies<int32_t>(b);
            if (x != y)
                unterschied(f.name, index, typName(x), typName(y));
            return;
        }
        case Art::Text:
            return;
        }
    }

    static QString text(int v) { return QString::number(v); }
    // A code the type list does not offer keeps its number: a name would claim a type.
    static QString typName(int32_t v)
    {
        const bool bekannt = (v >= ATypKSL3900 && v <= ATypKSL24) || v == ATypNurPlanung;
        return bekannt ? LoadStr(ATypTextId(v)) : QString::number(v);
    }
    static QString text(const QString& v) { return u'"' + v + u'"'; }
    static QString ja(uint8_t v) { return (v & 1) ? QStringLiteral("ja") : QStringLiteral("nein"); }

    // Planning data of a set read from a controller: it has none to compare.
    bool uebergangen() const { return planung && !umfang.planung; }

    void unterschied(const char* name, int index, const QString& a, const QString& b)
    {
        if (uebergangen())
            return;
        ++m_ergebnis.anzahl;
        zeile(name, index, a, b);
    }

    void zeile(const char* name, int index, const QString& a, const QString& b)
    {
        QStringList& zeilen = planung ? m_planungsZeilen : m_ergebnis.ersteZeilen;
        if (zeilen.size() >= m_zeilenMax) {
            m_ergebnis.weitere = true;
            return;
        }
        QString z = praefix() + QStringLiteral(": ") + QString::fromUtf8(name);
        if (index >= 0)
            z += u' ' + QString::number(index + 1);
        zeilen << z + u' ' + a + QStringLiteral(" / ") + b;
    }

    QString praefix() const
    {
        QStringList teile;
        if (planung)
            teile << QStringLiteral("Planungsdaten");
        if (!ort.teil.isEmpty())
            teile << ort.teil;
        if (ort.programm >= 0)
            teile << QStringLiteral("Programm ") + QString::number(ort.programm + 1);
        if (!ort.zusatz.isEmpty())
            teile << ort.zusatz;
        if (ort.gruppe >= 0 && ort.nach >= 0)
            teile << QStringLiteral("Gruppe %1 → Gruppe %2").arg(ort.gruppe + 1).arg(ort.nach + 1);
        else if (ort.gruppe >= 0)
            teile << QStringLiteral("Gruppe ") + QString::number(ort.gruppe + 1);
        return teile.join(QStringLiteral(", "));
    }

    int m_zeilenMax;
    Unterschiede m_ergebnis;
    QStringList m_planungsZeilen;
};

// Planning data while it lives, where the condition holds.
class AlsPlanung {
public:
    explicit AlsPlanung(Zaehler& z, bool wenn = true) : m_z(z), m_vorher(z.planung) { m_z.planung = m_vorher || wenn; }
    ~AlsPlanung() { m_z.planung = m_vorher; }
    AlsPlanung(const AlsPlanung&) = delete;
    AlsPlanung& operator=(const AlsPlanung&) = delete;

private:
    Zaehler& m_z;
    bool m_vorher;
};

// The context of a part, put back when the part is done.
class Im {
public:
    Im(Zaehler& z, Ort ort) : m_z(z), m_vorher(z.ort) { m_z.ort = std::move(ort); }
    ~Im() { m_z.ort = m_vorher; }
    Im(const Im&) = delete;
    Im& operator=(const Im&) = delete;

private:
    Zaehler& m_z;
    Ort m_vorher;
};

Ort ortVon(QString teil, int programm = -1)
{
    Ort ort;
    ort.teil = std::move(teil);
    ort.programm = programm;
    return ort;
}
Ort teil(const char* name) { return ortVon(QString::fromUtf8(name)); }
Ort programmOrt(const char* name, int p) { return ortVon(QString::fromUtf8(name), p); }

template <std::size_t N>
void felder(Zaehler& z, const void* a, const void* b, const Feld (&f)[N])
{
    z.felder(a, b, f, N);
}

// ---- device record and general data ----

const Feld kGeraet[] = {
    KV_F(AGD_TYP, ATyp, "Steuergerätetyp", Typ),
    KV_F(AGD_TYP, EineZwMaske, "Zwischenzeitmatrizen", Zahl),
    KV_F(AGD_TYP, KSLVersion, "KSL-Version", Byte),
    KV_F(AGD_TYP, VTRVersion, "VTR-Version", Byte),
};

const Feld kAllgemein[] = {
    KV_F(AD_TYP, phasenzahl, "Anzahl Signalgruppen", Zahl),
    KV_F(AD_TYP, standort1, "Standort 1", Text),
    KV_F(AD_TYP, standort2, "Standort 2", Text),
    KV_F(AD_TYP, auftrag, "Auftrag", Text),
    KV_F(AD_TYP, festzeit, "Festzeit", Flag),
    KV_F(AD_TYP, fehla1, "Fehlerausgang 1", Zahl),
    KV_F(AD_TYP, fehla2, "Fehlerausgang 2", Zahl),
    KV_F(AD_TYP, Gr2, "Gr2", Flag),
    KV_FI(AD_TYP, ProgDa, "freigegeben", Flag, Programm),
    KV_F(AD_TYP, NotProg, "Notprogramm", Zahl),
    KV_F(AD_TYP, Bauwerksnummer, "Bauwerksnummer", Text),
    KV_F(AD_TYP, StartProg, "Startprogramm", Zahl),
    KV_F(AD_TYP, HandProg, "Handprogramm", Zahl),
    KV_FI(AD_TYP, ProgTast, "über Taste freigegeben", Flag, Programm),
    KV_FI(AD_TYP, ProgEing, "über Eingang freigegeben", Flag, Programm),
    KV_FI(AD_TYP, GrpAktiv, "aktiv", Flag, Gruppe),
    KV_F(AD_TYP, SynAus1, "Synchronausgang 1", Zahl),
    KV_F(AD_TYP, SynAus2, "Synchronausgang 2", Zahl),
    KV_F(AD_TYP, RueckRechen, "Rückrechnen", Zahl),
    KV_FI(AD_TYP, ProgVersatz, "Versatzzeit", Zahl, Programm),
    KV_F(AD_TYP, Stoer1Imp, "Störausgang 1 Impuls", Flag),
    KV_F(AD_TYP, Stoer2Imp, "Störausgang 2 Impuls", Flag),
    KV_F(AD_TYP, StoerAus1, "Störausgang 1", Zahl),
    KV_F(AD_TYP, StoerAus2, "Störausgang 2", Zahl),
    KV_F(AD_TYP, Auslieferung, "Auslieferungszustand", Flag),
    KV_F(AD_TYP, KeinNeuStart, "Kein Neustart", Flag),
    // The synchronisation modes are bit masks, not flags.
    KV_F(AD_TYP, FSynDCF, "Synchronisation DCF", Byte),
    KV_F(AD_TYP, FSyn1, "Synchronisation 1", Byte),
    KV_F(AD_TYP, FSyn2, "Synchronisation 2", Byte),
    KV_F(AD_TYP, AllrotFunkt, "Allrotfunktion", Flag),
    KV_F(AD_TYP, AllrotProg, "Allrot Programm", Zahl),
    KV_F(AD_TYP, AllrotSekunde, "Allrot Sekunde", Zahl),
    KV_F(AD_TYP, AllrotDauer, "Allrot Dauer", Zahl),
    KV_F(AD_TYP, LeuchtDauer, "Leuchtdauer", Zeichen),
    KV_F(AD_TYP, JedeTaste, "Jede Taste", Flag),
    KV_F(AD_TYP, LSAAusDunkel, "LSA aus dunkel", Flag),
    KV_F(AD_TYP, BaudDrucker, "Baudrate Drucker", Zeichen),
    KV_F(AD_TYP, StoerFrei, "Störungsfrei", Zeichen),
    KV_F(AD_TYP, NeustartNach, "Neustart nach", Zeichen),
    KV_F(AD_TYP, MaxNeustart, "Max. Neustarts", Zeichen),
    KV_F(AD_TYP, WahlNeu, "Wahl Neustart", Zeichen),
    KV_F(AD_TYP, FUPBetriebsart, "Protokollbetrieb Betriebsart", Zeichen),
    KV_F(AD_TYP, FUPUmlauf, "Protokollbetrieb Umlauf", Zeichen),
    KV_FI(AD_TYP, FUPManUmlauf, "Protokollbetrieb manueller Umlauf", Wort, Programm),
    KV_F(AD_TYP, PlanNr, "Plan-Nr.", Text),
    KV_F(AD_TYP, Erstellt, "Erstellt", Text),
    KV_F(AD_TYP, ErstelltDatum, "Erstellt am", Text),
    KV_F(AD_TYP, Anders1, "Änderung 1", Text),
    KV_F(AD_TYP, Anders1Datum, "Änderung 1 am", Text),
    KV_F(AD_TYP, Anders2, "Änderung 2", Text),
    KV_F(AD_TYP, Anders2Datum, "Änderung 2 am", Text),
    KV_F(AD_TYP, Anders3, "Änderung 3", Text),
    KV_F(AD_TYP, Anders3Datum, "Änderung 3 am", Text),
    KV_F(AD_TYP, Bauvorhaben, "Bauvorhaben", Text),
    KV_F(AD_TYP, Behoerde, "Behörde", Text),
    KV_F(AD_TYP, Sachbearbeiter, "Sachbearbeiter", Text),
    KV_F(AD_TYP, BeiDCF, "Bei DCF", Flag),
    KV_F(AD_TYP, BeiSYN1, "Bei SYN1", Flag),
    KV_F(AD_TYP, BeiSYN2, "Bei SYN2", Flag),
    KV_F(AD_TYP, Abfall1, "Abfall 1", Flag),
    KV_F(AD_TYP, Abfall2, "Abfall 2", Flag),
    KV_F(AD_TYP, SynInv1, "Synchroneingang 1 invertiert", Flag),
    KV_F(AD_TYP, SynInv2, "Synchroneingang 2 invertiert", Flag),
    KV_F(AD_TYP, GruppenHandSetzen, "Gruppen von Hand setzen", Flag),
    KV_F(AD_TYP, WarteDauerSignal, "Wartesignal dauernd", Flag),
    KV_F(AD_TYP, DruckDauer, "Druckdauer", Zahl),
    KV_F(AD_TYP, KeinTelegramm, "Kein Telegramm", Flag),
    KV_F(AD_TYP, Fehlermeldungen, "Fehlermeldungen", Flag),
    KV_F(AD_TYP, Relais, "Relais", Flag),
    KV_F(AD_TYP, StartExtern, "Start extern", Flag),
    KV_F(AD_TYP, StoerLoeschen, "Störung löschen", Flag),
    KV_F(AD_TYP, BlinkenExtern, "Blinken extern", Flag),
    KV_F(AD_TYP, StoerExtern, "Störung extern", Flag),
    KV_F(AD_TYP, AnlageEin, "Anlage ein", Flag),
    KV_F(AD_TYP, HandbetriebExtern, "Handbetrieb extern", Flag),
    KV_F(AD_TYP, Notprogramm, "Notprogramm extern", Flag),
    KV_F(AD_TYP, SchTakten, "Schalttakten", Flag),
    KV_F(AD_TYP, SchPruefen, "Schaltprüfen", Flag),
    KV_F(AD_TYP, DCFUhrSofort, "DCF-Uhr sofort", Flag),
    KV_F(AD_TYP, PanelAusZeit, "Bedienfeld aus nach Zeit", Flag),
    KV_F(AD_TYP, DCFUhrVerz, "DCF-Uhr Verzögerung", Zahl),
    KV_F(AD_TYP, PanelAusMin, "Bedienfeld aus nach Minuten", Zahl),
    KV_F(AD_TYP, SisiNotcheck, "Signalsicherung Notcheck", Flag),
    KV_F(AD_TYP, ExtEin20, "Extern ein 20", Flag),
    KV_F(AD_TYP, ExtAus21, "Extern aus 21", Flag),
    KV_F(AD_TYP, ExtMelEin, "Meldereingang extern ein", Byte),
    KV_F(AD_TYP, ExtMelAus, "Meldereingang extern aus", Byte),
    KV_F(AD_TYP, QuittungDauerSignal, "Quittung Dauersignal", Flag),
    KV_F(AD_TYP, InformativeStoermeldung, "Informative Störmeldung", Flag),
    KV_F(AD_TYP, AuslProgWechselAufAnforderung, "Auslösung Programmwechsel auf Anforderung", Flag),
    KV_FI(AD_TYP, GruenBlinken, "Grünblinken", Flag, Gruppe),
    KV_F(AD_TYP, GrpSetNot, "Gruppen setzen im Notprogramm", Zahl),
    KV_F(AD_TYP, MaxGruenNot, "Max. Grün im Notprogramm", Zahl),
    KV_F(AD_TYP, GrpSetManuellPW, "Gruppen setzen bei manuellem Programmwechsel", Zahl),
    KV_F(AD_TYP, EingangExternDauer, "Eingang extern dauernd", Zahl),
    KV_F(AD_TYP, AutAusStd, "Automatisch aus Stunden", Zahl),
    KV_F(AD_TYP, AutAusMin, "Automatisch aus Minuten", Zahl),
    KV_F(AD_TYP, AutAusSek, "Automatisch aus Sekunden", Zahl),
};

// ---- signal programs ----

const Feld kProgramm[] = {
    KV_F(PD_TYP, lfnummer, "laufende Nummer", Zahl),
    KV_F(PD_TYP, umlaufzeit, "Umlaufzeit", Zahl),
    KV_F(PD_TYP, anforderzeit1, "Synchronpunkt 1", Zahl),
    KV_F(PD_TYP, anforderzeit2, "Synchronpunkt 2", Zahl),
    KV_F(PD_TYP, weiterzeit1, "Weiterschaltzeit 1", Zahl),
    KV_F(PD_TYP, weiterzeit2, "Weiterschaltzeit 2", Zahl),
    KV_F(PD_TYP, ezp, "Einschaltpunkt", Zahl),
    KV_F(PD_TYP, azp, "Ausschaltpunkt", Zahl),
    KV_FI(PD_TYP, gsp, "GSP", Zahl, Nummer),
    KV_F(PD_TYP, NAnf, "Nachforderung", Flag),
    KV_F(PD_TYP, festzeitprog, "Festzeitprogramm", Flag),
    KV_F(PD_TYP, zwangallrot, "Zwangsallrot", Flag),
    KV_F(PD_TYP, zwangmin, "Zwangsumlauf Minimum", Zahl),
    KV_F(PD_TYP, syncp1, "Synchronpunkt 1 Eingang", Zahl),
    KV_F(PD_TYP, syncp2, "Synchronpunkt 2 Eingang", Zahl),
    KV_F(PD_TYP, syncv1, "Synchronverzögerung 1", Zahl),
    KV_F(PD_TYP, syncv2, "Synchronverzögerung 2", Zahl),
    KV_FI(PD_TYP, gruenvon1, "Grün von 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gruenvon2, "Grün von 2", Zahl, Gruppe),
    KV_FI(PD_TYP, gruenbis1, "Grün bis 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gruenbis2, "Grün bis 2", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbblinkv1, "Gelbblinken von 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbblinkv2, "Gelbblinken von 2", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbblinkb1, "Gelbblinken bis 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbblinkb2, "Gelbblinken bis 2", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbdauerv1, "Dauergelb von 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbdauerv2, "Dauergelb von 2", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbdauerb1, "Dauergelb bis 1", Zahl, Gruppe),
    KV_FI(PD_TYP, gelbdauerb2, "Dauergelb bis 2", Zahl, Gruppe),
    KV_FI(PD_TYP, wartepunkt, "Wartepunkt", Zahl, Gruppe),
    KV_FI(PD_TYP, daueranforderung, "Daueranforderung", Zeichen, Gruppe),
    KV_FI(PD_TYP, BlOhneAnf, "Blinken ohne Anforderung", Flag, Gruppe),
    KV_FZ(PD_TYP, Dehnpunkt, 0, "Dehnpunkt 1", Zahl, Gruppe),
    KV_FZ(PD_TYP, Dehnpunkt, 1, "Dehnpunkt 2", Zahl, Gruppe),
    KV_FZ(PD_TYP, Dehnzeit, 0, "Dehnzeit 1", Zahl, Gruppe),
    KV_FZ(PD_TYP, Dehnzeit, 1, "Dehnzeit 2", Zahl, Gruppe),
    KV_FZ(PD_TYP, Verlaenger, 0, "Zeitlücke 1", Zahl, Gruppe),
    KV_FZ(PD_TYP, Verlaenger, 1, "Zeitlücke 2", Zahl, Gruppe),
    KV_FI(PD_TYP, AbfrageAnf1, "Abfrage Anforderung 1", Zahl, Gruppe),
    KV_FI(PD_TYP, AbfrageAnf2, "Abfrage Anforderung 2", Zahl, Gruppe),
    KV_FI(PD_TYP, Ziel1, "Zielpunkt 1", Zahl, Gruppe),
    KV_FI(PD_TYP, Ziel2, "Zielpunkt 2", Zahl, Gruppe),
    KV_FI(PD_TYP, verlueDehn, "Verlängerung Dehnung", Zeichen, Gruppe),
    KV_FI(PD_TYP, Wartesignal, "Wartesignal", Flag, Gruppe),
    KV_FI(PD_TYP, Gr1Dunkel, "Grün 1 dunkel", Flag, Gruppe),
    KV_FI(PD_TYP, Gr2Dunkel, "Grün 2 dunkel", Flag, Gruppe),
};

void schritte(Zaehler& z, const char* name, const EAS_TYP (&a)[12][3], const EAS_TYP (&b)[12][3])
{
    static const Feld kSchritt[] = {
        KV_F(EAS_TYP, dauer, "Dauer", Zahl),
        KV_FI(EAS_TYP, rotan, "Rot an", Flag, Gruppe),
        KV_FI(EAS_TYP, gelban, "Gelb an", Flag, Gruppe),
        KV_FI(EAS_TYP, gruenan, "Grün an", Flag, Gruppe),
    };
    for (int p = 0; p < z.umfang.programme; ++p) {
        for (int s = 0; s < 3; ++s) {
            Ort ort = programmOrt(name, p);
            ort.zusatz = QStringLiteral("Schritt ") + QString::number(s + 1);
            Im im(z, std::move(ort));
            felder(z, &a[p][s], &b[p][s], kSchritt);
        }
    }
}

const Feld kIntervall[] = {
    KV_F(EAP_TYP, Dauer, "Dauer", Zahl),
    KV_FI(EAP_TYP, AusV, "Aus von", Zahl, Gruppe),
    KV_FI(EAP_TYP, AusB, "Aus bis", Zahl, Gruppe),
    KV_FI(EAP_TYP, BlinkenV, "Blinken von", Zahl, Gruppe),
    KV_FI(EAP_TYP, BlinkenB, "Blinken bis", Zahl, Gruppe),
    KV_FI(EAP_TYP, GelbV, "Gelb von", Zahl, Gruppe),
    KV_FI(EAP_TYP, GelbB, "Gelb bis", Zahl, Gruppe),
    KV_FI(EAP_TYP, RotV, "Rot von", Zahl, Gruppe),
    KV_FI(EAP_TYP, RotB, "Rot bis", Zahl, Gruppe),
    KV_FI(EAP_TYP, RGeV, "Rot-Gelb von", Zahl, Gruppe),
    KV_FI(EAP_TYP, RGeB, "Rot-Gelb bis", Zahl, Gruppe),
    KV_FI(EAP_TYP, GruenV, "Grün von", Zahl, Gruppe),
    KV_FI(EAP_TYP, GruenB, "Grün bis", Zahl, Gruppe),
};

void intervalle(Zaehler& z, const char* name, const EAP_TYP (&a)[12], const EAP_TYP (&b)[12])
{
    for (int p = 0; p < z.umfang.programme; ++p) {
        Im im(z, programmOrt(name, p));
        felder(z, &a[p], &b[p], kIntervall);
    }
}

void schaltpunkte(Zaehler& z, const SCH_TYP& a, const SCH_TYP& b)
{
    for (int plan = 0; plan < 10; ++plan) {
        for (int tag = 0; tag < 7; ++tag) {
            Ort ort = teil("Schaltpunkte");
            ort.zusatz = QStringLiteral("Punkt %1, Tag %2").arg(plan + 1).arg(tag + 1);
            Im im(z, std::move(ort));
            for (int e = 0; e < 14; ++e)
                z.wert("Ziel", a.Punkt[plan][tag][e], b.Punkt[plan][tag][e], e);
        }
    }
}

// A matrix of pairs per program: the intergreens, the interlocks, the phase automatics. The
// row is the entering group, the column the clearing one; a pair is named clearing group
// first, as the intergreen matrix shows it.
void matrix(Zaehler& z, const char* name, const int32_t (&a)[12][32][32], const int32_t (&b)[12][32][32],
            bool shared = false)
{
    // Shared matrices are read from program 1 alone, whatever the other programs' slots hold.
    const int programme = shared ? 1 : z.umfang.programme;
    for (int p = 0; p < programme; ++p) {
        if (std::memcmp(a[p], b[p], sizeof a[p]) == 0)
            continue;
        for (int einfahrend = 0; einfahrend < z.umfang.gruppen; ++einfahrend) {
            for (int raeumend = 0; raeumend < z.umfang.gruppen; ++raeumend) {
                if (a[p][einfahrend][raeumend] == b[p][einfahrend][raeumend])
                    continue;
                Ort ort = ortVon({}, p);
                ort.gruppe = raeumend;
                ort.nach = einfahrend;
                Im im(z, std::move(ort));
                z.wert(name, a[p][einfahrend][raeumend], b[p][einfahrend][raeumend]);
            }
        }
    }
}

void melder(Zaehler& z, const char* name, const MELDER_TYP& a, const MELDER_TYP& b)
{
    for (int d = 0; d < Melder; ++d) {
        for (int p = 0; p < z.umfang.programme; ++p) {
            Ort ort = ortVon({}, p);
            ort.zusatz = QStringLiteral("Melder ") + QString::number(d + 1);
            if ((a[d][p] & 1) == (b[d][p] & 1))
                continue;
            Im im(z, std::move(ort));
            z.flag(name, a[d][p], b[d][p]);
        }
    }
}

void mitnahme(Zaehler& z, const MWA_TYP (&a)[12], const MWA_TYP (&b)[12])
{
    for (int p = 0; p < z.umfang.programme; ++p) {
        // A VTR carries program 1's alone.
        const AlsPlanung planung(z, p > 0 && z.umfang.vtr);
        for (int i = 0; i < z.umfang.gruppen; ++i) {
            for (int j = 0; j < z.umfang.gruppen; ++j) {
                if ((a[p].VN[i][j] & 1) == (b[p].VN[i][j] & 1))
                    continue;
                Ort ort = ortVon(QStringLiteral("Mitnahme"), p);
                ort.gruppe = i;
                ort.nach = j;
                Im im(z, std::move(ort));
                z.flag("verknüpft", a[p].VN[i][j], b[p].VN[i][j]);
            }
        }
        Im im(z, programmOrt("Mitnahme", p));
        for (int i = 0; i < z.umfang.gruppen; ++i)
            z.wert("Verzögerung", a[p].Zeit[i], b[p].Zeit[i], i);
    }
}

// What the controller holds of a group; the group kind only where its type keeps it.
const Feld kStamm[] = {
    KV_F(STAMM_TYP, Bezeichnung, "Bezeichnung", Text),
    KV_F(STAMM_TYP, RG, "Rot-Gelb-Zeit", Zahl),
    KV_F(STAMM_TYP, Ge, "Gelbzeit", Zahl),
    KV_F(STAMM_TYP, MinGr, "Mindestgrünzeit", Zahl),
    KV_F(STAMM_TYP, StBlinken, "Blinken", Flag),
    KV_F(STAMM_TYP, Anf, "Anforderung", Flag),
    KV_F(STAMM_TYP, Farbfolge, "Farbfolge", Zahl),
};
const Feld kGruppenart = KV_F(STAMM_TYP, KFBP, "Gruppenart", Zahl);

// What the intergreen calculation is given of a group, which no controller holds.
const Feld kStammPlanung[] = {
    KV_F(STAMM_TYP, Rv, "Räumgeschwindigkeit", Gleitend),
    KV_F(STAMM_TYP, FLang, "Fahrzeuglänge", Gleitend),
    KV_F(STAMM_TYP, DimkmhRv, "Räumgeschwindigkeit in km/h", Flag),
    KV_F(STAMM_TYP, Tue, "Überfahrzeit", Zahl),
    KV_F(STAMM_TYP, Ev, "Einfahrgeschwindigkeit", Gleitend),
    KV_F(STAMM_TYP, DimkmhEv, "Einfahrgeschwindigkeit in km/h", Flag),
};

void programmwechsel(Zaehler& z, const PW_TYP& a, const PW_TYP& b)
{
    for (int e = 0; e < Melder; ++e) {
        for (int p = 0; p < z.umfang.programme; ++p) {
            Ort ort = ortVon(QStringLiteral("Programmwechsel auf Anforderung"), p);
            ort.zusatz = QStringLiteral("Eingang ") + QString::number(e + 1);
            Im im(z, std::move(ort));
            z.flag("Anmeldung", a.PAN[e][p], b.PAN[e][p]);
            z.flag("Abmeldung", a.PAB[e][p], b.PAB[e][p]);
        }
    }
    for (int p = 0; p < z.umfang.programme; ++p) {
        Im im(z, programmOrt("Programmwechsel auf Anforderung", p));
        z.wert("Zielprogramm", a.PZIEL[p], b.PZIEL[p]);
        z.wert("Zeit", a.PZEIT[p], b.PZEIT[p]);
        z.wert("Gruppe", a.PGRP[p], b.PGRP[p]);
        z.wert("Freizeit", a.PFREIZ[p], b.PFREIZ[p]);
    }
}

void rangierung(Zaehler& z, const RANGIER_TYP (&a)[32][4], const RANGIER_TYP (&b)[32][4])
{
    for (int g = 0; g < std::min(RangierGruppen, z.umfang.gruppen); ++g) {
        Ort ort = teil("Ausgänge verwalten");
        ort.gruppe = g;
        Im im(z, std::move(ort));
        for (int e = 0; e < 4; ++e) {
            z.wert("Zielgruppe Ausgang", int(a[g][e].GrpZiel), int(b[g][e].GrpZiel), e);
            z.wert("Zielausgang Ausgang", int(a[g][e].AusZiel), int(b[g][e].AusZiel), e);
        }
    }
}

void ueberwachungen(Zaehler& z, const UEBER_TYP& a, const UEBER_TYP& b)
{
    {
        Im im(z, teil("Überwachung"));
        static const Feld kKarten[] = {KV_FI(UEBER_TYP, Kartenzahl, "Kartenzahl", Zahl, Gruppe)};
        felder(z, &a, &b, kKarten);
    }
    for (int g = 0; g < z.umfang.gruppen; ++g) {
        Ort ort = teil("Überwachung");
        ort.gruppe = g;
        Im im(z, std::move(ort));
        for (int l = 0; l < 4; ++l) {
            z.flag("Lampenüberwachung Lampe", a.UlaUe[g][l], b.UlaUe[g][l], l);
            z.wert("Leistung Lampe", a.Leistung[g][l], b.Leistung[g][l], l);
        }
    }
    using Lampen = uint8_t[12][32][4];
    struct LampenFeld {
        const char* name;
        const Lampen UEBER_TYP::*feld;
    };
    static const LampenFeld kLampen[] = {
        {"Rot A definiert Lampe", &UEBER_TYP::RotADef},     {"Rot B definiert Lampe", &UEBER_TYP::RotBDef},
        {"Gelb definiert Lampe", &UEBER_TYP::GelbDef},      {"Grün definiert Lampe", &UEBER_TYP::GruenDef},
        {"Rot definiert oder Lampe", &UEBER_TYP::RotDefOder}, {"Rot A Status Lampe", &UEBER_TYP::RotAStatus},
        {"Rot B Status Lampe", &UEBER_TYP::RotBStatus},     {"Gelb Status Lampe", &UEBER_TYP::GelbStatus},
        {"Grün Status Lampe", &UEBER_TYP::GruenStatus},     {"Rot aus Lampe", &UEBER_TYP::RotAus},
        {"Gelb aus Lampe", &UEBER_TYP::GelbAus},            {"Grün aus Lampe", &UEBER_TYP::GruenAus},
    };
    using Oder = uint8_t[12][32];
    struct OderFeld {
        const char* name;
        const Oder UEBER_TYP::*feld;
    };
    static const OderFeld kOder[] = {
        {"Rot aus oder", &UEBER_TYP::RotAusOder},
        {"Gelb aus oder", &UEBER_TYP::GelbAusOder},
        {"Grün aus oder", &UEBER_TYP::GruenAusOder},
    };
    for (int p = 0; p < z.umfang.programme; ++p) {
        for (int g = 0; g < z.umfang.gruppen; ++g) {
            Ort ort = ortVon(QStringLiteral("Überwachung"), p);
            ort.gruppe = g;
            Im im(z, std::move(ort));
            for (const OderFeld& f : kOder)
                z.flag(f.name, (a.*f.feld)[p][g], (b.*f.feld)[p][g]);
            for (const LampenFeld& f : kLampen) {
                for (int l = 0; l < 4; ++l)
                    z.flag(f.name, (a.*f.feld)[p][g][l], (b.*f.feld)[p][g][l], l);
            }
        }
    }
}

const Feld kDehnungsende[] = {
    // The entries of DAB are bit sets of what each input does.
    KV_FI(DEHNVB_TYP, DAB, "Meldereingang", Byte, Nummer),
    KV_FI(DEHNVB_TYP, Haltepunkt, "Haltepunkt", Zahl, Nummer),
    KV_FI(DEHNVB_TYP, NachHaltepunkt, "Nach Haltepunkt", Zahl, Nummer),
    KV_F(DEHNVB_TYP, AutoDeakt, "Automatische Deaktivierung", Zahl),
    KV_F(DEHNVB_TYP, AutoDeaktUS, "Automatische Deaktivierung US", Zahl),
    KV_F(DEHNVB_TYP, ZSA, "ZSA", Flag),
};

const Feld kAllrotVorrang[] = {
    KV_FI(ALLVOR_TYP, AVAD, "Meldereingang", Byte, Nummer),
    KV_F(ALLVOR_TYP, SprungInSek, "Sprung in Sekunde", Zahl),
    KV_F(ALLVOR_TYP, HaltepunktInSek, "Haltepunkt in Sekunde", Zahl),
    KV_F(ALLVOR_TYP, AutoDeakt, "Automatische Deaktivierung", Zahl),
    KV_F(ALLVOR_TYP, WeiterInSek, "Weiter in Sekunde", Zahl),
    KV_F(ALLVOR_TYP, SpringInSek, "Springen in Sekunde", Flag),
    KV_F(ALLVOR_TYP, ZSA, "ZSA", Flag),
    KV_F(ALLVOR_TYP, Vorrangschaltung, "Vorrangschaltung", Flag),
    KV_F(ALLVOR_TYP, MelderVorJa, "Meldervorspeicherung", Flag),
    KV_F(ALLVOR_TYP, VorgespLoeschen, "Vorgespeicherte Anforderungen löschen", Flag),
};

const Feld kParameter[] = {
    KV_F(PARM_TYP, q1, "Verkehrsstärke q1", Zahl),
    KV_F(PARM_TYP, q2, "Verkehrsstärke q2", Zahl),
    KV_F(PARM_TYP, qs1, "Sättigungsstärke qs1", Zahl),
    KV_F(PARM_TYP, qs2, "Sättigungsstärke qs2", Zahl),
    KV_F(PARM_TYP, qsi, "Sättigungsstärke qsi", Zahl),
    KV_F(PARM_TYP, TUmR, "Umlaufzeit errechnet", Gleitend),
    KV_F(PARM_TYP, TUmW, "Umlaufzeit gewählt", Zahl),
    KV_F(PARM_TYP, Gr1, "Grünzeit Gruppe 1", Zahl),
    KV_F(PARM_TYP, Gr2, "Grünzeit Gruppe 2", Zahl),
};

const Feld kMeldungen[] = {
    KV_F(SMS_TYP, standort, "Standort", Text),   KV_F(SMS_TYP, Flags1, "Meldungen 1", Byte),
    KV_F(SMS_TYP, Telefon1, "Telefon 1", Text),  KV_F(SMS_TYP, Email1, "E-Mail 1", Text),
    KV_F(SMS_TYP, Flags2, "Meldungen 2", Byte),  KV_F(SMS_TYP, Telefon2, "Telefon 2", Text),
    KV_F(SMS_TYP, Email2, "E-Mail 2", Text),     KV_F(SMS_TYP, Flags3, "Meldungen 3", Byte),
    KV_F(SMS_TYP, Telefon3, "Telefon 3", Text),  KV_F(SMS_TYP, Email3, "E-Mail 3", Text),
    KV_F(SMS_TYP, Flags4, "Meldungen 4", Byte),  KV_F(SMS_TYP, Telefon4, "Telefon 4", Text),
    KV_F(SMS_TYP, Email4, "E-Mail 4", Text),
};

void schaltErweitert(Zaehler& z, const SCHERW_TYP& a, const SCHERW_TYP& b)
{
    for (int plan = 0; plan < 10; ++plan) {
        Ort ort = teil("Tagespläne");
        ort.zusatz = QStringLiteral("Tagesplan ") + QString::number(plan + 1);
        Im im(z, std::move(ort));
        z.text("Bezeichnung", a.PlanBez[plan], b.PlanBez[plan], 20);
        for (int e = 0; e < 90; ++e) {
            z.wert("Startzeit", int(a.Startzeit[plan][e]), int(b.Startzeit[plan][e]), e);
            z.wert("Programm", int(a.Prog[plan][e]), int(b.Prog[plan][e]), e);
        }
    }
    Im im(z, teil("Wochenautomatik"));
    static const Feld kWoche[] = {
        KV_FI(SCHERW_TYP, WoPlan, "Wochentag", Byte, Nummer),
        KV_FI(SCHERW_TYP, FeierPlanFest, "fester Feiertag", Byte, Nummer),
        KV_FI(SCHERW_TYP, FeierPlanBew, "beweglicher Feiertag", Byte, Nummer),
        KV_F(SCHERW_TYP, WoInUhr, "Wochenpläne im Uhrbetrieb", Flag),
    };
    felder(z, &a, &b, kWoche);
    for (int s = 0; s < 20; ++s) {
        z.ort.zusatz = QStringLiteral("Sondertag ") + QString::number(s + 1);
        for (int e = 0; e < 4; ++e)
            z.wert("Eintrag", int(a.SonderPlan[s][e]), int(b.SonderPlan[s][e]), e);
    }
}

const Feld kVtrProgrammwechsel[] = {
    KV_FI(PWVTR_TYP, PAN, "Anmeldung", Flag, Nummer),
    KV_FI(PWVTR_TYP, PAB, "Abmeldung", Flag, Nummer),
    KV_FI(PWVTR_TYP, PZEIT, "Zeit", Zahl, Nummer),
    KV_FI(PWVTR_TYP, VONP13, "von P1/P3", Zahl, Nummer),
    KV_FI(PWVTR_TYP, NACH24, "nach P2/P4", Zahl, Nummer),
    KV_FI(PWVTR_TYP, VONP24, "von P2/P4", Zahl, Nummer),
    KV_FI(PWVTR_TYP, NACH13, "nach P1/P3", Zahl, Nummer),
    KV_F(PWVTR_TYP, VTRVersion, "VTR-Version", Byte),
    KV_F(PWVTR_TYP, Nachforder1, "Nachforderung 1", Byte),
    KV_F(PWVTR_TYP, Nachforder2, "Nachforderung 2", Byte),
};

// The intergreen calculation: its options, its inputs per pair (speeds, crossing times,
// vehicle lengths, paths) and the intergreens it produced or that were chosen by hand in it.
// It is the planner's working data; the controller holds only the intergreens in force.
void zwischenzeitberechnung(Zaehler& z, const SAVE_TYP& a, const SAVE_TYP& b)
{
    AlsPlanung planung(z);
    {
        Im im(z, teil("Zwischenzeitberechnung"));
        z.wert("mit Einfahrzeiten", a.ZB.MitEinfahrzeiten, b.ZB.MitEinfahrzeiten);
        z.wert("mit Fahrzeuglänge", a.ZB.MitFahrzeuglaenge, b.ZB.MitFahrzeuglaenge);
    }
    for (int i = 0; i < z.umfang.gruppen; ++i) {
        for (int j = 0; j < z.umfang.gruppen; ++j) {
            Ort ort = teil("Zwischenzeitberechnung");
            ort.gruppe = i;
            ort.nach = j;
            Im im(z, std::move(ort));
            z.gleitend("Einfahrgeschwindigkeit", a.ZB.Ev[i][j], b.ZB.Ev[i][j]);
            z.gleitend("Räumgeschwindigkeit", a.ZB.Rv[i][j], b.ZB.Rv[i][j]);
            z.gleitend("Überfahrzeit", a.ZB.Tue210[i][j], b.ZB.Tue210[i][j]);
            z.gleitend("Fahrzeuglänge", a.ZB.FLang210[i][j], b.ZB.FLang210[i][j]);
            z.gleitend("Räumweg", a.Wegstrecken.UWeg[i][j], b.Wegstrecken.UWeg[i][j]);
            z.gleitend("Einfahrweg", a.Wegstrecken.EWeg[i][j], b.Wegstrecken.EWeg[i][j]);
            z.wert("gewählte Zwischenzeit", a.Wegstrecken.ZwZeit[i][j], b.Wegstrecken.ZwZeit[i][j]);
            z.wert("Zwischenzeit von Hand", a.Wegstrecken.ZwZeitM[i][j], b.Wegstrecken.ZwZeitM[i][j]);
        }
    }
}

// A name as the controller gives it back: without the blanks and zeros that pad its field.
QString nameOhneFueller(const QString& name)
{
    QString s = name;
    const qsizetype ende = s.indexOf(QChar(0));
    if (ende >= 0)
        s.truncate(ende);
    return s.trimmed();
}

// The flag matrices as the send reads them: a flag a matrix does not hold is not set.
template <typename Matrix>
bool gleicheFlags(const Matrix& a, const Matrix& b)
{
    const std::size_t zeilen = std::max(a.size(), b.size());
    for (std::size_t r = 0; r < zeilen; ++r) {
        const std::size_t spalten = std::max(r < a.size() ? a.at(r).size() : 0, r < b.size() ? b.at(r).size() : 0);
        for (std::size_t c = 0; c < spalten; ++c) {
            const bool x = r < a.size() && c < a.at(r).size() && a.at(r).at(c);
            const bool y = r < b.size() && c < b.at(r).size() && b.at(r).at(c);
            if (x != y)
                return false;
        }
    }
    return true;
}

// The number lists likewise: a value a list does not hold is 0.
bool gleicheZahlen(const IntIntVector& a, const IntIntVector& b)
{
    const std::size_t zeilen = std::max(a.size(), b.size());
    for (std::size_t r = 0; r < zeilen; ++r) {
        const std::size_t spalten = std::max(r < a.size() ? a.at(r).size() : 0, r < b.size() ? b.at(r).size() : 0);
        for (std::size_t c = 0; c < spalten; ++c) {
            const int32_t x = r < a.size() && c < a.at(r).size() ? a.at(r).at(c) : 0;
            const int32_t y = r < b.size() && c < b.at(r).size() ? b.at(r).at(c) : 0;
            if (x != y)
                return false;
        }
    }
    return true;
}

// A record of lists by what they hold: a value a list does not hold is its default, so the
// empty form, the defaults spelled out and any stored length between are the same.
template <typename Record>
bool gleicheWerte(const Database& a, const Database& b)
{
    Record x;
    Record y;
    a.LoadData(&x);
    b.LoadData(&y);
    return GrowingVectors::gleicheFelder(x.werte(), y.werte());
}

// A list of records of the extension database entry by entry, by what it holds: an entry a
// list does not hold is an empty one.
template <typename Liste, typename Vergleich>
void jedesElement(Zaehler& z, const Database& da, const Database& db, const QString& name, Vergleich vergleiche)
{
    Liste a;
    Liste b;
    da.LoadData(&a);
    db.LoadData(&b);
    using Record = typename decltype(a.records)::value_type;
    static const Record leer{};
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        z.ort.zusatz = name + QString::number(i + 1);
        vergleiche(i < a.size() ? a.records[std::size_t(i)] : leer, i < b.size() ? b.records[std::size_t(i)] : leer);
    }
    z.ort.zusatz.clear();
}

void uebergangsZuordnung(Zaehler& z, const Database& da, const Database& db)
{
    jedesElement<ZuordnungUebergangsProgData>(
        z, da, db, QStringLiteral("Zuordnung Übergangsprogramme, Eintrag "),
        [&z](const ZuordnungUebergangsProgRecord& x, const ZuordnungUebergangsProgRecord& y) {
            z.wert("von Programm", x.Von, y.Von);
            z.wert("nach Programm", x.Nach, y.Nach);
            z.wert("Übergangsprogramm", x.Uebergangsprogramm, y.Uebergangsprogramm);
            z.wert("GSP", x.Gsp, y.Gsp);
        });
}

void uebergangsprogramme(Zaehler& z, const Database& da, const Database& db)
{
    jedesElement<UebergangsprogrammeData>(z, da, db, QStringLiteral("Übergangsprogramm "),
                                          [&z](const EAP_TYP& x, const EAP_TYP& y) { felder(z, &x, &y, kIntervall); });
}

// The names of the parameter lists, each named where it differs.
void parameterlistenNamen(Zaehler& z, const Database& a, const Database& b)
{
    SaveStringVector x;
    SaveStringVector y;
    a.LoadData(&x);
    b.LoadData(&y);
    const std::size_t n = std::max(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const QString s = i < x.size() ? nameOhneFueller(x[i]) : QString();
        const QString t = i < y.size() ? nameOhneFueller(y[i]) : QString();
        if (s == t)
            continue;
        z.wert("Bezeichnung der Parameterliste", s, t, int(i));
    }
}

void datenbank(Zaehler& z, const Database& a, const Database& b)
{
    static const char* const kAbschnitte[Database::Abschnittszahl] = {
        "Wegstrecken der Zwischenzeitberechnung",
        "Signalgeberausstattung",
        "Verknüpfte Anforderungen bei Grün löschen",
        "Bezeichnungen der Parameterlisten",
        "Dehnzeit-Parameterlisten 1",
        "Dehnzeit-Parameterlisten 2",
        "Optionen der Parameterlisten",
        "Programmwechsel auf Anforderung",
        "Allrot- und Vorrangschaltung",
        "Programmwechsel auf Anforderung erweitert",
        "Daueranforderungen setzen",
        "Max. Grün schalten Dehnpunkt 1",
        "Max. Grün schalten Dehnpunkt 2",
        "Meldereingang setzen",
        "Anlagenfunktionen",
        "Anforderung unterdrücken",
        "Zuordnung Übergangsprogramme",
        "Übergangsprogramme",
    };
    const auto x = a.Abschnitte();
    const auto y = b.Abschnitte();
    // A section the file does not hold and one a read filled from a controller that held
    // nothing of it both stand for the defaults.
    const auto leer = Database{Database::Vergleich{}}.Abschnitte();
    const auto gelesenLeer = ErweiterungenGelesenLeer();
    const auto standard = [&](std::size_t i, const QByteArray& bild) { return bild == leer[i] || bild == gelesenLeer[i]; };
    // The lists and matrices compare by what they hold, whatever their stored size.
    auto& da = const_cast<Database&>(a);
    auto& db = const_cast<Database&>(b);
    const auto flags = [&](auto leerMatrix, auto laden) {
        auto m = leerMatrix;
        auto n = leerMatrix;
        laden(da, m);
        laden(db, n);
        return gleicheFlags(m, n);
    };
    const auto zahlen = [&](int id) {
        IntIntVector m;
        IntIntVector n;
        da.LoadData(id, &m);
        db.LoadData(id, &n);
        return gleicheZahlen(m, n);
    };
    Im im(z, teil("Erweiterungsdaten"));
    for (std::size_t i = 0; i < std::size_t(Database::Abschnittszahl); ++i) {
        if (standard(i, x[i]) && standard(i, y[i]))
            continue;
        switch (i) {
        case 0:
        case 1:
        case 14: {
            // The paths of the intergreen calculation, the signal-head equipment and the
            // controller-wide functions: the planner's, which no read brings back.
            AlsPlanung planung(z);
            z.teil(kAbschnitte[i], x[i] == y[i]);
            continue;
        }
        case 2:
            z.teil(kAbschnitte[i], flags(AnfBeiGruenLoeschenDataVector{},
                                         [](Database& d, AnfBeiGruenLoeschenDataVector& v) { d.LoadData(&v); }));
            continue;
        case 3:
            parameterlistenNamen(z, a, b);
            continue;
        case 4:
        case 5:
            z.teil(kAbschnitte[i], zahlen(int(i) - 3));
            continue;
        case 10:
            z.teil(kAbschnitte[i], flags(DaueranforderungenSetzenDataVector{},
                                         [](Database& d, DaueranforderungenSetzenDataVector& v) { d.LoadData(&v); }));
            continue;
        case 11:
        case 12: {
            const int punkt = int(i) - 10;
            z.teil(kAbschnitte[i], flags(MaxGruenSchaltenDehnpunktDataVector{},
                                         [punkt](Database& d, MaxGruenSchaltenDehnpunktDataVector& v) {
                                             d.LoadData(&v, punkt);
                                         }));
            continue;
        }
        case 13:
            z.teil(kAbschnitte[i], flags(MeldereingangSetzenDataVector{},
                                         [](Database& d, MeldereingangSetzenDataVector& v) { d.LoadData(&v); }));
            continue;
        case 6:
            z.teil(kAbschnitte[i], gleicheWerte<OptionenParameterlistenData>(a, b));
            continue;
        case 7:
            z.teil(kAbschnitte[i], gleicheWerte<ProgrammwechselAufAnforderungData>(a, b));
            continue;
        case 8:
            z.teil(kAbschnitte[i], gleicheWerte<EAllRotVorrangschaltungData>(a, b));
            continue;
        case 9:
            z.teil(kAbschnitte[i], gleicheWerte<PwDErweitertData>(a, b));
            continue;
        case 15:
            z.teil(kAbschnitte[i], gleicheWerte<AnforderungUnterdrueckenData>(a, b));
            continue;
        case 16:
            uebergangsZuordnung(z, a, b);
            continue;
        case 17:
            uebergangsprogramme(z, a, b);
            continue;
        default:
            z.teil(kAbschnitte[i], x[i] == y[i]);
            continue;
        }
    }
}

// The set holds planning data, which no read from a controller gives: it computes its
// intergreens, or it holds maximum greens, phase automatics, or what the intergreen
// calculation is given of its pairs or chose. A read-back holds none of them, so its planning
// data go unweighed; two planner's files are weighed whether their intergreens are computed
// or entered by hand, and a difference between them is never hidden.
bool planungsdatenDa(const SAVE_TYP& d)
{
    const auto gesetzt = [](const auto& feld) { return !RecordImage::allBytesAre(feld, 0); };
    // The calculation's options are not among them: a new set holds their defaults.
    return d.AD.ZwiBer != 0 || gesetzt(d.GRMAX) || gesetzt(d.PHA_AUT) || gesetzt(d.Wegstrecken) || gesetzt(d.ZB.Ev)
        || gesetzt(d.ZB.Rv) || gesetzt(d.ZB.Tue210) || gesetzt(d.ZB.FLang210);
}

// What of the two sets the comparison looks at. A difference in type or group count is
// counted by itself; then the larger of the two decides.
Umfang umfangVon(const SAVE_TYP& a, const SAVE_TYP& b)
{
    Umfang u;
    u.programme = std::max(GetProgTypWunschLimit(a.AGD.ATyp, a.AGD.KSLVersion),
                           GetProgTypWunschLimit(b.AGD.ATyp, b.AGD.KSLVersion));
    u.programme = std::clamp(u.programme, 1, Programme);
    u.gruppen = std::clamp(std::max(a.AD.phasenzahl, b.AD.phasenzahl), 0, Gruppen);
    const auto vtr = [](const AGD_TYP& agd) {
        return agd.ATyp == ATypVTRFunk || agd.ATyp == ATypVTRKabel || agd.ATyp == ATypVTR88M;
    };
    u.vtr = vtr(a.AGD) && vtr(b.AGD);
    // A VTR holds one matrix whatever the set says.
    const auto eine = [&vtr](const AGD_TYP& agd) { return agd.EineZwMaske == 2 || vtr(agd); };
    u.eineMatrix = eine(a.AGD) && eine(b.AGD);
    // The KSL family keeps the group kinds from firmware 7.0x on.
    const auto gruppenart = [&vtr](const AGD_TYP& agd) {
        return agd.ATyp == ATypNurPlanung || (!vtr(agd) && agd.KSLVersion >= 9);
    };
    u.gruppenart = gruppenart(a.AGD) && gruppenart(b.AGD);
    const auto familie48 = [](const AGD_TYP& agd) {
        return agd.ATyp == ATypNurPlanung || agd.ATyp == ATypKSL48 || agd.ATyp == ATypKSL24
            || agd.ATyp == ATypKSL12Master || agd.ATyp == ATypKSL12MasterSlave;
    };
    u.familie48 = familie48(a.AGD) && familie48(b.AGD);
    u.planung = planungsdatenDa(a) && planungsdatenDa(b);
    return u;
}

// What does not travel for a group without a window: its red-amber and amber (and the group
// kind, which a read then makes a pedestrian group's).
bool ohneFarbenGelesen(const Feld& f)
{
    for (const std::size_t offset :
         {offsetof(STAMM_TYP, RG), offsetof(STAMM_TYP, Ge)}) {
        if (f.offset == offset)
            return true;
    }
    return false;
}

// Whether the group's red-amber and amber reach the controller: they travel with the
// windows of the first released of programs 1 to 6, and a group without one there goes out,
// and comes back, with neither.
bool farbenGesendet(const SAVE_TYP& d, int g)
{
    constexpr int Bildgruppen = 24;
    constexpr int Bildprogramme = 6;
    if (g >= Bildgruppen)
        return true;
    for (int p = 0; p < Bildprogramme; ++p) {
        if ((d.AD.ProgDa[p] & 1) == 0)
            continue;
        const PD_TYP& pd = d.PD[p];
        for (const int32_t grenze : {pd.gruenvon1[g], pd.gruenbis1[g], pd.gruenvon2[g], pd.gruenbis2[g],
                                     pd.gelbblinkv1[g], pd.gelbblinkb1[g], pd.gelbblinkv2[g], pd.gelbblinkb2[g],
                                     pd.gelbdauerv1[g], pd.gelbdauerb1[g], pd.gelbdauerv2[g], pd.gelbdauerb2[g]}) {
            if (grenze != 0)
                return true;
        }
        return false;
    }
    return true;
}

// Equal bytes are equal values in a part without floating-point fields: such a part is passed
// over whole, which keeps a comparison of two files that differ in little quick.
template <typename T>
bool gleicheBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

Unterschiede VergleicheDatensaetze(const SAVE_TYP& D1, const SAVE_TYP& D2, const Database* db1, const Database* db2,
                                   int zeilenMax)
{
    Zaehler z(zeilenMax, umfangVon(D1, D2));
    {
        Im im(z, teil("Steuergerät"));
        felder(z, &D1.AGD, &D2.AGD, kGeraet);
    }
    {
        Im im(z, teil("Allgemeine Daten"));
        felder(z, &D1.AD, &D2.AD, kAllgemein);
    }
    for (int p = 0; p < z.umfang.programme; ++p) {
        Im im(z, ortVon({}, p));
        felder(z, &D1.PD[p], &D2.PD[p], kProgramm);
        const AlsPlanung planung(z, !z.umfang.familie48);
        z.text("Programmname", D1.PROGBEZ[p], D2.PROGBEZ[p], 32);
    }
    for (int g = 0; g < z.umfang.gruppen; ++g) {
        Ort ort;
        ort.gruppe = g;
        Im im(z, std::move(ort));
        {
            // The maximum greens are the planner's: no send carries them.
            const AlsPlanung planung(z);
            for (int p = 0; p < z.umfang.programme; ++p) {
                z.ort.programm = p;
                z.wert("Max. Grünzeit", D1.GRMAX[g][p], D2.GRMAX[g][p]);
            }
            z.ort.programm = -1;
        }
        const bool farben = farbenGesendet(D1, g) && farbenGesendet(D2, g);
        for (const Feld& f : kStamm) {
            const AlsPlanung planung(z, f.offset == offsetof(STAMM_TYP, Bezeichnung) && !z.umfang.familie48);
            if (farben || !ohneFarbenGelesen(f))
                z.felder(&D1.SigGrpStamm[g], &D2.SigGrpStamm[g], &f, 1);
        }
        if (z.umfang.gruppenart && farben)
            z.felder(&D1.SigGrpStamm[g], &D2.SigGrpStamm[g], &kGruppenart, 1);
        AlsPlanung planung(z);
        if (!z.umfang.gruppenart)
            z.felder(&D1.SigGrpStamm[g], &D2.SigGrpStamm[g], &kGruppenart, 1);
        felder(z, &D1.SigGrpStamm[g], &D2.SigGrpStamm[g], kStammPlanung);
    }
    matrix(z, "Zwischenzeit", D1.ZWI, D2.ZWI, z.umfang.eineMatrix);
    matrix(z, "Verriegelung", D1.GRV, D2.GRV, z.umfang.eineMatrix);
    {
        // The phase automatics likewise.
        const AlsPlanung planung(z);
        matrix(z, "Phasenautomatik", D1.PHA_AUT, D2.PHA_AUT);
    }
    if (!gleicheBytes(D1.EP_S, D2.EP_S))
        schritte(z, "Einschaltprogramm", D1.EP_S, D2.EP_S);
    if (!gleicheBytes(D1.AP1_S, D2.AP1_S))
        schritte(z, "Ausschaltprogramm", D1.AP1_S, D2.AP1_S);
    if (!gleicheBytes(D1.AP2_S, D2.AP2_S))
        schritte(z, "Störungsausschaltprogramm", D1.AP2_S, D2.AP2_S);
    if (!gleicheBytes(D1.EP_P, D2.EP_P))
        intervalle(z, "Einschaltprogramm", D1.EP_P, D2.EP_P);
    if (!gleicheBytes(D1.AP1_P, D2.AP1_P))
        intervalle(z, "Ausschaltprogramm", D1.AP1_P, D2.AP1_P);
    if (!gleicheBytes(D1.AP2_P, D2.AP2_P))
        intervalle(z, "Störungsausschaltprogramm", D1.AP2_P, D2.AP2_P);
    if (!gleicheBytes(D1.SCHALT, D2.SCHALT))
        schaltpunkte(z, D1.SCHALT, D2.SCHALT);
    if (!gleicheBytes(D1.MEL_VOR, D2.MEL_VOR))
        melder(z, "Meldervorspeicherung", D1.MEL_VOR, D2.MEL_VOR);
    if (!gleicheBytes(D1.ANF_LOE, D2.ANF_LOE)) {
        const AlsPlanung planung(z, !z.umfang.familie48);
        melder(z, "Anforderung löschen", D1.ANF_LOE, D2.ANF_LOE);
    }
    if (!gleicheBytes(D1.MW, D2.MW))
        mitnahme(z, D1.MW, D2.MW);
    if (!gleicheBytes(D1.PWD, D2.PWD))
        programmwechsel(z, D1.PWD, D2.PWD);
    if (!gleicheBytes(D1.RANGIER, D2.RANGIER))
        rangierung(z, D1.RANGIER, D2.RANGIER);
    if (!gleicheBytes(D1.RotUeber, D2.RotUeber)) {
        Im im(z, teil("Rotüberwachung"));
        for (int g = 0; g < std::min(24, z.umfang.gruppen); ++g) {
            for (int p = 0; p < std::min(6, z.umfang.programme); ++p) {
                z.ort.gruppe = g;
                z.ort.programm = p;
                z.wert("überwacht", D1.RotUeber[g][p], D2.RotUeber[g][p]);
            }
        }
    }
    {
        Im im(z, teil("Signalgeber VTR"));
        for (int g = 0; g < std::min(24, z.umfang.gruppen); ++g)
            z.wert("Anzahl Gruppe", D1.VTR_KOEPFE[g], D2.VTR_KOEPFE[g], g);
    }
    if (!gleicheBytes(D1.UEBERWACHUNGEN, D2.UEBERWACHUNGEN)) {
        const AlsPlanung planung(z, !z.umfang.familie48);
        ueberwachungen(z, D1.UEBERWACHUNGEN, D2.UEBERWACHUNGEN);
    }
    for (int p = 0; p < z.umfang.programme; ++p) {
        {
            const AlsPlanung planung(z, !z.umfang.familie48);
            Im im(z, programmOrt("Dehnung vorzeitig beenden", p));
            felder(z, &D1.DVB[p], &D2.DVB[p], kDehnungsende);
        }
        {
            const AlsPlanung planung(z, !z.umfang.familie48);
            Im im(z, programmOrt("Allrot- und Vorrangschaltung", p));
            felder(z, &D1.ALLVOR[p], &D2.ALLVOR[p], kAllrotVorrang);
        }
        {
            Im im(z, programmOrt("Umlaufzeit automatisch", p));
            felder(z, &D1.BPARMS[p], &D2.BPARMS[p], kParameter);
        }
    }
    {
        Im im(z, teil("Programmzuordnung"));
        for (int p = 0; p < z.umfang.programme; ++p)
            z.wert("Programm", D1.Zu12[p], D2.Zu12[p], p);
    }
    {
        Im im(z, teil("Programmwechsel VTR"));
        felder(z, &D1.PWVTR_DAT, &D2.PWVTR_DAT, kVtrProgrammwechsel);
    }
    zwischenzeitberechnung(z, D1, D2);
    {
        Im im(z, teil("Störmeldungen"));
        felder(z, &D1.SMS_DATEN, &D2.SMS_DATEN, kMeldungen);
    }
    const AlsPlanung planung(z, !z.umfang.familie48);
    if (!gleicheBytes(D1.SCH_ERW, D2.SCH_ERW))
        schaltErweitert(z, D1.SCH_ERW, D2.SCH_ERW);
    if (db1 && db2)
        datenbank(z, *db1, *db2);
    return std::move(z).ergebnis();
}

int32_t ZaehleUnterschiede(const SAVE_TYP& D1, const SAVE_TYP& D2, const Database* db1, const Database* db2)
{
    return VergleicheDatensaetze(D1, D2, db1, db2, 0).anzahl;
}
