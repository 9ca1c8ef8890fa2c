// The user data dialog: what each way of closing stores, the user code that is never shown
// and kept scrambled only, the automatic-fill box that follows the code field, the logo with
// its refusals, and "Löschen".

#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "printing/InfoBlock.h"
#include "text/Texts.h"
#include "files/EBenutzerdaten.h"
#include "platform/CodePage1252.h"
#include "support/SampleLogo.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <set>

#include <sys/stat.h>

using kvtest::Closing;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// Reaches the controls by object name. A test sets the global settings first and then shows the
// dialog, since the controls are filled on showing.
class BenutzerdatenTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        dialog = std::make_unique<TFormBenutzerdaten>();
    }
    void TearDown() override
    {
        // The dialog goes before the base takes down the surroundings it was built in.
        dialog.reset();
        SettingsDialogTest::TearDown();
    }
    QLineEdit* code() { return child<QLineEdit>(*dialog, "EditCode"); }
    QCheckBox* vorsetzen() { return child<QCheckBox>(*dialog, "CBVorsetzen"); }
    QPlainTextEdit* memo(const char* name) { return child<QPlainTextEdit>(*dialog, name); }
    // Types the code into the field and leaves it, as a user does.
    void typeCode(const QString& text)
    {
        code()->setFocus();
        QTest::keyClicks(code(), text);
        // Leaving the field is part of the entry: the field then shows the mask in place of what
        // was typed, so the code cannot be read back from it.
        memo("MemoFirma")->setFocus();
        settle();
    }
    // A picture file in this test's home.
    static QString picture(const QString& name, const char* format = "BMP")
    {
        const QString path = kvtest::tempHome() + u'/' + name;
        // The size of 40 x 28 is checked again later on the picture handed to the printout.
        QImage image(40, 28, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    static void choosePicture(ScriptedDialogs& dialogs, const QString& file)
    {
        // Has to be called before the click that opens the file dialog. The script runs only then,
        // so it keeps its own copy of the path.
        dialogs.expect(QStringLiteral("OpenPictureDialog"), [file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(file);
            // QFileDialog declares accept() protected while QDialog has it public; through the
            // base reference the call is allowed and, being virtual, still runs the file dialog's
            // own version.
            static_cast<QDialog&>(chooser).accept();
        });
    }

    // Choosing the file answers text 2800 and shows the default picture (the program folder
    // has no "logo.bmp"): no logo is loaded.
    void expectRefused(const QString& file)
    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        choosePicture(dialogs, file);
        // Both scripts are laid down before the click, since the click runs the file dialog and
        // the message one after the other.
        boxes.expect(2800, 1);
        click(*dialog, "ButtonChangeLogo");
        EXPECT_EQ(lastBox(boxes).caption, LoadStr(2801));
        EXPECT_EQ(lastBox(boxes).flags, 16);
        // A refusal drops a logo that was loaded before as well. That the settings keep their path
        // is left for the callers to check.
        EXPECT_FALSE(LogoGeladen);
        EXPECT_TRUE(child<QLabel>(*dialog, "ImageLogoLeer")->isVisible());
        EXPECT_FALSE(child<QLabel>(*dialog, "ImageLogo")->isVisible());
    }

    std::unique_ptr<TFormBenutzerdaten> dialog;
};

// Runs the same test once for each way of closing, with the way as its parameter.
class BenutzerdatenClosing : public BenutzerdatenTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(BenutzerdatenClosing, StoresTheControlsOnlyWhenTakenOver)
{
    // The starting values differ from everything entered below, so each comparison can tell a
    // stored value from a kept one.
    SFirma = QStringLiteral("Alt GmbH");
    SPLZ = QStringLiteral("12345");
    SEmailAdresse.clear();
    KeinLogo = 0;
    ProgramSettings::setBenutzercode({});
    Vorsetzen = 0;

    show(*dialog);
    EXPECT_TRUE(main->FBenutzerdaten->isVisible());
    EXPECT_EQ(memo("MemoFirma")->toPlainText(), u"Alt GmbH");
    // The ampersand, the umlaut and the euro sign must arrive in SFirma unchanged.
    memo("MemoFirma")->setPlainText(QStringLiteral("Neu & Söhne €"));
    memo("MemoPLZ")->setPlainText(QStringLiteral("D-5432"));
    memo("MemoEmailAdresse")->setPlainText(QStringLiteral("plan@example.org"));
    child<QCheckBox>(*dialog, "CBKeinLogo")->setChecked(true);
    // The code is typed before the box is ticked, because the box is off and disabled while there
    // is no code.
    typeCode(QStringLiteral("ab12cd"));
    vorsetzen()->setChecked(true);

