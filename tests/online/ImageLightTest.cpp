// The lamp picture: which picture each state shows, failures and their crosses, the mouse
// flag of the two kinds of failure, and the one picture cache of the program.

#include "SimulationPanel.h"

#include "online/LCDDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

using kvtest::SimulationPanelTest;

// Sets a lamp's state, disabled flag and failure, then checks the picture name it reports and
// whether its image and cross are hidden. The name is built from the picture set and colour, so
// "default" and "red" give LT_default_red.bmp. Lamps share one static picture cache, and some
// tests replace its loader to count reads or make them fail. The tests that do not use this
// fixture check where pictures come from: the folders on disk and the pictures built into the
// program.
class ImageLightTest : public SimulationPanelTest {
protected:
    void SetUp() override
    {
        // The base class goes first because it provides the panel the lamp is made on. TearDown
        // runs the other way round and releases the lamp while the panel still exists.
        SimulationPanelTest::SetUp();
        lamp = std::make_unique<ImageLight>(panel, QStringLiteral("RotA"));
    }
    void TearDown() override
    {
        lamp.reset();
        SimulationPanelTest::TearDown();
    }
    // Asks isHidden() because it reports the label's own state. isVisible() would also be false
    // whenever the panel around it is not on screen.
    bool crossShown() const { return !lamp->crossImage()->isHidden(); }

    std::unique_ptr<ImageLight> lamp;
};

TEST_F(ImageLightTest, EachStateShowsThePictureOfItsTable)
{
    struct Row {
        ImageLight::LightState state;
        bool disabled;
        const char* file;
    };
    // The disabled flag wins over the state: lsOn gives the red picture when enabled, but
    // LT_default_disabled.bmp when disabled. lsNone shows that same picture without the flag.
    const Row rows[] = {
        {ImageLight::lsOff, false, "LT_default_off.bmp"},
        {ImageLight::lsOn, false, "LT_default_red.bmp"},
        {ImageLight::lsManuellPressed, false, "LT_default_red_manuellpressed.bmp"},
        {ImageLight::lsManuell, false, "LT_default_red_manuell.bmp"},
        {ImageLight::lsNone, false, "LT_default_disabled.bmp"},
        {ImageLight::lsOn, true, "LT_default_disabled.bmp"},
        {ImageLight::lsManuell, true, "LT_default_disabled.bmp"},
        {ImageLight::lsOff, true, "LT_default_disabled.bmp"},
    };
    lamp->setPictures(QStringLiteral("default"), QStringLiteral("red"));
    EXPECT_EQ(lamp->crossPictureName(), QStringLiteral("LT_default_cross.bmp"));
    for (const Row& row : rows) {
        lamp->setLightState(row.state, row.disabled);
        EXPECT_EQ(lamp->pictureName(), QLatin1String(row.file)) << row.file;
        // The name alone would pass even if nothing had been loaded, so the label must also hold a
        // picture.
        EXPECT_FALSE(lamp->image()->pixmap().isNull()) << row.file;
        EXPECT_FALSE(lamp->image()->isHidden());
    }
}

TEST_F(ImageLightTest, ShowsNothingBeforeItHasAPictureSet)
{
    // Without setPictures() there is no set to build a name from, so neither switching on nor a
    // failure may bring up an image.
    lamp->setOn(true);
    lamp->setFailure(ImageLight::fsStateError);
    EXPECT_TRUE(lamp->image()->isHidden());
    EXPECT_TRUE(lamp->pictureName().isEmpty());
    EXPECT_TRUE(lamp->image()->pixmap().isNull());
}

