/*
 * Runs the code entry dialog through its modes and checks what an accepted, refused or stored code
 * sets off. The mode number is a set of bits given before the dialog is shown; it selects the code
 * wanted, the entry length, whether a wrong code is reported and which step follows OK. Effects
 * show up in the result flag, in the globals AGD, Code and S_Sch, and in hooks that stand in for
 * other windows. SetUp therefore resets the globals, and enter() carries one code through the
 * whole path from open to close.
 */
#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/ShippedCodes.h"
#include "support/Screenshot.h"
#include "support/TempHome.h"

#include "common/AccessCodes.h"
#include "common/ProgramSettings.h"
#include "common/AppGlobals.h"
#include "dialogs/FConsole.h"
#include "dialogs/FKey.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/GeneralData.h"

#include <QDir>
#include <QLineEdit>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::RecordedHooks;
using kvtest::ScriptedMessageBoxes;
using Hook = FormHooks::Hook;

namespace {

using Kind = AccessCodes::Kind;
// The tests point AccessCodes at this file in SetUp; one test later swaps in paths that cannot be
// read.
const QString shippedCodes = kvtest::shippedCodesFile();

// The codes are looked up by kind, so no test has to spell one out.
QString service() { return kvtest::shippedCode(Kind::Service); }
QString unlock() { return kvtest::shippedCode(Kind::Unlock); }
QString keyword() { return kvtest::shippedCode(Kind::Keyword); }
QString master() { return kvtest::shippedCode(Kind::Master); }
QString fixedUser() { return kvtest::shippedCode(Kind::FixedUser); }

// The code with its first character's letter case turned, or its last digit changed.
QString almost(const QString& code)
{
    // The result keeps the length, so a refusal comes from the content. "ab12" becomes "Ab12", and
    // "1239" becomes "1230" because (9 + 1) % 10 is 0. The code must not be empty, as its first
    // character is read.
    QString near = code;
    QChar& c = code.at(0).isLetter() ? near[0] : near[near.size() - 1];
    c = c.isDigit() ? QChar(u'0' + (c.digitValue() + 1) % 10) : (c.isUpper() ? c.toLower() : c.toUpper());
    return near;
}

class FormKeyTest : public testing::Test {
protected:
    // S_Sch at 0 means an idle link, and a zeroed Code keeps one test from passing on bytes stored
    // by another. With Vorsetzen at 0 the entry opens empty, so typed keys are the whole text.
    void SetUp() override
    {
        AccessCodes::setFileName(shippedCodes);
        DefAGD();
        AGD.ATyp = ATypKSL3900;
        S_Sch = 0;
        std::memset(Code, 0, sizeof Code);
        Vorsetzen = 0;
        ProgramSettings::setBenutzercode({});
    }
    void TearDown() override { AccessCodes::setFileName({}); }

    QLineEdit* edit() { return key.findChild<QLineEdit*>(QStringLiteral("EditCode")); }

    // The mode has to be set first, because the entry length, caption and prefill are expected to
    // match it once the dialog is shown.
    void open(uint32_t mode)
    {
        key.SetSForm(mode);
        kvtest::showActive(key);
    }

    // Opens in the mode, types the code and presses OK; answers the modal result.
    int enter(uint32_t mode, const QString& code)
    {
        open(mode);
        QTest::keyClicks(edit(), code);
        key.ButtonOkClick();
        // OK closes the dialog for a wrong code too, and closing puts the mode back to 0. The next
        // run needs its mode set again.
        EXPECT_FALSE(key.isVisible());
        EXPECT_EQ(key.getSForm(), 0u);
        return key.modalResult();
    }

    // The length of 7 is passed explicitly because the stored bytes may contain zeros, which would
    // otherwise end the array early.
    QByteArray storedCode() const { return QByteArray(reinterpret_cast<const char*>(Code), 7); }

    // Builds the expected bytes with storeLinkCode itself, so the tests compare results without
    // knowing how the scrambling works.
    static QByteArray linkCodeOf(const QString& text)
    {
        int8_t buffer[7];
        AccessCodes::storeLinkCode(text, buffer);
        return QByteArray(reinterpret_cast<const char*>(buffer), 7);
    }

    TFormKey key;
};

} // namespace