    ScriptedMessageBoxes boxes;
    close(*dialog, GetParam(), boxes);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main->FBenutzerdaten->isVisible());
    // One answer for all fields: either everything entered is stored or nothing is. There is no
    // way of closing that takes over a part.
    const bool taken = kvtest::stores(GetParam());
    EXPECT_EQ(SFirma, taken ? u"Neu & Söhne €" : u"Alt GmbH");
    EXPECT_EQ(SPLZ, taken ? u"D-5432" : u"12345");
    EXPECT_EQ(SEmailAdresse, taken ? u"plan@example.org" : u"");
    EXPECT_EQ(KeinLogo, taken ? 1 : 0);
    // The setting is compared with the scrambled form; the typed text itself must not end up
    // there.
    EXPECT_EQ(Benutzercode, taken ? TFormBenutzerdaten::Verschluesseln(QStringLiteral("ab12cd")) : QString());
    EXPECT_EQ(Vorsetzen, taken ? 1 : 0);
    if (taken) {
        EXPECT_EQ(DirLogo, Application_Dir) << "no logo: no logo file is named";
    }
}

// The generator puts the way of closing into the test name, so a failure shows it without counting
// parameters.
INSTANTIATE_TEST_SUITE_P(Ways, BenutzerdatenClosing,
                         ::testing::Values(Closing::Ok, Closing::Abbrechen, Closing::CloseBoxJa, Closing::CloseBoxNein),
                         [](const auto& info) { return kvtest::closingName(info.param); });

TEST_F(BenutzerdatenTest, WithoutAStoredCodeTheAutomaticFillWaitsForATypedOne)
{
    ProgramSettings::setBenutzercode({});
    // The setting asks for automatic fill, but without a code the box must still come up unticked
    // and disabled.
    Vorsetzen = 1;
    show(*dialog);
    EXPECT_TRUE(code()->text().isEmpty());
    EXPECT_FALSE(vorsetzen()->isChecked());
    EXPECT_FALSE(vorsetzen()->isEnabled());
    code()->setFocus();
    QTest::keyClick(code(), Qt::Key_X);
    EXPECT_TRUE(vorsetzen()->isEnabled()) << "one character enables it";
    EXPECT_EQ(code()->displayText(), u"#") << "a typed code is masked too";
    click(*dialog, "ButtonAbbruch");
}