TEST_F(ImageLightTest, AFailureShowsItsCrossAndHoldsThePictureUntilRemoved)
{
    lamp->setPictures(QStringLiteral("default"), QStringLiteral("gn"));
    // Starting from off makes sure that the lit picture below is caused by the failure.
    lamp->setOn(false);

    lamp->setFailure(ImageLight::fsStateError);
    EXPECT_TRUE(crossShown());
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_gn.bmp"));
    lamp->setOn(false); // the failure keeps the lamp lit
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_gn.bmp"));

    // The second kind of failure works the opposite way: the lamp is held dark, and setOn(true)
    // cannot light it. It also replaces the first failure directly, with no fsNone in between.
    lamp->setFailure(ImageLight::fsFilamentError);
    EXPECT_TRUE(crossShown());
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_off.bmp"));
    lamp->setOn(true);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_off.bmp"));

    // Removing the failure hides the cross but leaves the picture alone. The setOn(true) made
    // during the failure is not caught up on, so the lamp stays dark until setOn(true) is called
    // again.
    lamp->setFailure(ImageLight::fsNone);
    EXPECT_FALSE(crossShown());
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_off.bmp"));
    lamp->setOn(true);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_gn.bmp"));
}

TEST_F(ImageLightTest, DisablingShowsTheDisabledPictureAndEnablingTheStateItHad)
{
    lamp->setPictures(QStringLiteral("default"), QStringLiteral("ye"));
    lamp->setOn(true);
    lamp->setDisabled(true);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_disabled.bmp"));
    // A manual state set while the lamp is disabled must not show through. It is taken back before
    // enabling, so the lamp returns to its plain lit picture, LT_default_ye.bmp, and not to a
    // manual one.
    lamp->setManuell(ImageLight::msOn);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_disabled.bmp"));
    lamp->setManuell(ImageLight::msOff);
    lamp->setDisabled(false);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_ye.bmp"));
    EXPECT_TRUE(lamp->getOn());
}

TEST_F(ImageLightTest, MouseDownReportsWhichKindOfFailureTheUserAsksFor)
{
    // One mouse press and what it must cause: how often the handler is called and the flag it
    // receives. The flag stays false if no call is expected.
    struct Row {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool disabled;
        int events;
        bool flag;
    };
    const Row rows[] = {
        {"left", Qt::LeftButton, {}, false, 1, false},
        {"right", Qt::RightButton, {}, false, 1, true},
        {"Shift + left", Qt::LeftButton, Qt::ShiftModifier, false, 1, true},
        {"on a disabled lamp", Qt::RightButton, {}, true, 0, false},
    };
    lamp->setPictures(QStringLiteral("default"), QStringLiteral("red"));
    for (const Row& row : rows) {
        int events = 0;
        bool flag = false;
        // The handler refers to this round's events and flag, so it has to be set anew in each
        // round before the mouse is pressed. It also checks that the lamp already counts as
        // pressed when the call arrives.
        lamp->setOnClickEvent([&](ImageLight* sender, bool f) {
            EXPECT_EQ(sender, lamp.get());
            EXPECT_TRUE(lamp->mousePressed());
            ++events;
            flag = f;
        });
        lamp->setDisabled(row.disabled);
        // The press goes to the image label, which is the widget that receives the mouse. A
        // disabled lamp still records the press and its release, but does not call the handler.
        QTest::mousePress(lamp->image(), row.button, row.keys);
        EXPECT_TRUE(lamp->mousePressed()) << row.what;
        QTest::mouseRelease(lamp->image(), row.button, row.keys);
        EXPECT_FALSE(lamp->mousePressed()) << row.what;
        EXPECT_EQ(events, row.events) << row.what;
        EXPECT_EQ(flag, row.flag) << row.what;
    }
}