TEST_F(FormKeyTest, ServiceCodeModesAcceptRefuseAndReport)
{
    // 0x23 is 0x20, 0x02 and 0x01 together. Without 0x02, as in 0x21, a wrong code is refused
    // silently. Without 0x01, as in 0x22, even the service code is not accepted and the refusal is
    // reported.
    const struct {
        const char* name;
        uint32_t mode;
        QString typed;
        bool accepted;
        bool message;
    } rows[] = {
        {"0x23 service code", 0x23, service(), true, false},
        {"0x23 wrong code is reported", 0x23, almost(service()), false, true},
        {"0x21 wrong code is not reported", 0x21, almost(service()), false, false},
        {"0x23 master code becomes the fixed user code, no service code", 0x23, master(), false, true},
        {"0x23 empty", 0x23, QString(), false, true},
        {"0x22 service code without 0x20 is no acceptance", 0x22, service(), false, true},
    };
    for (const auto& row : rows) {
        ScriptedMessageBoxes boxes;
        if (row.message)
            boxes.expect(5102, 1);
        // The modal result is 1 whether the code was right or wrong, so a caller has to ask
        // GetErgebnis() for the acceptance.
        EXPECT_EQ(enter(row.mode, row.typed), 1) << row.name;
        EXPECT_EQ(key.GetErgebnis(), row.accepted) << row.name;
        if (row.message) {
            ASSERT_EQ(boxes.shown().size(), 1u) << row.name;
            EXPECT_EQ(boxes.shown()[0].caption, LoadStr(5103));
            EXPECT_EQ(boxes.shown()[0].flags, 0);
        }
    }
}

// The right unlock code clears AGD.EineZwMaske from 2 to 0 and refreshes two windows through their
// hooks. A wrong one must leave the value and the hooks untouched.
TEST_F(FormKeyTest, UnlockAndKeywordCodes)
{
    RecordedHooks hooks({Hook::ZwischenSetzeStatus, Hook::GrVerSetzeStatus});
    AGD.EineZwMaske = 2;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5102, 1);
        enter(0x102, almost(unlock()));
        EXPECT_FALSE(key.GetErgebnis());
        EXPECT_EQ(AGD.EineZwMaske, 2);
        EXPECT_TRUE(hooks.ran.empty());
    }
    enter(0x102, unlock());
    EXPECT_TRUE(key.GetErgebnis());
    EXPECT_EQ(AGD.EineZwMaske, 0);
    EXPECT_EQ(hooks.count(Hook::ZwischenSetzeStatus), 1);
    EXPECT_EQ(hooks.count(Hook::GrVerSetzeStatus), 1);

    enter(0x200, keyword());
    EXPECT_TRUE(key.GetErgebnis());
    // Mode 0x200 lacks the 0x02 bit, so the wrong keyword is refused without a box.
    enter(0x200, almost(keyword()));
    EXPECT_FALSE(key.GetErgebnis());
    // The keyword code is not the unlock code.
    enter(0x200, unlock().left(keyword().size()));
    EXPECT_FALSE(key.GetErgebnis());
}

// 0xA3 is 0x23 plus 0x80. The added bit runs the hook after an accepted service code, while the
// lower bits still report a wrong one.
TEST_F(FormKeyTest, MasterDataModeLowersTheMinimumGreenLimitOnlyWithTheServiceCode)
{
    RecordedHooks hooks({Hook::StammSetGrMinLim0});
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5102, 1);
        enter(0xA3, almost(service()));
    }
    EXPECT_EQ(hooks.count(Hook::StammSetGrMinLim0), 0);
    enter(0xA3, service());
    EXPECT_TRUE(key.GetErgebnis());
    EXPECT_EQ(hooks.count(Hook::StammSetGrMinLim0), 1);
}

// Storing the code and starting the link are separate steps. With S_Sch at 0 the step 5250 is
// entered; with 17 the running step is kept, yet the new code is stored all the same.
TEST_F(FormKeyTest, UserCodeIsStoredScrambledAndTheLinkAskedOnlyWhenIdle)
{
    enter(0x808, QStringLiteral("abc123"));
    EXPECT_EQ(storedCode(), linkCodeOf(QStringLiteral("abc123")));
    // Guards against both sides of the comparison above being the plain text.
    EXPECT_NE(storedCode().left(6), QByteArray("abc123"));
    EXPECT_EQ(S_Sch, 5250);

    S_Sch = 17; // the link is busy
    enter(0x1008, QStringLiteral("zyx987"));
    EXPECT_EQ(storedCode(), linkCodeOf(QStringLiteral("zyx987")));
    EXPECT_EQ(S_Sch, 17);

    // The master code is stored as the fixed user code.
    S_Sch = 0;
    enter(0x808, master());
    EXPECT_EQ(storedCode(), linkCodeOf(fixedUser()));
    // No code is accepted by storing it.
    EXPECT_FALSE(key.GetErgebnis());
}

