// The radio clock's network dialog on a real pseudo-terminal, with the controller peer on
// the other end of the controller line.

#include "../link/LinkFixture.h"

#include "support/Bytes.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "coordination/FunkuhrIP.h"
#include "dialogs/FunkuhrStatus.h"
#include "dialogs/SmallDialog.h"
#include "link/LinkState.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using kvtest::ScriptedMessageBoxes;

namespace {

// The output window's last status values, as a test sets them.
class Status : public IFunkuhrStatus {
public:
    uint8_t GetIP1() override { return ip[0]; }
    uint8_t GetIP2() override { return ip[1]; }
    uint8_t GetIP3() override { return ip[2]; }
    uint8_t GetIP4() override { return ip[3]; }
    bool GetDHCP() override { return dhcp; }
    uint8_t ip[4] = {10, 2, 0, 7};
    bool dhcp = false;
};

// Owns the status values and the dialog for each test. TearDown closes the dialog first and only
// then lets the base fixture take the link down.
class FunkuhrIPTest : public kvtest::LinkTest {
public:
    void TearDown() override
    {
        // Schliessen hides the dialog without a question, even with a field in error, so a test
        // that stopped halfway leaves no dialog open.
        form.Schliessen();
        LinkTest::TearDown();
    }
    QPlainTextEdit* feld(int i)
    {
        // The first field has no digit in its name: 0 gives "Memo", 5 gives "Memo5". Fields 0 to 3
        // hold the address, 4 to 7 the mask.
        auto* m = form.findChild<QPlainTextEdit*>(i == 0 ? QStringLiteral("Memo") : QStringLiteral("Memo%1").arg(i));
        EXPECT_NE(m, nullptr) << i;
        return m;
    }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QCheckBox* dhcp() { return form.findChild<QCheckBox*>(QStringLiteral("CheckBoxDHCP")); }
    QStringList felder()
    {
        QStringList t;
        for (int i = 0; i < 8; ++i)
            t << MemoText(feld(i));
        return t;
    }
    // The raw bytes on the line, and the telegram they carry with every doubled 0x02 undone.
    static QByteArray einfach(const QByteArray& wire)
    {
        // The first two bytes are copied as they are. From index 2 on, a pair of 0x02 becomes one:
        // 02 10 10 02 02 72 turns into 02 10 10 02 72. A single 0x02 passes unchanged, so this
        // function alone does not prove that the doubling took place.
        QByteArray t;
        for (int i = 0; i < wire.size(); ++i) {
            t.append(wire[i]);
            if (i >= 2 && uint8_t(wire[i]) == 0x02 && i + 1 < wire.size() && uint8_t(wire[i + 1]) == 0x02)
                ++i;
        }
        return t;
    }

    // Declared before the dialog and so destroyed after it: the values outlive the dialog they are
    // handed to.
    Status status;
    TFormFunkuhrIP form;
};

} // namespace

TEST_F(FunkuhrIPTest, ShowingTakesTheReportedAddressAndAFixedMask)
{
    status.dhcp = true;
    form.Zeigen(status);
    ASSERT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // The first four texts come from the status values. IFunkuhrStatus is given no mask here, so
    // the last four must come from the dialog itself.
    EXPECT_EQ(felder(), QStringList({"10", "2", "0", "7", "255", "255", "255", "0"}));
    EXPECT_TRUE(dhcp()->isChecked());
    kvtest::saveScreenshot(&form, QStringLiteral("FormFunkuhrIP"));
}

