/*
 * Settles which text table the program runs with and makes Qt's own texts and formats follow it.
 * One settings key for each program file holds the choice, and loadTexts turns that choice, or
 * failing it the system language, into a table. installToolkitTexts and installLocale ask which
 * texts are in use and not what was chosen, so they belong after loadTexts. englishFileMissing
 * compares the two, which is how checkAtStart notices a choice that had no effect.
 */
#include "app/LanguageChoice.h"

#include "app/Haupt.h"
#include "dialogs/FMessageBox.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QUrl>

#include <memory>

namespace {

// The program file's path is a key of the settings file, whose keys treat "/" as a separator:
// it is stored percent-encoded.
QString keyOf(const QString& programFile)
{
    // "/opt/a b/x" becomes "%2Fopt%2Fa%20b%2Fx": one key without separators, and pure ASCII, so
    // the Latin-1 step loses nothing.
    return REGKEY_Localize + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(programFile));
}

bool settingsFileExists() { return QFileInfo(SettingsLocation::storePath()).isFile(); }

QString chosenLanguage()
{
    const QString choice = LanguageChoice::stored();
    // An unknown stored value counts as no choice: "fr" falls through to the system language.
    if (choice == LanguageChoice::English || choice == LanguageChoice::German)
        return choice;
    return QLocale::system().language() == QLocale::English ? LanguageChoice::English
                                                             : LanguageChoice::German;
}

bool installEnglish(const QString& englishTexts)
{
    // The whole string table takes a few hundred kilobytes.
    constexpr qint64 kMaxTextBytes = qint64(16) << 20;
    QByteArray bytes;
    if (!WholeFile::read(englishTexts, kMaxTextBytes, bytes))
        return false;
    // Merging starts from the built-in table, not the one in use, so a second call keeps nothing
    // from an earlier file.
    Texts::Table table = Texts::builtIn();
    const Texts::Table english = Texts::parse(bytes);
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        table.insert(it.key(), it.value());
    Texts::replace(std::move(table));
    return StringTools().getIsEnglish();
}

std::unique_ptr<QTranslator>& toolkitTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

namespace LanguageChoice {

QString englishFile() { return QCoreApplication::applicationDirPath() + QStringLiteral("/en.tsv"); }

QString stored(const QString& programFile)
{
    if (!settingsFileExists())
        return {};
    QSettings store(SettingsLocation::storePath(), QSettings::IniFormat);
    return store.value(keyOf(programFile)).toString();
}

bool store(const QString& locale, const QString& programFile)
{
    // setValue alone may stay in memory; sync writes it out, so the status read afterwards covers
    // the write.
    auto settings = SettingsLocation::open();
    settings->setValue(keyOf(programFile), locale);
    settings->sync();
    return settings->status() == QSettings::NoError && SettingsLocation::prepare(settings->fileName());
}

bool remove(const QString& programFile)
{
    if (!settingsFileExists())
        return false;
    auto settings = SettingsLocation::open();
    const QString key = keyOf(programFile);
    if (!settings->contains(key))
        return false;
    settings->remove(key);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool sectionExists()
{
    if (!settingsFileExists())
        return false;
    QSettings store(SettingsLocation::storePath(), QSettings::IniFormat);
    return store.childGroups().contains(REGKEY_Localize);
}

bool loadTexts(const QString& englishTexts)
{
    if (chosenLanguage() != English)
        return false;
    return installEnglish(englishTexts);
}

bool installToolkitTexts()
{
    // Taking the old translator out first keeps a repeated call from stacking two, and leaves none
    // behind when the texts are English.
    removeToolkitTexts();
    // The toolkit's own texts are English; with the German table its file, print and message
    // dialogs speak German too.
    if (StringTools().getIsEnglish())
        return false;
    auto german = std::make_unique<QTranslator>();
    if (!german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt does not take ownership; moving the unique_ptr afterwards leaves the installed address
    // unchanged.
    QCoreApplication::installTranslator(german.get());
    toolkitTranslator() = std::move(german);
    return true;
}

void installLocale()
{
    if (!StringTools().getIsEnglish()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        return;
    }
    const QLocale system = QLocale::system();
    // With English texts, a US system keeps its US formats, while a French one gets the British
    // ones.
    QLocale::setDefault(system.language() == QLocale::English ? system
                                                               : QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void removeToolkitTexts()
{
    if (!toolkitTranslator())
        return;
    QCoreApplication::removeTranslator(toolkitTranslator().get());
    toolkitTranslator().reset();
}

// This asks for the stored choice, not the derived one: an English system with nothing stored and
// no English file runs in German without a message.
bool englishFileMissing() { return stored() == English && !StringTools().getIsEnglish(); }

void checkAtStart()
{
    if (englishFileMissing())
        TMsgBox::ShowMessageBox(11897, 1001, MbOk);
}

} // namespace LanguageChoice