TEST_F(FormKeyTest, MonitoringSwitchesOpenForTheControllerFamily)
{
    RecordedHooks hooks({Hook::OpenUeberw, Hook::OpenUeberwKSL48});
    enter(0x5, service());
    EXPECT_EQ(hooks.ran, std::vector<Hook>{Hook::OpenUeberw});
    // The hook count stays at 1 after this wrong code, and no box is scripted because 0x5 has no
    // 0x02 bit.
    enter(0x5, QStringLiteral("000000"));
    EXPECT_EQ(hooks.ran.size(), 1u);

    AGD.ATyp = ATypKSL48;
    // This mode takes a user code: it is stored rather than compared, then the window for this
    // controller family opens. S_Sch stays 0, so no link step is requested here.
    enter(0x18, QStringLiteral("abcdef"));
    EXPECT_EQ(hooks.ran.back(), Hook::OpenUeberwKSL48);
    EXPECT_EQ(storedCode(), linkCodeOf(QStringLiteral("abcdef")));
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(FormKeyTest, MissingLaterWindowsAreReportedNotPretended)
{
    // No hook is listed, so the windows these two modes lead to do not exist. Both runs must then
    // say so with message 14950.
    RecordedHooks none;
    ScriptedMessageBoxes boxes;
    boxes.expect(14950, 1).expect(14950, 1);
    enter(0x18, QStringLiteral("abcdef"));
    enter(0x48, QStringLiteral("abcdef"));
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    // The code is stored even so; only the later step is missing.
    EXPECT_EQ(storedCode(), linkCodeOf(QStringLiteral("abcdef")));
}

TEST_F(FormKeyTest, MasterSlaveDialogGoesOnAfterTheCodeIsStored)
{
    std::vector<QByteArray> codeWhenCalled;
    RecordedHooks cleanup;
    // The hook copies the stored code at the moment it is called. Reading Code after enter() would
    // not show whether storing came before the call. The lambda refers to local variables, so it
    // must not run after this test ends.
    FormHooks::install(Hook::MasterCodeEingegeben, [&] {
        codeWhenCalled.push_back(storedCode());
        return true;
    });
    enter(0x48, QStringLiteral("u1u2u3"));
    ASSERT_EQ(codeWhenCalled.size(), 1u);
    EXPECT_EQ(codeWhenCalled[0], linkCodeOf(QStringLiteral("u1u2u3")));
}

TEST_F(FormKeyTest, EntryLengthCaptionAndPrefillFollowTheMode)
{
    // The width follows the length at 8 pixels a character plus 2: 5 gives 42, 6 gives 50 and 7
    // gives 58. Mode 0x300 combines 0x100 and 0x200 and takes the longer entry of 7.
    const struct {
        uint32_t mode;
        int maxLength;
        int width;
        int caption;
    } rows[] = {
        {0x200, 5, 42, 5101}, {0x102, 7, 58, 5101}, {0x23, 6, 50, 5101}, {0x808, 6, 50, 5100}, {0x300, 7, 58, 5101},
    };
    for (const auto& row : rows) {
        open(row.mode);
        EXPECT_EQ(edit()->maxLength(), row.maxLength) << row.mode;
        EXPECT_EQ(edit()->width(), row.width) << row.mode;
        EXPECT_EQ(key.windowTitle(), LoadStr(row.caption)) << row.mode;
        // Nine keys are typed in every mode, more than the longest entry holds, so the cut at the
        // limit is tested as well.
        QTest::keyClicks(edit(), QStringLiteral("123456789"));
        EXPECT_EQ(edit()->text().size(), row.maxLength) << row.mode;
        key.ButtonAbbrechenClick();
    }

    Vorsetzen = 1;
    ProgramSettings::setBenutzercode(QStringLiteral("ab12cd"));
    for (uint32_t mode : {0x48u, 0x808u, 0x1008u}) {
        open(mode);
        EXPECT_EQ(edit()->text(), Benutzercode) << mode;
        // The whole prefilled code is selected, so the first key typed replaces it.
        EXPECT_EQ(edit()->selectionLength(), 6) << mode;
        key.ButtonAbbrechenClick();
    }
    // Mode 0x18 also stores a user code but is not prefilled, even with Vorsetzen at 1.
    open(0x18);
    EXPECT_TRUE(edit()->text().isEmpty());
    key.ButtonAbbrechenClick();
    // The remembered code is still set here; switching Vorsetzen off is enough to leave the entry
    // empty.
    Vorsetzen = 0;
    open(0x808);
    EXPECT_TRUE(edit()->text().isEmpty());
    key.ButtonAbbrechenClick();
}

// A right code that is typed but then cancelled must not count as accepted. Enter in the line
// edit, by contrast, does the same as pressing OK.
TEST_F(FormKeyTest, CancelEnterAndTheStateAfterwards)
{
    open(0x23);
    QTest::keyClicks(edit(), service());
    key.ButtonAbbrechenClick();
    EXPECT_EQ(key.modalResult(), 2);
    EXPECT_EQ(key.getSForm(), 0u);
    EXPECT_FALSE(key.GetErgebnis());
    // The typed code does not stay in the window.
    EXPECT_TRUE(edit()->text().isEmpty());

    // Enter in the entry is OK.
    open(0x23);
    QTest::keyClicks(edit(), service());
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_FALSE(key.isVisible());
    EXPECT_EQ(key.modalResult(), 1);
    EXPECT_TRUE(key.GetErgebnis());
    // The result survives the close until the next show or ResetOk.
    key.ResetOk();
    EXPECT_FALSE(key.GetErgebnis());
    open(0x21);
    EXPECT_FALSE(key.GetErgebnis());
    key.ButtonAbbrechenClick();
}

TEST_F(FormKeyTest, WithoutTheCodesFileTheDialogSaysSoAndRefusesEveryCode)
{
    const QString missing = kvtest::tempHome() + QStringLiteral("/none.ini");
    const QString folder = kvtest::tempHome() + QStringLiteral("/folder.ini");
    // A directory with the file's name covers a path that exists but cannot be read as a codes
    // file, next to one that does not exist.
    ASSERT_TRUE(QDir().mkpath(folder));
    RecordedHooks hooks({Hook::OpenUeberw, Hook::OpenUeberwKSL48, Hook::MasterCodeEingegeben});
    TFormConsole console;
    // The dialog's log lines reach this local console through the global pointer, so the test can
    // read them at the end.
    FormConsole = &console;
    console.show();
    const struct {
        const char* name;
        uint32_t mode;
        QString typed;
    } rows[] = {
        {"service code", 0x23, service()},
        {"unlock code", 0x102, unlock()},
        {"keyword code", 0x202, keyword()},
        {"user code for the monitoring switches", 0x18, master()},
        {"user code for the master dialog", 0x48, QStringLiteral("abcdef")},
    };
    for (const QString& file : {missing, folder}) {
        AccessCodes::setFileName(file);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            // Both globals are set again for each row, so a change caused by one code cannot hide
            // in the next. The value 2 would become 0 if the unlock code were accepted.
            std::memset(Code, 0, sizeof Code);
            AGD.EineZwMaske = 2;
            ScriptedMessageBoxes boxes;
            boxes.expectText(QStringLiteral("File ") + file + QStringLiteral(" not found or invalid."), 1);
            // OK was pressed, yet the result is 2, because without the codes nothing can be
            // checked. This holds for user codes as well, which are otherwise simply stored.
            EXPECT_EQ(enter(row.mode, row.typed), 2) << "refused as if cancelled";
            EXPECT_FALSE(key.GetErgebnis());
            ASSERT_EQ(boxes.shown().size(), 1u) << "no second box about a wrong code";
            EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
            EXPECT_EQ(boxes.shown()[0].flags, 0x10);
            EXPECT_EQ(AGD.EineZwMaske, 2);
            EXPECT_EQ(storedCode(), QByteArray(7, 0)) << "nothing handed to the link";
            EXPECT_EQ(S_Sch, 0);
        }
    }
    EXPECT_TRUE(hooks.ran.empty());
    // The pointer is cleared while the console still exists; its text can be read directly
    // afterwards.
    FormConsole = nullptr;
    EXPECT_TRUE(console.text().contains(QStringLiteral("Zugangscodes")));
    // The log may name the problem, but must not contain the codes that were typed.
    for (const QString& code : {service(), unlock(), keyword(), master()})
        EXPECT_FALSE(console.text().contains(code));
}

