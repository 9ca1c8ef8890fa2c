#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

#include "model/AuswertungData.h"
#include "platform/DayCount.h"
#include "text/MyEncoding.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString kvsPath(const char* name) { return kvtest::tempHome() + u'/' + QLatin1String(name); }

QByteArray fileBytes(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The decoded text of a protocol file, line ends included.
QString fileText(const QString& fileName)
{
    const QByteArray bytes = fileBytes(fileName);
    const MyEncoding e;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData()) + 5;
    const int count = int(bytes.size() - 5);
    QString text(e.GetCharCount(data, count), Qt::Uninitialized);
    e.GetChars(data, count, text.data(), int(text.size()));
    return text;
}

void writeLines(const QString& fileName, const QStringList& lines)
{
    ASSERT_TRUE(MyEncoding::saveToFile(lines, fileName));
}

AuswertungDataVector sample(int typ)
{
    AuswertungDataVector v;
    v.Standort1 = QStringLiteral("Hauptstraße / Ringweg");
    v.Standort2 = QStringLiteral("Nord");
    v.Auftraggeber = QStringLiteral("Stadt Ölbach");
    v.Anlagentyp = typ;
    v.VersionSteuerung = QStringLiteral("7.3x");
    v.VersionSignalsicherung = QStringLiteral("2.01");
    v.Programmname = QStringLiteral("K 17");
    v.AnzahlGruppen = QStringLiteral("12");
    v.AktuellerBenutzer = QStringLiteral("jmeier");
    v.Protokollnummer = QStringLiteral("0042");
    v.IstSimu = typ == 5;
    v.AddDGAuswertung(QStringLiteral("Rotlampe K1 G1"), QStringLiteral("in Ordnung"), false);
    v.AddDGAuswertung(QStringLiteral("Grün/Grün K2"), QStringLiteral("Abschaltung fehlt"), true);
    v.AddDGAuswertung(QString(), QString(), false);
    return v;
}

// The header lines of a valid file, before any entry.
QStringList header(const QString& zeit = QStringLiteral("46000,5"))
{
    return {QStringLiteral("Allgemein_003"), zeit, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QString(QChar(3)), QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("P"), QStringLiteral("8"),
            QStringLiteral("u"), QStringLiteral("7"), QStringLiteral("false")};
}

QStringList entry(const QString& pruefung, const QString& rot = QStringLiteral("false"))
{
    return {QStringLiteral("AuswertungData_001"), pruefung, QStringLiteral("m"), rot};
}

} // namespace

TEST(AuswertungData, RoundTripKeepsHeaderAndLinesForEachType)
{
    for (int typ : {0, 3, 4, 5, 7}) {
        SCOPED_TRACE(typ);
        AuswertungDataVector out = sample(typ);
        const QString file = kvsPath("rund.kvs");
        out.Zeit = 46010.3754;
        out.SaveToFile(file, MyEncoding());
        EXPECT_FALSE(out.Modified);
        EXPECT_EQ(out.Zeit, 46010.3754) << "stored with the time its test ran, not the time of saving";
        EXPECT_TRUE(out.DateiName.isEmpty());

        const QString text = fileText(file);
        EXPECT_TRUE(fileBytes(file).startsWith("KVR01"));
        const QStringList zeilen = text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(zeilen.size(), 13 + 3 * 4 + 1);
        EXPECT_TRUE(zeilen.last().isEmpty()) << "the last line ends in CR LF as well";
        EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
        EXPECT_EQ(zeilen[5], QString(QChar(char16_t(typ)))) << "the type is the raw character";
        EXPECT_EQ(zeilen[1], QString::number(out.Zeit, 'g', 15).replace(u'.', u','));
        EXPECT_TRUE(zeilen[1].contains(u',')) << qPrintable(zeilen[1]);
        EXPECT_EQ(zeilen[14], QStringLiteral("Rotlampe K1 G1"));
        EXPECT_EQ(zeilen[16], QStringLiteral("false"));
        EXPECT_EQ(zeilen[20], QStringLiteral("true"));

        AuswertungDataVector in;
        in.AddDGAuswertung(QStringLiteral("alt"), QStringLiteral("alt"), true);
        in.LoadFromFile(file, MyEncoding());
        EXPECT_EQ(static_cast<const std::vector<AuswertungData>&>(in),
                  static_cast<const std::vector<AuswertungData>&>(out));
        EXPECT_EQ(in.Standort1, out.Standort1);
        EXPECT_EQ(in.Standort2, out.Standort2);
        EXPECT_EQ(in.Auftraggeber, out.Auftraggeber);
        EXPECT_EQ(in.Anlagentyp, typ);
        EXPECT_EQ(in.VersionSteuerung, out.VersionSteuerung);
        EXPECT_EQ(in.VersionSignalsicherung, out.VersionSignalsicherung);
        EXPECT_EQ(in.Programmname, out.Programmname);
        EXPECT_EQ(in.AnzahlGruppen, out.AnzahlGruppen);
        EXPECT_EQ(in.AktuellerBenutzer, out.AktuellerBenutzer);
        EXPECT_EQ(in.Protokollnummer, out.Protokollnummer);
        EXPECT_EQ(in.IstSimu, out.IstSimu);
        EXPECT_EQ(QString::number(in.Zeit, 'g', 15), QString::number(out.Zeit, 'g', 15));
        EXPECT_EQ(in.DateiName, file);
        EXPECT_FALSE(in.Modified);
    }
}

