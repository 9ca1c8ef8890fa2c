/*
 * Checks that a test protocol survives saving and loading unchanged, and that a damaged or forged
 * file is never taken for a whole one. The helpers build protocols either as objects, saved by the
 * class itself, or as bare text lines that a test can spoil one at a time. A protocol is 13 header
 * lines, four lines for each row and a closing row of four lines, and the tests address lines by
 * these positions. Loading reports through the Befund, which is set whether or not an exception is
 * raised, so the tests look at both. The later tests run the same comparison over every type code,
 * every cut and every flipped bit.
 */
#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

#include "model/AuswertungData.h"
#include "platform/DayCount.h"
#include "text/MyEncoding.h"
#include "text/Texts.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Tests share this folder and some reuse a file name, so each writes its file before reading it.
QString kvsPath(const char* name) { return kvtest::tempHome() + u'/' + QLatin1String(name); }

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The decoded text of a protocol file, line ends included.
QString fileText(const QString& fileName)
{
    // The file must hold at least the five bytes of the preamble KVR01, which are skipped here and
    // not decoded.
    const QByteArray bytes = fileBytes(fileName);
    const MyEncoding e;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData()) + 5;
    const int count = int(bytes.size() - 5);
    // The text is allocated without being filled, so its length must be the exact character count
    // that GetChars then writes.
    QString text(e.GetCharCount(data, count), Qt::Uninitialized);
    e.GetChars(data, count, text.data(), int(text.size()));
    return text;
}

void writeLines(const QString& fileName, const QStringList& lines)
{
    // A failed ASSERT leaves only this helper. The calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(MyEncoding::saveToFile(lines, fileName));
}

// Three rows, of which the second is red and the third is empty, so that empty lines have to
// survive as well. Zeit is left alone; a test that depends on it sets it itself.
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
    // Ties the simulation flag to one type, so that a loop over types covers both values.
    v.IstSimu = typ == 5;
    v.AddDGAuswertung(QStringLiteral("Rotlampe K1 G1"), QStringLiteral("in Ordnung"), false);
    v.AddDGAuswertung(QStringLiteral("Grün/Grün K2"), QStringLiteral("Abschaltung fehlt"), true);
    v.AddDGAuswertung(QString(), QString(), false);
    return v;
}

// The header lines of a valid file, before any entry.
QStringList header(const QString& zeit = QStringLiteral("46000,5"))
{
    // The positions matter to the tests: 0 is the tag, 1 the time with a decimal comma, 5 the type
    // as one raw character and 12 the simulation flag.
    return {QStringLiteral("Allgemein_003"), zeit, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QString(QChar(3)), QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("P"), QStringLiteral("8"),
            QStringLiteral("u"), QStringLiteral("7"), QStringLiteral("false")};
}

QStringList entry(const QString& pruefung, const QString& rot = QStringLiteral("false"))
{
    // Four lines make a row: tag, Pruefung, Meldung and the red flag.
    return {QStringLiteral("AuswertungData_001"), pruefung, QStringLiteral("m"), rot};
}

} // namespace