TEST_F(FunkuhrIPTest, JaSendsRecord114Command2AsThePeerReceivesIt)
{
    form.Zeigen(status);
    // Octets of 2 on purpose: every 0x02 after the first two bytes goes twice on the line,
    // the station byte 2 among them.
    const char* werte[8] = {"0", "0", "0", "0", "255", "2", "2", "0"};
    for (int i = 0; i < 8; ++i)
        SetMemoText(feld(i), QString::fromLatin1(werte[i]));
    dhcp()->setChecked(true);
    {
        // The answer has to be scripted before the click, because the question comes up while the
        // click is being handled. 6 is "Ja", 7 is "Nein".
        ScriptedMessageBoxes boxes;
        boxes.expect(4000, 6);
        button("ButtonOk")->click();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(S_Sch, 0) << "outside the link's send steps";

    // 02 10 LEN station, 114, 2, nine data bytes, two check bytes; four 0x02 are doubled.
    const QByteArray wire = pty.received(4 + 11 + 2 + 4);
    // The telegram has 17 bytes. Station, command and the two mask octets of 2 are doubled, which
    // makes 21 on the line. Other field values can change that count, also through the check
    // bytes.
    const QByteArray telegram = einfach(wire);
    ASSERT_EQ(telegram.size(), 17) << wire.toHex(' ').constData();
    // Doubling the reduced telegram again must give the same bytes, which catches a 0x02 that went
    // out only once.
    EXPECT_EQ(wire, kvtest::ControllerPeer::wire(telegram));
    EXPECT_EQ(wire.mid(0, 5).toHex(' '), kvtest::hex("02 10 10 02 02").toHex(' '));
    // Covers the two check bytes, which the comparison below leaves out: it takes 12 bytes from
    // index 3.
    EXPECT_TRUE(peer->checked(telegram));
    // Station, record 114, command 2, address, mask, DHCP on.
    EXPECT_EQ(telegram.mid(3, 12).toHex(' '), kvtest::hex("02 72 02 00 00 00 00 ff 02 02 00 01").toHex(' '));
    EXPECT_TRUE(peer->silent());
}

TEST_F(FunkuhrIPTest, NeinAndAbbrechenAndSchliessenSendNothing)
{
    const struct {
        const char* name;
        std::function<void(FunkuhrIPTest&)> weg;
    } rows[] = {
        {"Nein to the question",
         [](FunkuhrIPTest& t) {
             ScriptedMessageBoxes boxes;
             boxes.expect(4000, 7);
             t.button("ButtonOk")->click();
         }},
        {"Abbrechen", [](FunkuhrIPTest& t) { t.button("ButtonAbbruch")->click(); }},
        {"the output window hides, with a field in error",
         [](FunkuhrIPTest& t) {
             // An empty field blocks the buttons and the close box, but it must not stop
             // Schliessen.
             SetMemoText(t.feld(2), QString());
             t.form.Schliessen();
         }},
        {"the close box, Nein",
         [](FunkuhrIPTest& t) {
             ScriptedMessageBoxes boxes;
             // The close box asks its own question, 14404 instead of 4000.
             boxes.expect(14404, 7);
             t.form.close();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Showing again refills the fields, so the field emptied by one row is valid again in the
        // next.
        form.Zeigen(status);
        // Differs from the reported 10, so every row leaves with an unsent change.
        SetMemoText(feld(0), QStringLiteral("192"));
        row.weg(*this);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(pty.received(1, 100).isEmpty());
    }
}

TEST_F(FunkuhrIPTest, AnInvalidFieldDisablesAllThreeButtonsAndTheCloseBox)
{
    // One value above 255, one empty and one that is not a number.
    for (const char* falsch : {"256", "", "1x"}) {
        SCOPED_TRACE(falsch);
        form.Zeigen(status);
        SetMemoText(feld(5), QString::fromLatin1(falsch));
        for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonStandard"})
            EXPECT_FALSE(button(b)->isEnabled()) << b;
        // No message box is scripted: the close is refused without a question.
        form.close();
        EXPECT_TRUE(form.isVisible());
        SetMemoText(feld(5), QStringLiteral("255"));
        EXPECT_TRUE(button("ButtonOk")->isEnabled());
        form.Schliessen();
    }
}

TEST_F(FunkuhrIPTest, StandardFillsAPrivateAddressAndSendsNothing)
{
    status.dhcp = true;
    form.Zeigen(status);
    // Mask and DHCP start away from the standard values, so the checks below show that both are
    // really reset.
    SetMemoText(feld(7), QStringLiteral("128"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(4001, 6);
        button("ButtonStandard")->click();
    }
    // The address is compared with the dialog's own constant, the mask with fixed numbers; a
    // changed standard mask has to be changed here too.
    const auto& a = TFormFunkuhrIP::kStandardAdresse;
    EXPECT_EQ(felder(), QStringList({QString::number(a[0]), QString::number(a[1]), QString::number(a[2]),
                                     QString::number(a[3]), "255", "255", "255", "0"}));
    EXPECT_FALSE(dhcp()->isChecked());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(pty.received(1, 100).isEmpty());
}

TEST_F(FunkuhrIPTest, WithoutTheOutputWindowsValuesTheDialogDoesNotStayOpen)
{
    form.show();
    // Runs what is still queued after show(), so the check sees the state in which the dialog
    // settles.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}