TEST(AuswertungData, EmptyProtocolIsTheHeaderAlone)
{
    AuswertungDataVector leer;
    EXPECT_FALSE(leer.Modified);
    leer.AddDGAuswertung(QStringLiteral("p"), QStringLiteral("m"), false);
    EXPECT_TRUE(leer.Modified);
    leer.Clear();
    EXPECT_TRUE(leer.empty());
    const QString file = kvsPath("leer.kvs");
    leer.SaveToFile(file, MyEncoding());
    EXPECT_EQ(fileText(file).count(QStringLiteral("\r\n")), 13);
    AuswertungDataVector in = sample(3);
    in.LoadFromFile(file, MyEncoding());
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.Anlagentyp, 0);
    EXPECT_TRUE(in.Standort1.isEmpty());
}

// Only the exact tags open a block; a fault keeps the header and the lines before it.
TEST(AuswertungData, FaultsRaiseAndKeepWhatWasRead)
{
    const struct {
        const char* name;
        QStringList tail;
        const char* message; // empty: any message
    } faelle[] = {
        {"tag in lower case", {QStringLiteral("allgemein_003")}, "invalid Datatype"},
        {"tag with another number", {QStringLiteral("AuswertungData_002")}, "invalid Datatype"},
        {"entry tag in lower case", entry(QStringLiteral("x")).replaceInStrings(QStringLiteral("A"), QStringLiteral("a")),
         "invalid Datatype"},
        {"empty tag line", {QString()}, "invalid Datatype"},
        {"entry without its red flag", {QStringLiteral("AuswertungData_001"), QStringLiteral("p"), QStringLiteral("m")}, ""},
        {"second header with a decimal point", header(QStringLiteral("46000.5")), ""},
        // Numbers to the locale but no time a test ran at.
        {"time NaN", header(QStringLiteral("nan")), ""},
        {"time infinite", header(QStringLiteral("inf")), ""},
        {"time beyond every date", header(QStringLiteral("1e300")), ""},
        {"time of a huge negative number", header(QStringLiteral("-99999999999")), ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString file = kvsPath("fehler.kvs");
        writeLines(file, header() + entry(QStringLiteral("erste")) + entry(QStringLiteral("zweite"), QStringLiteral("true")) +
                             f.tail);
        AuswertungDataVector v;
        try {
            v.LoadFromFile(file, MyEncoding());
            ADD_FAILURE() << "no exception";
        } catch (const EAuswertungDatei& e) {
            if (*f.message) {
                EXPECT_EQ(e.Message(), QLatin1String(f.message));
            }
        }
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].Pruefung, QStringLiteral("erste"));
        EXPECT_TRUE(v[1].SchriftRot);
        EXPECT_EQ(v.Anlagentyp, 3);
        EXPECT_EQ(v.Standort1, QStringLiteral("A"));
        EXPECT_EQ(v.DateiName, file);
    }
}

TEST(AuswertungData, ValueLinesAsTheyAre)
{
    const QString file = kvsPath("werte.kvs");
    // Without the preamble, the header after an entry, a capital "True".
    QString text;
    for (const QString& z : entry(QStringLiteral("vorn"), QStringLiteral("True")) + header(QStringLiteral("45000,25")))
        text += z + QStringLiteral("\r\n");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(MyEncoding().encodeFile(text).mid(5));
    f.close();
    AuswertungDataVector v;
    v.LoadFromFile(file, MyEncoding());
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FALSE(v[0].SchriftRot);
    EXPECT_EQ(v.Zeit, 45000.25);
    EXPECT_EQ(v.Anlagentyp, 3);

    // An empty type line and a missing file fail.
    QStringList ohneTyp = header();
    ohneTyp[5].clear();
    writeLines(file, ohneTyp);
    EXPECT_THROW(v.LoadFromFile(file, MyEncoding()), EAuswertungDatei);
    EXPECT_THROW(v.LoadFromFile(kvsPath("fehlt.kvs"), MyEncoding()), EAuswertungDatei);
}

TEST(AuswertungData, FailedWriteKeepsTheOldFile)
{
    const QString file = kvsPath("alt.kvs");
    AuswertungDataVector alt = sample(4);
    alt.SaveToFile(file, MyEncoding());
    const QByteArray vorher = fileBytes(file);

    AuswertungDataVector neu = sample(7);
    for (int i = 0; i < 200; ++i)
        neu.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Meldung"), i % 2 == 0);
    {
        kvtest::FileSizeLimit limit(1000);
        EXPECT_THROW(neu.SaveToFile(file, MyEncoding()), EAuswertungDatei);
    }
    EXPECT_TRUE(neu.Modified) << "a failed store is no store";
    EXPECT_EQ(fileBytes(file), vorher);
}

TEST(AuswertungData, GetNextStringPastTheEndRaises)
{
    const QStringList zeilen{QStringLiteral("a"), QStringLiteral("b")};
    qsizetype i = -1;
    EXPECT_EQ(AuswertungDataVector::getNextString(zeilen, i), QStringLiteral("a"));
    EXPECT_EQ(AuswertungDataVector::getNextString(zeilen, i), QStringLiteral("b"));
    EXPECT_THROW(AuswertungDataVector::getNextString(zeilen, i), EAuswertungDatei);
}
