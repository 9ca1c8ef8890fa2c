// The lamp picture: which picture each state shows, failures and their crosses, the mouse
// flag of the two kinds of failure, and the one picture cache of the program.

#include "SimulationPanel.h"

#include <QLabel>
#include <QMap>
#include <QPixmap>

namespace {

using kvtest::SimulationPanelTest;

class ImageLightTest : public SimulationPanelTest {
protected:
    void SetUp() override
    {
        SimulationPanelTest::SetUp();
        lamp = std::make_unique<ImageLight>(panel, QStringLiteral("RotA"));
    }
    void TearDown() override
    {
        lamp.reset();
        SimulationPanelTest::TearDown();
    }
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
        EXPECT_FALSE(lamp->image()->pixmap().isNull()) << row.file;
        EXPECT_FALSE(lamp->image()->isHidden());
    }
}

TEST_F(ImageLightTest, ShowsNothingBeforeItHasAPictureSet)
{
    lamp->setOn(true);
    lamp->setFailure(ImageLight::fsStateError);
    EXPECT_TRUE(lamp->image()->isHidden());
    EXPECT_TRUE(lamp->pictureName().isEmpty());
    EXPECT_TRUE(lamp->image()->pixmap().isNull());
}

TEST_F(ImageLightTest, AFailureShowsItsCrossAndHoldsThePictureUntilRemoved)
{
    lamp->setPictures(QStringLiteral("default"), QStringLiteral("gn"));
    lamp->setOn(false);

    lamp->setFailure(ImageLight::fsStateError);
    EXPECT_TRUE(crossShown());
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_gn.bmp"));
    lamp->setOn(false); // the failure keeps the lamp lit
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_gn.bmp"));

    lamp->setFailure(ImageLight::fsFilamentError);
    EXPECT_TRUE(crossShown());
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_off.bmp"));
    lamp->setOn(true);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_off.bmp"));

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
    lamp->setManuell(ImageLight::msOn);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_disabled.bmp"));
    lamp->setManuell(ImageLight::msOff);
    lamp->setDisabled(false);
    EXPECT_EQ(lamp->pictureName(), QStringLiteral("LT_default_ye.bmp"));
    EXPECT_TRUE(lamp->getOn());
}

TEST_F(ImageLightTest, MouseDownReportsWhichKindOfFailureTheUserAsksFor)
{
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
        lamp->setOnClickEvent([&](ImageLight* sender, bool f) {
            EXPECT_EQ(sender, lamp.get());
            EXPECT_TRUE(lamp->mousePressed());
            ++events;
            flag = f;
        });
        lamp->setDisabled(row.disabled);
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
    QMap<QString, int> reads;
    ImageLight::setLoader([&](const QString& name) {
        ++reads[name];
        return simulationPicture(name);
    });
    std::vector<std::unique_ptr<ImageLight>> lamps;
    for (const char* name : {"RotB", "Gelb", "Gruen"})
        lamps.push_back(std::make_unique<ImageLight>(panel, QLatin1String(name)));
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
    EXPECT_TRUE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    available = true;
    EXPECT_FALSE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    EXPECT_FALSE(ImageLight::loadPicture(QStringLiteral("LT_default_off.bmp")).isNull());
    EXPECT_EQ(reads, 2);
}

TEST(SimulationPictures, EveryPictureAPanelCanAskForIsBuiltIn)
{
    for (const char* set : {"default", "default_small"}) {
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
    EXPECT_TRUE(simulationPicture(QStringLiteral("LT_default_blau.bmp")).isNull());
}

} // namespace