TEST_F(ImageLightTest, TheCacheReadsEachFileOnceForAllLamps)
{
    // Counts the reads for each file name. QMap keeps its keys sorted, which is why the expected
    // list below is in alphabetical order.
    QMap<QString, int> reads;
    ImageLight::setLoader([&](const QString& name) {
        ++reads[name];
        return simulationPicture(name);
    });
    std::vector<std::unique_ptr<ImageLight>> lamps;
    for (const char* name : {"RotB", "Gelb", "Gruen"})
        lamps.push_back(std::make_unique<ImageLight>(panel, QLatin1String(name)));
    // Round 0 shows the lamps lit, round 1 dark and round 2 disabled, which together with the
    // cross makes four files. Three lamps going through three rounds must still read each of them
    // once. The fixture's own lamp has no picture set here and adds no reads.
    for (int round = 0; round < 3; ++round) {
        for (auto& l : lamps) {
            l->setPictures(QStringLiteral("default"), QStringLiteral("red"));
            l->setOn(round % 2 == 0);
            l->setDisabled(round == 2);
        }
    }
    EXPECT_EQ(reads.keys(), QStringList({QStringLiteral("LT_default_cross.bmp"), QStringLiteral("LT_default_disabled.bmp"),
                                         QStringLiteral("LT_default_off.bmp"), QStringLiteral("LT_default_red.bmp")}));
    for (auto it = reads.cbegin(); it != reads.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(ImageLightTest, AFileThatCouldNotBeReadIsTriedAgain)
{
    int reads = 0;
    bool available = false;
    ImageLight::setLoader([&](const QString& name) {
        ++reads;
        return available ? simulationPicture(name) : QPixmap();
    });
    // A null picture must not stay in the cache, or the lamp would remain empty after the file
    // turned up.
    EXPECT_TRUE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    available = true;
    EXPECT_FALSE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    EXPECT_FALSE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    // The first call reads and fails, the second reads and succeeds, and the third is served from
    // the cache: two reads for three calls.
    EXPECT_EQ(reads, 2);
}

TEST(SimulationPictures, EveryPictureAPanelCanAskForIsBuiltIn)
{
    for (const char* set : {"default", "default_small"}) {
        // Each set has these 3 pictures plus 3 for each of 6 colours, so 21 names are checked per
        // set and 42 in total.
        QStringList names = {QStringLiteral("_cross.bmp"), QStringLiteral("_off.bmp"), QStringLiteral("_disabled.bmp")};
        for (const char* active : {"red", "ye", "gn", "wb", "pt", "anfo"}) {
            for (const char* suffix : {".bmp", "_manuell.bmp", "_manuellpressed.bmp"})
                names << QLatin1Char('_') + QLatin1String(active) + QLatin1String(suffix);
        }
        for (const QString& name : names) {
            const QString file = QStringLiteral("LT_") + QLatin1String(set) + name;
            const QPixmap picture = simulationPicture(file);
            EXPECT_FALSE(picture.isNull()) << file.toStdString();
            // The corners are see-through, so the panel's colour shows around the lamp.
            EXPECT_FALSE(picture.mask().isNull()) << file.toStdString();
        }
    }
    // An unknown colour gives a null picture and no substitute; otherwise the checks above could
    // not notice a picture that is absent.
    EXPECT_TRUE(simulationPicture(QStringLiteral("LT_default_blau.bmp")).isNull());
}

// A 4 x 4 picture in one colour with a white bottom-left corner (the colour made transparent).
void schreibeBild(const QString& path, QColor farbe)
{
    // This format has no alpha channel, so transparency found after loading must have been added
    // by the loading code. Row 3 is the bottom one, so (0, 3) is the bottom-left corner.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(farbe);
    bild.setPixelColor(0, 3, Qt::white);
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at its own
    // checks.
    ASSERT_TRUE(bild.save(path, "BMP")) << path.toStdString();
}

// Takes pixel (1, 1), which lies away from the corner and so has the fill colour. A null picture
// gives an invalid colour, so the comparison fails without a crash.
QColor mitte(const QPixmap& picture) { return picture.toImage().pixelColor(1, 1); }

// The working folder for the length of a test.
class ImWorkingFolder {
public:
    // The old folder is stored before the change. Restoring it in the destructor also covers a
    // test that an ASSERT ends early.
    explicit ImWorkingFolder(const QString& folder) : m_vorher(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ImWorkingFolder() { QDir::setCurrent(m_vorher); }

private:
    QString m_vorher;
};

// A lamp picture comes from the current folder, else from the program's folder, else from the
// program's own pictures; the cache keeps it under the name asked for.
TEST(SimulationPictures, LampPicturesAreLookedUpInTheCurrentThenTheProgramFolder)
{
    // A picture set of this test's own beside the executable, so no other test sees it.
    QTemporaryFile programmBild(QCoreApplication::applicationDirPath() + QStringLiteral("/LT_XXXXXX_red.bmp"));
    // Opening creates the file and replaces the XXXXXX with a unique part. It is closed so the
    // picture can be written to the same path; the object still removes the file at the end.
    ASSERT_TRUE(programmBild.open());
    programmBild.close();
    schreibeBild(programmBild.fileName(), Qt::blue);
    const QString name = QFileInfo(programmBild.fileName()).fileName();

    QTemporaryDir arbeit;
    ASSERT_TRUE(arbeit.isValid());
    // Declared after the temporary folder and therefore destroyed before it, so the folder is no
    // longer the current one when it is removed.
    const ImWorkingFolder im(arbeit.path());
    EXPECT_EQ(mitte(lampPicture(name)), QColor(Qt::blue)) << "only in the program's folder";
    EXPECT_FALSE(lampPicture(name).mask().isNull()) << "its corner colour is see-through";

    // The same name now exists in both folders, blue in one and green in the other, so the colour
    // tells which was read. That the result changes at all shows that lampPicture() looks afresh
    // each time; the caching belongs to loadPicture().
    schreibeBild(arbeit.filePath(name), Qt::green);
    EXPECT_EQ(mitte(lampPicture(name)), QColor(Qt::green)) << "the current folder comes first";
    // With an empty loader, the lamps' cache reads through the program's normal lookup again.
    ImageLight::setLoader({});
    EXPECT_EQ(mitte(ImageLight::loadPicture(name)), QColor(Qt::green)) << "the lamps read through the same lookup";

    const QString eingebaut = QStringLiteral("LT_default_red.bmp");
    EXPECT_EQ(lampPicture(eingebaut).toImage(), simulationPicture(eingebaut).toImage())
        << "neither folder holds it: the program's own picture";
    // The literal XXXXXX is no leftover of the file above, whose name had it replaced, so this
    // name is found nowhere.
    EXPECT_TRUE(lampPicture(QStringLiteral("LT_XXXXXX_blau.bmp")).isNull());
    ImageLight::setLoader({});
}

// The display's arrows come from the program's folder with the display's set name, else from
// the program's own pictures; the current folder is not asked.
TEST(SimulationPictures, DisplayArrowsComeFromTheProgramFolder)
{
    QTemporaryDir satz(QCoreApplication::applicationDirPath() + QStringLiteral("/pfeileXXXXXX"));
    ASSERT_TRUE(satz.isValid());
    // The set gets down.bmp and nothing else, so one test covers both an arrow found in the set
    // and one taken from the built-in pictures.
    schreibeBild(satz.filePath(QStringLiteral("down.bmp")), Qt::red);
    QTemporaryDir arbeit;
    ASSERT_TRUE(arbeit.isValid());
    // A decoy: it would turn up as green if the display looked in the current folder.
    schreibeBild(arbeit.filePath(QStringLiteral("up.bmp")), Qt::green);
    const ImWorkingFolder im(arbeit.path());

    // The set is named by its path relative to the program's folder, with a closing slash.
    const LCDDisplay display(QDir(QCoreApplication::applicationDirPath()).relativeFilePath(satz.path()) + u'/');
    EXPECT_EQ(mitte(display.arrowPicture(0)), QColor(Qt::red)) << "down.bmp of the set";
    EXPECT_EQ(display.arrowPicture(4).toImage(), simulationPicture(QStringLiteral("up.bmp")).toImage())
        << "the set has no up.bmp; the current folder's is not taken";
    // Without a set name, each of the five arrow codes must still have a picture.
    const LCDDisplay ohneSatz;
    for (uint8_t code = 0; code < 5; ++code)
        EXPECT_FALSE(ohneSatz.arrowPicture(code).isNull()) << int(code);
}

} // namespace
