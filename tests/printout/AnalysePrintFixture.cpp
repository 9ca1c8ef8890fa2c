/*
 * Generates the text of an artificial as-run printout, stores it in the formats the window reads,
 * and gives each test an isolated environment. All lines come from one generator, so a test can
 * rebuild what it expects from what it wrote. Transcripts pass through a DisplayDataList, whose
 * reading of plan lines depends on the group count held by DisplayDataPhase. Setup and teardown
 * reset that count, swap the global folder and print settings, and register and withdraw the main
 * window services.
 */
#include "AnalysePrintFixture.h"

#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "printout/DruckdatenDatei.h"
#include "text/MyEncoding.h"

#include <QBuffer>
#include <QFile>

namespace kvtest {

QString planLine(int t, int cycle, int groups)
{
    QString line = QString::asprintf(" P1 %03d", t);
    for (int g = 0; g < groups; ++g) {
        // Each group is green for a third of the cycle, amber before red and red-amber
        // before green, its green shifted by a quarter of the cycle from the last group's.
        const int s = (t + cycle - g * cycle / 4) % cycle;
        // With a cycle of 60, green covers s = 0 to 19, amber 20 to 22, red 23 to 57 and red-amber
        // 58 and 59. At t = 0 the second group has s = 45 and is red.
        const int green = cycle / 3;
        const char* cell = s < green ? " Gr" : s < green + 3 ? " Ge" : s < cycle - 2 ? " R " : " rg";
        line += QLatin1String(cell);
    }
    return line;
}

QStringList asRunPrintout(int seconds, int cycle, const std::vector<int>& namedGroups, int groups)
{
    QStringList lines{QStringLiteral("        Seite 1"), QStringLiteral("        I Ist Phasenplan"),
                      QStringLiteral("Standort      : Kreuzung Nord")};
    // Group numbers start at 1 and the names repeat after four, so group 5 is again Kfz Nord.
    const char* names[] = {"Kfz Nord", "Kfz Sued", "Fg Ost", "Fg West"};
    for (int g : namedGroups)
        lines << QStringLiteral(" %1: %2").arg(g).arg(QLatin1String(names[(g - 1) % 4]));
    QString header = QStringLiteral("Gruppe");
    for (int g = 1; g <= groups; ++g)
        header += QString::asprintf(" %02d", g);
    lines << header;
    for (int s = 0; s < seconds; ++s)
        lines << planLine(s % cycle, cycle, groups);
    return lines;
}

void writeTextPrintout(const QString& fileName, const QStringList& lines)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

void writeTranscript(const QString& fileName, const QStringList& lines)
{
    DisplayDataList list;
    for (const QString& line : lines)
        list.analyseDataLine(line);
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(list.writeIntoStream(&f));
}

void writePrintData(const QString& fileName, const QStringList& lines)
{
    ASSERT_TRUE(DruckdatenDatei::speichern(lines, fileName));
}

void writeOldTranscript(const QString& fileName, const QStringList& lines)
{
    DisplayDataList list;
    for (const QString& line : lines)
        list.analyseDataLine(line);
    // Written to memory first, because the end of the present format has to be cut off: 8 + 4 + 16
    // = 28 bytes.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(list.writeIntoStream(&buffer));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Earlier builds ended the transcript with its last line.
    f.write(buffer.data().chopped(8 + 4 + 16));
}

void writeOldPrintData(const QString& fileName, const QStringList& lines)
{
    ASSERT_TRUE(MyEncoding::saveToFile(lines, fileName));
}

QPrinter* AnalyseMainWindow::programPrinter()
{
    if (pdfFile.isEmpty())
        return nullptr;
    // Made on first use and kept by this object, while the file name is set at each call, so a
    // changed pdfFile takes effect.
    if (!printer) {
        printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setOutputFileName(pdfFile);
    return printer.get();
}

void AnalysePrintFixture::SetUp()
{
    DisplayDataPhase::resetGroupCount();
    // Each test reads the settings of its own fresh home.
    TSettings::saveAndDeleteInstance();
    ASSERT_TRUE(dir.isValid());
    m_savedDir = DirDatenSimu;
    DirDatenSimu = dir.path();
    // The position in this array is the index into m_saved, so TearDown has to list the same
    // settings in the same order.
    int* settings[] = {&Druckerauswahl, &DruckDruckInfo, &DruckDatenpfad, &DruckInFarbe, &DruckRGGelb, &DruckGrEndeAnfang};
    for (int i = 0; i < 6; ++i)
        m_saved[i] = *settings[i];
    Druckerauswahl = 0;
    setMainWindowServices(&main);
    setPrintService(&main);
    PrintoutFacts::install(&main);
}

void AnalysePrintFixture::TearDown()
{
    // Withdrawn while main still exists; the globals would otherwise point at a destroyed member.
    setMainWindowServices(nullptr);
    setPrintService(nullptr);
    PrintoutFacts::install(nullptr);
    int* settings[] = {&Druckerauswahl, &DruckDruckInfo, &DruckDatenpfad, &DruckInFarbe, &DruckRGGelb, &DruckGrEndeAnfang};
    for (int i = 0; i < 6; ++i)
        *settings[i] = m_saved[i];
    DirDatenSimu = m_savedDir;
    TSettings::saveAndDeleteInstance();
    DisplayDataPhase::resetGroupCount();
}

} // namespace kvtest