TEST(AuswertungData, RoundTripKeepsHeaderAndLinesForEachType)
{
    for (int typ : {0, 3, 4, 5, 7}) {
        SCOPED_TRACE(typ);
        AuswertungDataVector out = sample(typ);
        const QString file = kvsPath("rund.kvs");
        // Set before saving to a fixed time in the past, so that a save which put in the current
        // time would show.
        out.Zeit = 46010.3754;
        out.SaveToFile(file, MyEncoding());
        EXPECT_FALSE(out.Modified);
        EXPECT_EQ(out.Zeit, 46010.3754) << "stored with the time its test ran, not the time of saving";
        // Saving does not name the protocol after the file; only loading does, as checked further
        // down.
        EXPECT_TRUE(out.DateiName.isEmpty());

        const QString text = fileText(file);
        EXPECT_TRUE(fileBytes(file).startsWith("KVR01"));
        const QStringList zeilen = text.split(QStringLiteral("\r\n"));
        // 13 header lines, three rows of four, the closing row of four, and the empty piece that
        // split leaves behind the last line end: 30 in all.
        ASSERT_EQ(zeilen.size(), 13 + 3 * 4 + 4 + 1);
        EXPECT_TRUE(zeilen.last().isEmpty()) << "the last line ends in CR LF as well";
        EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
        EXPECT_EQ(zeilen[5], QString(QChar(char16_t(typ)))) << "the type is the raw character";
        EXPECT_EQ(zeilen[1], QString::number(out.Zeit, 'g', 15).replace(u'.', u','));
        EXPECT_TRUE(zeilen[1].contains(u',')) << qPrintable(zeilen[1]);
        EXPECT_EQ(zeilen[14], QStringLiteral("Rotlampe K1 G1"));
        EXPECT_EQ(zeilen[16], QStringLiteral("false"));
        EXPECT_EQ(zeilen[20], QStringLiteral("true"));
        // The closing row: a row as any other, which counts the rows and the red ones and
        // carries the check value over every line before it.
        EXPECT_EQ(zeilen[25], QStringLiteral("AuswertungData_001"));
        EXPECT_EQ(zeilen[26], QStringLiteral("Protokollabschluss"));
        EXPECT_TRUE(zeilen[27].startsWith(QStringLiteral("3 Zeilen, 1 rot, Prüfwert "))) << qPrintable(zeilen[27]);
        // The text before the check value is 26 characters long with one-digit counts, and the
        // check value itself takes 16.
        EXPECT_EQ(zeilen[27].size(), 26 + 16);
        // The closing row is not red even when it counts red rows.
        EXPECT_EQ(zeilen[28], QStringLiteral("false"));

        AuswertungDataVector in;
        // A leftover row that loading must throw away, or the comparison of the rows below would
        // fail.
        in.AddDGAuswertung(QStringLiteral("alt"), QStringLiteral("alt"), true);
        in.LoadFromFile(file, MyEncoding());
        // The cast compares the rows alone, which live in the vector base. It also proves that the
        // closing row was consumed and not loaded as a fourth row.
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
        // The file holds the time as text of 15 digits, so the comparison is made at that
        // precision and not bit for bit.
        EXPECT_EQ(QString::number(in.Zeit, 'g', 15), QString::number(out.Zeit, 'g', 15));
        EXPECT_EQ(in.DateiName, file);
        EXPECT_FALSE(in.Modified);
        EXPECT_EQ(in.Befund, Dateibefund::Ganz);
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
    EXPECT_EQ(fileText(file).count(QStringLiteral("\r\n")), 13 + 4) << "the header and the closing row";
    // Starts from a filled object, so that fields the file leaves empty must be cleared by the
    // load and not merely skipped.
    AuswertungDataVector in = sample(3);
    in.LoadFromFile(file, MyEncoding());
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.Anlagentyp, 0);
    EXPECT_TRUE(in.Standort1.isEmpty());
    EXPECT_EQ(in.Befund, Dateibefund::Ganz);
}

// Only the exact tags open a block; a fault keeps the header and the lines before it.
TEST(AuswertungData, FaultsRaiseAndKeepWhatWasRead)
{
    using B = Dateibefund;
    const struct {
        const char* name;
        // Appended to a sound header and two sound rows, so the fault is met only after those have
        // been read.
        QStringList tail;
        const char* message; // empty: any message
        Dateibefund befund;
    } faelle[] = {
        {"tag in lower case", {QStringLiteral("allgemein_003")}, "invalid Datatype", B::NichtLesbar},
        {"tag with another number", {QStringLiteral("AuswertungData_002")}, "invalid Datatype", B::NichtLesbar},
        {"entry tag in lower case", entry(QStringLiteral("x")).replaceInStrings(QStringLiteral("A"), QStringLiteral("a")),
         "invalid Datatype", B::NichtLesbar},
        {"empty tag line", {QString()}, "invalid Datatype", B::NichtLesbar},
        {"entry without its red flag", {QStringLiteral("AuswertungData_001"), QStringLiteral("p"), QStringLiteral("m")}, "",
         B::Abgeschnitten},
        // A flag is true or false; anything else was changed.
        {"red flag with a capital", entry(QStringLiteral("x"), QStringLiteral("True")), "", B::Veraendert},
        {"red flag empty", entry(QStringLiteral("x"), QString()), "", B::Veraendert},
        {"second header", header(), "", B::ZweiProtokolle},
        {"a closing row that counts other rows",
         {QStringLiteral("AuswertungData_001"), QStringLiteral("Protokollabschluss"),
          QStringLiteral("3 Zeilen, 1 rot, Prüfwert 0123456789ABCDEF"), QStringLiteral("false")},
         "",
         B::Veraendert},
        {"an escape that stands for nothing", entry(QString(QChar(0xE000)) + u'x'), "", B::Veraendert},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString file = kvsPath("fehler.kvs");
        // The second row is red, so the check below also shows that the flags of the rows kept are
        // right.
        writeLines(file, header() + entry(QStringLiteral("erste")) + entry(QStringLiteral("zweite"), QStringLiteral("true")) +
                             f.tail);
        AuswertungDataVector v;
        try {
            v.LoadFromFile(file, MyEncoding());
            // Reached only if the load returns normally, which none of these cases may do.
            ADD_FAILURE() << "no exception";
        } catch (const EAuswertungDatei& e) {
            if (*f.message) {
                EXPECT_EQ(e.Message(), QLatin1String(f.message));
            }
        }
        // Read after the exception: the object stays usable and carries the verdict on its file.
        EXPECT_EQ(v.Befund, f.befund);
        // A tail that is faulty or cut short must not add a row. This includes the closing row
        // whose count of 3 does not match the two rows read.
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].Pruefung, QStringLiteral("erste"));
        EXPECT_TRUE(v[1].SchriftRot);
        EXPECT_EQ(v.Anlagentyp, 3);
        EXPECT_EQ(v.Standort1, QStringLiteral("A"));
        EXPECT_EQ(v.DateiName, file);
    }
}