// Six marks appear for the six characters of the service code. In Qt the password character is a
// style hint, not a property of the line edit, so the displayed text is checked in addition to the
// echo mode.
TEST_F(FormKeyTest, TypedCodeIsMaskedWithHash)
{
    open(0x23);
    QTest::keyClicks(edit(), service());
    EXPECT_EQ(edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit()->displayText(), QStringLiteral("######"));
    EXPECT_EQ(key.size(), QSize(198, 90));
    kvtest::saveScreenshot(&key, QStringLiteral("TFormKey"));
    key.ButtonAbbrechenClick();
}

// When another window becomes active, the monitoring windows are asked to take the focus. The
// first hook answers false, and that must not keep the second from being asked.
TEST_F(FormKeyTest, LosingTheActivationHandsTheFocusToAVisibleMonitoringWindow)
{
    RecordedHooks hooks;
    int asked48 = 0;
    FormHooks::install(Hook::FocusUeberw, [] { return false; }); // exists, not visible
    FormHooks::install(Hook::FocusUeberwKSL48, [&] {
        ++asked48;
        return true;
    });
    open(0x21);
    QWidget other;
    kvtest::showActive(other);
    QCoreApplication::processEvents();
    // Activation changes can arrive more than once, depending on the platform, so the count has
    // only a lower bound.
    EXPECT_GE(asked48, 1);
    key.ButtonAbbrechenClick();
}