TEST_F(BenutzerdatenTest, AStoredCodeShowsAsTheMaskAndIsKeptReplacedOrDeleted)
{
    // Settings hold the code scrambled, so the stored value is prepared the same way.
    const QString stored = TFormBenutzerdaten::Verschluesseln(QStringLiteral("alt123"));
    struct Row {
        const char* what;
        // Keys typed into the field; empty: untouched.
        QString typed;
        // What Benutzercode must hold after "Ok", in scrambled form; empty means the code was
        // deleted.
        QString expected;
    };
    const Row rows[] = {
        {"untouched", {}, stored},
        {"typed over", QStringLiteral("neu9"), TFormBenutzerdaten::Verschluesseln(QStringLiteral("neu9"))},
        {"emptied", QStringLiteral("\b"), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The "Ok" of the row before has changed the settings, so each row puts them back before
        // it shows the same dialog again.
        ProgramSettings::setBenutzercode(stored);
        Vorsetzen = 1;
        show(*dialog);
        // The field holds the mask text and not the code, so neither the plain nor the scrambled
        // code can be read out of it.
        EXPECT_EQ(code()->text(), TFormBenutzerdaten::Maske());
        EXPECT_EQ(code()->displayText(), u"######");
        EXPECT_TRUE(vorsetzen()->isChecked());
        EXPECT_TRUE(vorsetzen()->isEnabled());
        if (!row.typed.isEmpty()) {
            code()->setFocus();
            for (QChar c : row.typed) {
                // '\b' stands for the Backspace key, since an empty string already means
                // untouched. A single press must clear all six mask characters, or the code would
                // not count as deleted.
                if (c == u'\b')
                    QTest::keyClick(code(), Qt::Key_Backspace);
                else
                    QTest::keyClicks(code(), QString(c));
            }
            // What was typed replaces the mask instead of adding to it: "neu9" shows four signs,
            // the emptied field none.
            EXPECT_EQ(code()->displayText(), QString(code()->text().size(), u'#'));
            memo("MemoOrt")->setFocus();
            settle();
            // After leaving, the field shows the mask again, yet "Ok" stores the code of "neu9".
            // The dialog therefore has to keep a new code apart from the field's text. For the
            // emptied field the mask is not expected.
            if (!row.expected.isEmpty()) {
                EXPECT_EQ(code()->text(), TFormBenutzerdaten::Maske()) << "left, the field shows the mask";
            }
        }
        click(*dialog, "ButtonOk");
        EXPECT_EQ(Benutzercode, row.expected);
    }
}

TEST_F(BenutzerdatenTest, TheCodeIsScrambledPerPosition)
{
    const QString plain = QStringLiteral("aaaaaa");
    const QString scrambled = TFormBenutzerdaten::Verschluesseln(plain);
    ASSERT_EQ(scrambled.size(), 6);
    // The same letter six times must give six different characters, which is possible only if the
    // amount depends on the position.
    const std::set<QChar> distinct(scrambled.begin(), scrambled.end());
    EXPECT_EQ(distinct.size(), 6u) << "each position has its own amount";
    for (QChar c : scrambled)
        EXPECT_LT(c, u'a') << "each character is lowered";
    EXPECT_EQ(TFormBenutzerdaten::Verschluesseln(QStringLiteral("abcdefgh")).size(), 6) << "six characters at most";
    // A character's result depends on itself and its position, not on the length: "aa" gives the
    // first two characters of what "aaaaaa" gives.
    EXPECT_EQ(TFormBenutzerdaten::Verschluesseln(QStringLiteral("aa")), scrambled.left(2))
        << "a shorter code keeps its length";
}

TEST_F(BenutzerdatenTest, AChosenLogoIsShownAndPrintedAndWrongOnesAreRefused)
{
    // Kept to check at the end that "Abbrechen" brings this path back.
    const QString before = DirLogo;
    const QString good = picture(QStringLiteral("firma.bmp"));
    const QString capital = picture(QStringLiteral("FIRMA.BMP"));
    // The extension is an accepted one but the content is plain text, so this file gets past the
    // check of the name and fails only on reading.
    const QString broken = kvtest::tempHome() + QStringLiteral("/kaputt.jpg");
    {
        // The block ends the life of the QFile, which writes out and closes the file before the
        // dialog reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }
    // A metafile that ends after its header.
    const QString metafile = kvtest::tempHome() + QStringLiteral("/firma.emf");
    {
        QFile f(metafile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kvtest::MetafileWriter(QRect(0, 0, 10, 10)).bytesWithoutEnd());
    }
    show(*dialog);
    EXPECT_TRUE(child<QLabel>(*dialog, "ImageLogoLeer")->isVisible()) << "no logo file yet";
    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        choosePicture(dialogs, capital);
        // A wrong extension has its own text, 2802 and not 2800, and its flags are 0 where an
        // unreadable file gives 16. The path is left as it was.
        boxes.expect(2802, 1);
        click(*dialog, "ButtonChangeLogo");
        EXPECT_EQ(lastBox(boxes).caption, LoadStr(2801));
        EXPECT_EQ(lastBox(boxes).flags, 0);
        EXPECT_EQ(DirLogo, before) << "the extension's letter case counts";
    }
    {
        // No message box is scripted here, because an accepted file is taken without one.
        ScriptedDialogs dialogs;
        choosePicture(dialogs, good);
        click(*dialog, "ButtonChangeLogo");
    }
    // The new path is in the global setting right after choosing, before "Ok". That is why
    // "Abbrechen" has to put the old one back.
    EXPECT_EQ(DirLogo, good);
    EXPECT_EQ(LogoExt, u".bmp");
    EXPECT_TRUE(LogoGeladen);
    EXPECT_TRUE(child<QLabel>(*dialog, "ImageLogo")->isVisible());
    // The printout gets the picture in its own size, not scaled to the frame in the dialog.
    EXPECT_EQ(UserLogo::picture().size(), QSize(40, 28)) << "the printout takes the dialog's picture";
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TFormBenutzerdaten"));
    // A file that cannot be read as its kind: the default picture, nothing printed, and the
    // settings still name the logo that loaded.
    for (const QString& unreadable : {broken, metafile}) {
        SCOPED_TRACE(unreadable.toStdString());
        expectRefused(unreadable);
        // The path and the loaded picture part ways here: DirLogo still names the good file while
        // there is nothing to print.
        EXPECT_EQ(DirLogo, good);
        EXPECT_EQ(LogoExt, u".bmp");
        EXPECT_TRUE(UserLogo::picture().isNull());
    }
    {
        ScriptedDialogs dialogs;
        // Loads the good logo once more, so that LogoGeladen is true before "Abbrechen" and its
        // change to false means something.
        choosePicture(dialogs, good);
        click(*dialog, "ButtonChangeLogo");
    }
    click(*dialog, "ButtonAbbruch");
    EXPECT_EQ(DirLogo, before) << "Abbrechen gives back the logo the dialog was shown with";
    EXPECT_FALSE(LogoGeladen);

    // The same choice again, this time closed with "Ok", which keeps both the path and the loaded
    // logo.
    show(*dialog);
    {
        ScriptedDialogs dialogs;
        choosePicture(dialogs, good);
        click(*dialog, "ButtonChangeLogo");
    }
    click(*dialog, "ButtonOk");
    EXPECT_EQ(DirLogo, good);
    EXPECT_TRUE(LogoGeladen);
}

TEST_F(BenutzerdatenTest, AMetafileLogoIsShownStretchedAndTakenForThePrintout)
{
    const QString logo = kvtest::tempHome() + QStringLiteral("/firma.emf");
    {
        QFile f(logo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kvtest::sampleLogo().bytes());
    }
    KeinLogo = 0;
    show(*dialog);
    {
        ScriptedDialogs dialogs;
        choosePicture(dialogs, logo);
        click(*dialog, "ButtonChangeLogo");
    }
    EXPECT_EQ(DirLogo, logo);
    EXPECT_EQ(LogoExt, u".emf");
    EXPECT_TRUE(LogoGeladen);
    auto* image = child<QLabel>(*dialog, "ImageLogo");
    ASSERT_TRUE(image->isVisible());
    EXPECT_FALSE(child<QLabel>(*dialog, "ImageLogoLeer")->isVisible());
    // For a metafile the drawing is passed on, where the bitmap test above checks a size in
    // pixels.
    EXPECT_NE(UserLogo::picture().drawing(), nullptr) << "the printout gets the drawing itself";

    // The frame shows the whole picture stretched over its 100 x 70.
    const QImage shown = image->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(100, 70));
    kvtest::expectSampleLogo(shown, shown.rect());
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TFormBenutzerdaten_Metafile"));

    click(*dialog, "ButtonOk");
    EXPECT_EQ(DirLogo, logo);
    EXPECT_EQ(LogoExt, u".emf");
    EXPECT_TRUE(LogoGeladen);
}