// Faults of the header stop the read before any row.
TEST(AuswertungData, HeaderFaultsAreDamage)
{
    using B = Dateibefund;
    const auto mit = [](int line, const QString& value) {
        QStringList h = header();
        h[line] = value;
        return h;
    };
    const struct {
        const char* name;
        QStringList lines;
        Dateibefund befund;
    } faelle[] = {
        {"time with a decimal point", mit(1, QStringLiteral("46000.5")), B::Veraendert},
        // Numbers to the locale but no time a test ran at.
        {"time NaN", mit(1, QStringLiteral("nan")), B::Veraendert},
        {"time infinite", mit(1, QStringLiteral("inf")), B::Veraendert},
        {"time beyond every date", mit(1, QStringLiteral("1e300")), B::Veraendert},
        {"time of a huge negative number", mit(1, QStringLiteral("-99999999999")), B::Veraendert},
        {"empty type line", mit(5, QString()), B::Veraendert},
        {"type line of two characters", mit(5, QStringLiteral("34")), B::Veraendert},
        {"simulation flag with a capital", mit(12, QStringLiteral("False")), B::Veraendert},
        {"header cut at a line end", header().mid(0, 7), B::Abgeschnitten},
        {"rows without a header", entry(QStringLiteral("vorn")) + entry(QStringLiteral("x")), B::NichtLesbar},
        {"a row before the header", entry(QStringLiteral("vorn")) + header(), B::NichtLesbar},
        {"no line at all", {}, B::Abgeschnitten},
    };
    const QString file = kvsPath("kopf.kvs");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        writeLines(file, f.lines);
        // A new object for each case, so that neither rows nor a Befund from the case before can
        // satisfy the checks.
        AuswertungDataVector v;
        EXPECT_THROW(v.LoadFromFile(file, MyEncoding()), EAuswertungDatei);
        EXPECT_EQ(v.Befund, f.befund);
        EXPECT_TRUE(v.empty());
    }
    AuswertungDataVector v;
    // A missing file raises the same exception type as a damaged one, so a caller needs only one
    // handler.
    EXPECT_THROW(v.LoadFromFile(kvsPath("fehlt.kvs"), MyEncoding()), EAuswertungDatei);
    EXPECT_EQ(v.Befund, B::NichtLesbar);
}