TEST_F(BenutzerdatenTest, ADamagedMetafileGetsTheDefaultPictureAndLeavesTheSettings)
{
    const QString logo = kvtest::tempHome() + QStringLiteral("/firma.emf");
    const kvtest::MetafileWriter sample = kvtest::sampleLogo();
    // The damaged files below are made from these good bytes, each with one thing wrong, so that a
    // refusal can be traced to it.
    const QByteArray good = sample.bytes();
    auto file = [](const QString& name, const QByteArray& bytes) {
        const QString path = kvtest::tempHome() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    {
        QFile f(logo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
    QByteArray beyond = good;
    // A metafile record starts with four bytes of type, followed by four of size. So 88 + 4 = 92
    // is the size field of the record at byte 88. The value is a multiple of 4, which leaves its
    // reach beyond the file as the only error.
    kvtest::MetafileWriter::putU32(beyond, 88 + 4, 0x7ffffff0);
    QByteArray odd = good;
    // 26 lies well inside the file but leaves 2 when divided by 4, so only the alignment is wrong.
    kvtest::MetafileWriter::putU32(odd, 88 + 4, 26);
    const QString large = file(QStringLiteral("gross.emf"), good);
    {
        QFile f(large);
        // Growing a good file keeps its valid beginning, so it is the size of 209715200 bytes that
        // must lead to the refusal.
        ASSERT_TRUE(f.resize(200LL * 1024 * 1024));
    }
    const QString fifo = kvtest::tempHome() + QStringLiteral("/pipe.emf");
    // Opening a FIFO for reading normally waits until someone writes to it. The dialog must turn
    // it away before that, or this test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"cut in the middle", file(QStringLiteral("halb.emf"), good.left(300))},
        {"a record size beyond the file", file(QStringLiteral("weit.emf"), beyond)},
        {"a record size not a multiple of 4", file(QStringLiteral("krumm.emf"), odd)},
        {"no end record", file(QStringLiteral("offen.emf"), sample.bytesWithoutEnd())},
        {"0 bytes", file(QStringLiteral("leer.emf"), QByteArray())},
        {"200 MB", large},
        {"a FIFO", fifo},
    };

    ProgramSettings::setDirLogo(logo);
    KeinLogo = 0;
    show(*dialog);
    // Without a logo loaded from the settings the refusals below would have nothing to drop, so
    // the test stops here.
    ASSERT_TRUE(LogoGeladen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first refusal already drops the loaded picture, so the later cases start from the
        // default one. Path and extension have to outlast all seven.
        expectRefused(c.path);
        EXPECT_EQ(DirLogo, logo);
        EXPECT_EQ(LogoExt, u".emf");
        EXPECT_TRUE(UserLogo::picture().isNull());
    }
    click(*dialog, "ButtonOk");
    EXPECT_EQ(DirLogo, logo) << "the settings keep the logo that loaded";
    EXPECT_EQ(LogoExt, u".emf");
}

TEST_F(BenutzerdatenTest, KeinLogoShowsTheDefaultPictureAndNamesNoFile)
{
    ProgramSettings::setDirLogo(picture(QStringLiteral("firma.bmp")));
    KeinLogo = 0;
    show(*dialog);
    EXPECT_TRUE(LogoGeladen);
    // Ticking the box acts at once: the logo is unloaded and the button disabled before "Ok" is
    // clicked.
    child<QCheckBox>(*dialog, "CBKeinLogo")->setChecked(true);
    EXPECT_FALSE(child<QPushButton>(*dialog, "ButtonChangeLogo")->isEnabled());
    EXPECT_FALSE(LogoGeladen);
    click(*dialog, "ButtonOk");
    EXPECT_EQ(KeinLogo, 1);
    // With no logo the path falls back to the program folder, so the name of the earlier picture
    // is not kept.
    EXPECT_EQ(DirLogo, Application_Dir);
    // Shown again with KeinLogo stored as 1, the dialog must come up with the default picture by
    // itself.
    show(*dialog);
    EXPECT_TRUE(child<QLabel>(*dialog, "ImageLogoLeer")->isVisible()) << "the program folder has no logo.bmp";
    click(*dialog, "ButtonAbbruch");
}

TEST_F(BenutzerdatenTest, LoeschenEmptiesTheControlsAndStoresNothing)
{
    SFirma = QStringLiteral("Firma");
    SOrt = QStringLiteral("Ort");
    KeinLogo = 1;
    ProgramSettings::setBenutzercode(TFormBenutzerdaten::Verschluesseln(QStringLiteral("abc")));
    show(*dialog);
    ScriptedMessageBoxes boxes;
    // The question is asked twice: answer 7 leaves the controls as they are, answer 6 empties
    // them.
    boxes.expect(14402, 7);
    click(*dialog, "ButtonClear");
    EXPECT_EQ(memo("MemoFirma")->toPlainText(), u"Firma");
    boxes.expect(14402, 6);
    click(*dialog, "ButtonClear");
    for (const char* name : {"MemoFirma", "MemoStrasse", "MemoPLZ", "MemoOrt", "MemoTelefon", "MemoFax", "MemoEmailAdresse"})
        EXPECT_TRUE(memo(name)->toPlainText().isEmpty()) << name;
    EXPECT_FALSE(child<QCheckBox>(*dialog, "CBKeinLogo")->isChecked());
    EXPECT_TRUE(code()->text().isEmpty());
    // The box goes off together with the code, as it does when the dialog is shown without one.
    EXPECT_FALSE(vorsetzen()->isChecked());
    click(*dialog, "ButtonAbbruch");
    // Emptying touched the controls only. After "Abbrechen" the name, the logo choice and the code
    // are the ones set at the start; KeinLogo, for one, is still 1 although its box was unticked.
    EXPECT_EQ(SFirma, u"Firma");
    EXPECT_EQ(KeinLogo, 1);
    EXPECT_EQ(Benutzercode, TFormBenutzerdaten::Verschluesseln(QStringLiteral("abc")));
}

} // namespace