// Files of earlier builds end with their last row: they load whole, as unproven, with or
// without the preamble.
TEST(AuswertungData, FilesWithoutClosingRowLoadAsUnproven)
{
    const QString file = kvsPath("alt.kvs");
    const QStringList alt = header(QStringLiteral("45000,25")) + entry(QStringLiteral("vorn"), QStringLiteral("true")) +
                            entry(QStringLiteral("hinten"));
    for (const bool preamble : {true, false}) {
        SCOPED_TRACE(preamble);
        QString text;
        for (const QString& z : alt)
            text += z + QStringLiteral("\r\n");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written by hand, because SaveToFile would add the closing row. Taking mid from 5 drops
        // the preamble and leaves the encoded text as it is.
        f.write(MyEncoding().encodeFile(text).mid(preamble ? 0 : 5));
        // Closed before loading, so that buffered bytes are in the file.
        f.close();
        AuswertungDataVector v;
        // Must not raise: a missing closing row is reported through the Befund only.
        v.LoadFromFile(file, MyEncoding());
        EXPECT_EQ(v.Befund, Dateibefund::OhneAbschluss);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_TRUE(v[0].SchriftRot);
        EXPECT_EQ(v[1].Pruefung, QStringLiteral("hinten"));
        // 0.25 has an exact binary form, so the plain comparison holds.
        EXPECT_EQ(v.Zeit, 45000.25);
        EXPECT_EQ(v.Anlagentyp, 3);
        // Loading leaves the rows as they were in the file. This call adds a red row as the
        // visible mark, naming the file without its path.
        v.markeAnhaengen();
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v.back().Pruefung, QStringLiteral("Protokolldatei alt.kvs ohne Abschluss"));
        EXPECT_EQ(v.back().Meldung, QStringLiteral("Vollständigkeit nicht geprüft"));
        EXPECT_TRUE(v.back().SchriftRot);
    }
}

TEST(AuswertungData, FailedWriteKeepsTheOldFile)
{
    const QString file = kvsPath("alt.kvs");
    AuswertungDataVector alt = sample(4);
    alt.SaveToFile(file, MyEncoding());
    // Kept as bytes, so that even a partly overwritten file would be noticed.
    const QByteArray vorher = fileBytes(file);

    AuswertungDataVector neu = sample(7);
    // 200 rows take far more than the 1000 bytes allowed below, so the write has to fail.
    for (int i = 0; i < 200; ++i)
        neu.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Meldung"), i % 2 == 0);
    {
        // The limit is tied to this block and is gone before the old file is read again.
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

namespace {

// Reports each differing field on its own. Befund, Modified and DateiName are left out, since they
// describe the load and not the protocol.
void expectSame(const AuswertungDataVector& in, const AuswertungDataVector& out)
{
    EXPECT_EQ(static_cast<const std::vector<AuswertungData>&>(in), static_cast<const std::vector<AuswertungData>&>(out));
    EXPECT_EQ(in.Standort1, out.Standort1);
    EXPECT_EQ(in.Standort2, out.Standort2);
    EXPECT_EQ(in.Auftraggeber, out.Auftraggeber);
    EXPECT_EQ(in.Anlagentyp, out.Anlagentyp);
    EXPECT_EQ(in.VersionSteuerung, out.VersionSteuerung);
    EXPECT_EQ(in.VersionSignalsicherung, out.VersionSignalsicherung);
    EXPECT_EQ(in.Programmname, out.Programmname);
    EXPECT_EQ(in.AnzahlGruppen, out.AnzahlGruppen);
    EXPECT_EQ(in.AktuellerBenutzer, out.AktuellerBenutzer);
    EXPECT_EQ(in.Protokollnummer, out.Protokollnummer);
    EXPECT_EQ(in.IstSimu, out.IstSimu);
    EXPECT_EQ(QString::number(in.Zeit, 'g', 15), QString::number(out.Zeit, 'g', 15));
}

// The same comparison as expectSame, as a single result for the mass reads. A new header field
// must be added to both, or a change in it would go unseen.
bool sameProtocol(const AuswertungDataVector& a, const AuswertungDataVector& b)
{
    return static_cast<const std::vector<AuswertungData>&>(a) == static_cast<const std::vector<AuswertungData>&>(b) &&
           a.Standort1 == b.Standort1 && a.Standort2 == b.Standort2 && a.Auftraggeber == b.Auftraggeber &&
           a.Anlagentyp == b.Anlagentyp && a.VersionSteuerung == b.VersionSteuerung &&
           a.VersionSignalsicherung == b.VersionSignalsicherung && a.Programmname == b.Programmname &&
           a.AnzahlGruppen == b.AnzahlGruppen && a.AktuellerBenutzer == b.AktuellerBenutzer &&
           a.Protokollnummer == b.Protokollnummer && a.IstSimu == b.IstSimu &&
           QString::number(a.Zeit, 'g', 15) == QString::number(b.Zeit, 'g', 15);
}

int roteZeilen(const AuswertungDataVector& v)
{
    return int(std::count_if(v.begin(), v.end(), [](const AuswertungData& d) { return d.SchriftRot; }));
}

} // namespace

// Every type code a controller reports (a signed byte, and its unsigned reading) and every
// text it sends, line breaks inside included, come back as they were written.
TEST(AuswertungData, WhateverIsWrittenReadsBackEqual)
{
    const QString file = kvsPath("jeder.kvs");
    // Line breaks inside a field would split it into several lines unless they are escaped. 0xE000
    // introduces such an escape, so it must survive as plain text too, as must a row that bears
    // the name of the closing row.
    const QString umbrueche[] = {
        QStringLiteral("Haupt\nstraße"), QStringLiteral("Haupt\rstraße"), QStringLiteral("Haupt\r\nstraße"),
        QStringLiteral("\n"), QStringLiteral("\r\r\n\n"), QString(QChar(0xE000)),
        QString(QChar(0xE000)) + QChar(0xE00A), QStringLiteral("Ende\n"), QStringLiteral("Protokollabschluss"),
    };
    int geprueft = 0;
    for (int typ = -128; typ <= 255; ++typ) {
        AuswertungDataVector out = sample(typ);
        // Adding 128 keeps the index from going negative: type -128 takes entry 0 and type 255
        // takes 383 % 9 = 5.
        const QString& name = umbrueche[size_t(typ + 128) % std::size(umbrueche)];
        out.Standort1 = name;
        out.Standort2 = QStringLiteral("Nord") + name;
        out.Programmname = name + QStringLiteral("K 1");
        out.Protokollnummer = QStringLiteral("00\n42");
        out.AddDGAuswertung(name, QStringLiteral("Gruppe ") + name, true);
        out.SaveToFile(file, MyEncoding());
        AuswertungDataVector in;
        try {
            in.LoadFromFile(file, MyEncoding());
        } catch (const EAuswertungDatei& e) {
            ADD_FAILURE() << "type " << typ << ": " << qPrintable(e.Message());
            // Skips the comparison but not the remaining types; the count after the loop then
            // falls short.
            continue;
        }
        SCOPED_TRACE(typ);
        EXPECT_EQ(in.Befund, Dateibefund::Ganz);
        expectSame(in, out);
        ++geprueft;
    }
    // 128 negative codes and 256 from 0 to 255.
    EXPECT_EQ(geprueft, 384);
    // Types readers of earlier builds get as they were: a plain character for 0 to 255 but the
    // line breaks, the byte taken with its sign for the negative ones.
    for (const auto& [typ, zeichen] : {std::pair{3, 3}, {200, 200}, {-56, 0xFFC8}, {0, 0}}) {
        // A negative type is widened to 16 bits with its sign: -56 becomes 65536 - 56 = 0xFFC8.
        AuswertungDataVector v = sample(typ);
        v.SaveToFile(file, MyEncoding());
        EXPECT_EQ(fileText(file).split(QStringLiteral("\r\n"))[5], QString(QChar(char16_t(zeichen)))) << typ;
    }
    // 0xFF80 is also the character that -128 is stored as, so a reader would get -128 back. Saving
    // has to refuse it.
    AuswertungDataVector gross = sample(0xFF80);
    EXPECT_THROW(gross.SaveToFile(file, MyEncoding()), EAuswertungDatei) << "a type no reader gets back is not stored";
}

namespace {

// A failed autotest's protocol as the online test writes it: 30 rows, 6 of them red, the last
// the run's summary.
AuswertungDataVector fehlgeschlagenerAutotest()
{
    AuswertungDataVector v;
    v.Standort1 = QStringLiteral("Hauptstraße / Ringweg");
    v.Standort2 = QStringLiteral("Nord");
    v.Auftraggeber = QStringLiteral("Stadt Ölbach");
    v.Anlagentyp = 7;
    v.VersionSteuerung = QStringLiteral("7.3x");
    v.VersionSignalsicherung = QStringLiteral("2.01");
    v.Programmname = QStringLiteral("K 17");
    v.AnzahlGruppen = QStringLiteral("8");
    v.AktuellerBenutzer = QStringLiteral("3");
    v.Protokollnummer = QStringLiteral("000042");
    // A fixed time keeps the file's bytes the same from run to run.
    v.Zeit = 46010.3754;
    for (int i = 0; i < 29; ++i) {
        // Picks 2, 7, 12, 17, 22 and 27, the six failures the summary speaks of. The summary row
        // is red too, so roteZeilen gives 7.
        const bool rot = i % 5 == 2;
        v.AddDGAuswertung(QStringLiteral("Grün/Grün-Verriegelung Gruppe %1 Karte 1 - Gruppe %2 Karte 1").arg(i % 8 + 1).arg((i + 3) % 8 + 1),
                          rot ? LoadStr(7275) : LoadStr(7214) + LoadStr(7251), rot);
    }
    v.AddDGAuswertung(QStringLiteral("Autotest abgeschlossen nach 29 Prüfungen"),
                      QStringLiteral("6 von 29 Prüfungen nicht bestanden!"), true);
    return v;
}

// Each read counts in gelesen and in exactly one of gleich and markiert. The map divides the
// marked ones by Befund.
struct Zaehler {
    int gelesen = 0, gleich = 0, markiert = 0;
    std::map<Dateibefund, int> nach;
};

// A read of the bytes either gives what was written, proven whole, or a Befund that marks it.
void pruefeLesung(const QByteArray& bytes, const AuswertungDataVector& geschrieben, Zaehler& z, const std::string& was)
{
    // The reads work on bytes in memory, so thousands of damaged variants need no file. The name
    // is only passed along.
    AuswertungDataVector v;
    try {
        v.LoadFromBytes(bytes, QStringLiteral("p.kvs"));
    } catch (const EAuswertungDatei&) {
        // An exception and a verdict of whole contradict each other. Other cases run on to the
        // counting below, since a marked read may or may not raise.
        EXPECT_NE(v.Befund, Dateibefund::Ganz) << was;
    }
    ++z.gelesen;
    if (v.Befund == Dateibefund::Ganz) {
        ++z.gleich;
        // Reading as whole is allowed only if the content is the one written; this is the
        // guarantee the whole test rests on.
        EXPECT_TRUE(sameProtocol(v, geschrieben)) << was << ": read as whole but not what was written";
        return;
    }
    ++z.markiert;
    ++z.nach[v.Befund];
}

QString befundName(Dateibefund b)
{
    switch (b) {
    case Dateibefund::Ganz: return QStringLiteral("ganz");
    case Dateibefund::OhneAbschluss: return QStringLiteral("ohne Abschluss");
    case Dateibefund::NichtLesbar: return QStringLiteral("nicht lesbar");
    case Dateibefund::Abgeschnitten: return QStringLiteral("abgeschnitten");
    case Dateibefund::Veraendert: return QStringLiteral("verändert");
    case Dateibefund::ZweiProtokolle: return QStringLiteral("zwei Protokolle");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

void bericht(const char* was, const Zaehler& z)
{
    QString s = QStringLiteral("%1: %2 read, %3 equal, %4 marked (").arg(QLatin1String(was)).arg(z.gelesen).arg(z.gleich).arg(z.markiert);
    for (const auto& [b, n] : z.nach)
        s += QStringLiteral("%1 %2, ").arg(befundName(b)).arg(n);
    // Takes off the comma and space behind the last entry before the bracket is closed.
    s.chop(2);
    std::printf("%s)\n", qPrintable(s));
}

} // namespace

// The protocol file of a failed autotest cut at every byte, with every single bit changed,
// forged by hand to a pass, joined to another and stripped of its header: none of these
// reads as a whole protocol unless it is the one written.
TEST(AuswertungData, NoDamagedFileReadsAsWhole)
{
    const AuswertungDataVector geschrieben = fehlgeschlagenerAutotest();
    // Makes sure there are failures worth hiding, or forging a pass would prove little.
    ASSERT_GE(roteZeilen(geschrieben), 5);
    const QString file = kvsPath("autotest.kvs");
    // Saving changes the object, for instance its Modified flag, so the reference stays untouched
    // and a copy is saved.
    AuswertungDataVector kopie = geschrieben;
    kopie.SaveToFile(file, MyEncoding());
    const QByteArray bytes = fileBytes(file);
    {
        // The intact bytes must read as whole first. Otherwise a loader that rejects everything
        // would pass all the checks below.
        Zaehler ganz;
        pruefeLesung(bytes, geschrieben, ganz, "as written");
        EXPECT_EQ(ganz.gleich, 1);
    }

    Zaehler schnitte;
    // Runs from the empty file to the one that lacks just its last byte; the full length is left
    // out because it is the sound file.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        pruefeLesung(bytes.left(n), geschrieben, schnitte, "cut at " + std::to_string(n));
    EXPECT_EQ(schnitte.gleich, 0);
    EXPECT_EQ(schnitte.gelesen, bytes.size());
    bericht("cuts", schnitte);

    Zaehler bits;
    QByteArray kaputt = bytes;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            // Computed from the untouched bytes, and through an unsigned byte so that no sign is
            // carried into the result.
            kaputt[i] = char(uint8_t(bytes[i]) ^ (1u << bit));
            pruefeLesung(kaputt, geschrieben, bits, "bit " + std::to_string(bit) + " of byte " + std::to_string(i));
            // Put back before the next bit, so that each read differs from the original in exactly
            // one bit.
            kaputt[i] = bytes[i];
        }
    EXPECT_EQ(bits.gleich, 0);
    bericht("bit flips", bits);

    QStringList zeilen;
    ASSERT_EQ(MyEncoding::loadFromBytes(bytes, zeilen), MyEncoding::LoadResult::Ok);
    // Encodes changed lines as a complete file with preamble and line ends, but computes no new
    // check value. The closing row stays as the lines have it.
    const auto alsDatei = [](const QStringList& z) {
        QString text;
        for (const QString& line : z)
            text += line + QStringLiteral("\r\n");
        return MyEncoding().encodeFile(text);
    };
    // By hand, as a forger would: every failure made a pass, the summary too.
    QStringList bestanden = zeilen;
    for (qsizetype i = 13; i + 4 < bestanden.size(); i += 4) {
        // The flag has to be looked at before it is cleared below, as it decides which messages
        // are replaced. The loop's bound stops short of the last four lines, so the closing row is
        // not touched.
        if (bestanden[i + 3] == QStringLiteral("true"))
            bestanden[i + 2] = LoadStr(7214) + LoadStr(7251);
        bestanden[i + 3] = QStringLiteral("false");
    }
    // Row 29 is the summary, and its message is at 13 + 116 + 2 = 131. This comes after the loop,
    // which has just given that red row the ordinary pass text.
    bestanden[13 + 29 * 4 + 2] = LoadStr(7299);
    QStringList ohneAbschluss = bestanden;
    // The last four lines are the closing row.
    ohneAbschluss.erase(ohneAbschluss.end() - 4, ohneAbschluss.end());
    // A second protocol with another header and other rows. Its first 13 lines also serve alone,
    // to put a foreign header before the original rows.
    QStringList zweiter = AuswertungDataVector(sample(3)).lines();
    QStringList umbenannt = zeilen;
    // Third from the end is the Pruefung of the closing row. With another name it no longer closes
    // the protocol, yet the file must count as changed and not as one without a closing row.
    umbenannt[umbenannt.size() - 3] = QStringLiteral("Protokollabschlusz");
    const struct {
        const char* name;
        QByteArray bytes;
        // Leaving out the closing row gives OhneAbschluss and not Veraendert: without the check
        // value the forged rows cannot be told from an older file, so the protocol is only marked
        // as unproven.
        Dateibefund befund;
    } von_hand[] = {
        {"every failure a pass", alsDatei(bestanden), Dateibefund::Veraendert},
        {"every failure a pass, the closing row left out", alsDatei(ohneAbschluss), Dateibefund::OhneAbschluss},
        {"two protocols joined line by line", alsDatei(zeilen + zweiter), Dateibefund::ZweiProtokolle},
        {"two protocols' files joined", bytes + fileBytes(file), Dateibefund::ZweiProtokolle},
        {"the second header first", alsDatei(zweiter.mid(0, 13) + zeilen.mid(13)), Dateibefund::Veraendert},
        {"rows without a header", alsDatei(zeilen.mid(13)), Dateibefund::NichtLesbar},
        {"a row left out", alsDatei(zeilen.mid(0, 17) + zeilen.mid(21)), Dateibefund::Veraendert},
        {"rows after the closing row", alsDatei(zeilen + zeilen.mid(13, 4)), Dateibefund::Veraendert},
        {"the closing row's check renamed", alsDatei(umbenannt), Dateibefund::Veraendert},
    };
    for (const auto& f : von_hand) {
        SCOPED_TRACE(f.name);
        AuswertungDataVector v;
        try {
            // Some of these cases raise and the one without a closing row does not, so the
            // exception is ignored and the Befund alone decides.
            v.LoadFromBytes(f.bytes, QStringLiteral("p.kvs"));
        } catch (const EAuswertungDatei&) {
        }
        EXPECT_EQ(v.Befund, f.befund) << qPrintable(befundName(v.Befund));
    }
}
