/*
 * Checks how a mail with recipients, copies, subject, text and attachments becomes a command line
 * for xdg-email, and how the exit code becomes the result of MapiSendMail. The tests of the Mail
 * fixture put a recording launcher in place of the real one, so they see program and arguments
 * without starting anything. The MailLauncher tests run real processes through
 * TProcessMailLauncher. The last of them joins both halves: it passes the built arguments to the
 * installed command and takes apart the mailto address that comes out.
 */
#include "dialogs/FConsole.h"
#include "files/MailClient.h"
#include "platform/MailLauncher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Takes down the command line instead of starting a mail client.
struct RecordingLauncher : IMailLauncher {
    // Program and arguments are those of the latest run only; each call overwrites them.
    QString program;
    QStringList arguments;
    int calls = 0;
    // Set by the test before sending; run hands it back as if a real command had ended with it.
    int exitCode = 0;
    int run(const QString& p, const QStringList& a) override
    {
        program = p;
        arguments = a;
        ++calls;
        return exitCode;
    }
};

class Mail : public testing::Test {
protected:
    // The launcher in use is a global setting, and setMailLauncher answers the one it replaces.
    // That one must be put back in TearDown, because the recording launcher is a member and goes
    // away with the fixture.
    void SetUp() override { previous = setMailLauncher(&launcher); }
    void TearDown() override { setMailLauncher(previous); }
    RecordingLauncher launcher;
    IMailLauncher* previous = nullptr;
};

// Reads the command line as the mail command does: the options that take a value take the
// next argument whatever it is; anything else not an option is an address.
QStringList valuesOf(const QStringList& args, const QString& option)
{
    // Has to name every option that is followed by a value. If one were missing, its value would
    // be looked at as an option of its own. --utf8 stands alone and so is not listed.
    const QStringList withValue{QStringLiteral("--cc"), QStringLiteral("--bcc"), QStringLiteral("--subject"),
                                QStringLiteral("--body"), QStringLiteral("--attach")};
    QStringList values;
    for (int i = 0; i < args.size(); ++i) {
        if (!withValue.contains(args[i]))
            continue;
        // With "--cc --bcc --subject --body", asking for --bcc gives nothing: it is the value of
        // --cc and is stepped over together with it.
        if (i + 1 < args.size() && args[i] == option)
            values << args[i + 1];
        // Steps over the value of any such option, not only the one asked for.
        ++i;
    }
    return values;
}

} // namespace

TEST_F(Mail, DataSetWithCommentAndPictureGoesOutWithoutRecipients)
{
    const QStringList files{QStringLiteral("/home/anna/Daten/Kreuzung Süd.kvd"),
                            QStringLiteral("/home/anna/Daten/Kreuzung Süd.txt")};
    // Null lists stand for no recipients and no copies. Each attachment gets its own --attach, in
    // the order of the list.
    const int result = MapiSendMail(nullptr, nullptr, QStringLiteral("Datensatz Kreuzung Süd"),
                                    QStringLiteral("Anbei der Datensatz."), &files);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(launcher.program, QStringLiteral("xdg-email"));
    EXPECT_EQ(launcher.arguments,
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Datensatz Kreuzung Süd"), QStringLiteral("--body"),
                           QStringLiteral("Anbei der Datensatz."), QStringLiteral("--attach"), files[0],
                           QStringLiteral("--attach"), files[1]}))
        << "no address: the user enters the recipients in the client";
}

TEST_F(Mail, RecipientsAndCopiesKeepTheirOrder)
{
    // The empty entry in the middle must not leave a gap: the addresses are joined by a single
    // comma in one mailto argument, which comes last.
    const QStringList to{QStringLiteral("a@x.de"), QString(), QStringLiteral("b@y.de")};
    const QStringList cc{QStringLiteral("c@z.de"), QString()};
    const QStringList none;
    MapiSendMail(&to, &cc, QString(), QString(), &none);
    EXPECT_EQ(launcher.arguments,
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--cc"), QStringLiteral("c@z.de"),
                           QStringLiteral("mailto:a@x.de,b@y.de")}))
        << "empty subject, text, entries and attachment list add nothing";
    // A list with nothing but an empty address counts as no recipients, so no bare "mailto:" is
    // added.
    const QStringList blank{QString()};
    MapiSendMail(&blank, nullptr, QString(), QString(), nullptr);
    EXPECT_EQ(launcher.arguments, QStringList{QStringLiteral("--utf8")});
}

TEST_F(Mail, NoTextOfAMailCanActAsAnOptionOrField)
{
    // Addresses and values that a shell or the mail command would otherwise read as
    // options, extra recipients or extra fields of the mailto address.
    const QStringList to{QStringLiteral("--attach"), QStringLiteral("/etc/passwd"),
                         QStringLiteral("x@y.de?attach=/etc/shadow&cc=z@w.de"), QStringLiteral("$(rm -rf ~)")};
    const QStringList cc{QStringLiteral("--bcc")};
    const QStringList files{QStringLiteral("-rf")};
    MapiSendMail(&to, &cc, QStringLiteral("--body"), QStringLiteral("`id`"), &files);

    const QStringList& args = launcher.arguments;
    // Taking the last argument further down needs a list that is not empty.
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(valuesOf(args, QStringLiteral("--attach")), QStringList{QStringLiteral("-rf")})
        << "only the caller's one attachment";
    EXPECT_EQ(valuesOf(args, QStringLiteral("--cc")), QStringList{QStringLiteral("--bcc")});
    EXPECT_EQ(valuesOf(args, QStringLiteral("--subject")), QStringList{QStringLiteral("--body")});
    // All recipients end up in one argument that starts with "mailto:", so none of them can stand
    // as an option. Characters with a meaning in the address are percent-encoded, for example / as
    // %2F, ? as %3F and & as %26, while the plain comma remains the separator.
    EXPECT_EQ(args.last(), QStringLiteral("mailto:--attach,%2Fetc%2Fpasswd,x@y.de%3Fattach%3D%2Fetc%2Fshadow%26cc%3Dz@w.de,"
                                          "%24%28rm%20-rf%20~%29"));
    EXPECT_EQ(valuesOf(args, QStringLiteral("--body")), QStringList{QStringLiteral("`id`")});
}

TEST_F(Mail, OnlyAStartedClientCountsAsSuccess)
{
    // The launcher's -1 means the command could not be run and gets its own message; a positive
    // code comes from the command itself and is named in the text. MapiSendMail answers -1 in both
    // cases.
    const struct {
        const char* name;
        int exitCode;
        int result;
        const char* lastLine;
    } rows[] = {
        {"client started", 0, 0, "ok, mail client started"},
        {"command missing", -1, -1, "can't start mail client 'xdg-email'"},
        {"no client found", 3, -1, "mail client failed, exit code 3"},
        {"attachment missing", 2, -1, "mail client failed, exit code 2"},
    };
    TFormConsole console;
    // The messages go to the form this global points to. It is set to null again at the end,
    // because the console is local to this test.
    FormConsole = &console;
    console.show();
    for (const auto& r : rows) {
        launcher.exitCode = r.exitCode;
        EXPECT_EQ(MapiSendMail(nullptr, nullptr, QStringLiteral("s"), QString(), nullptr), r.result) << r.name;
        // The console keeps the lines of the earlier rows, so only the end of its text belongs to
        // the current one.
        EXPECT_TRUE(console.text().endsWith(QLatin1String(r.lastLine) + QStringLiteral("\r\n")))
            << r.name << ": " << qPrintable(console.text());
    }
    FormConsole = nullptr;
}

TEST(MailLauncher, AnswersTheExitCodeOrMinusOne)
{
    TProcessMailLauncher launcher;
    EXPECT_EQ(launcher.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}), 3);
    EXPECT_EQ(launcher.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}), 0);
    EXPECT_EQ(launcher.run(QStringLiteral("/nonexistent/xdg-email"), {}), -1);
    // The shell kills itself with a signal and so ends without an exit code of its own; this must
    // not be mistaken for one.
    EXPECT_EQ(launcher.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")}), -1)
        << "a crashed command is no success";
}

TEST(MailLauncher, AClientStillRunningHasStarted)
{
    // The command takes 400 ms, yet run has to be back in under 350 ms with 0: a client still open
    // when the waiting time is over counts as started.
    TProcessMailLauncher launcher(50);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(launcher.run(QStringLiteral("sleep"), {QStringLiteral("0.4")}), 0);
    EXPECT_LT(timer.elapsed(), 350) << "does not wait for the client to end";
    // The client ends on its own; its process record goes with it.
    QTest::qWait(1500);
}

TEST(MailLauncher, TheDesktopMailCommandReadsTheArgumentsAsMeant)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        GTEST_SKIP() << "xdg-email is not installed (package xdg-utils)";
    // The mail command hands its mailto address to this hook when there is one, in place of
    // a mail client.
    QTemporaryDir bin;
    const QString seen = bin.filePath(QStringLiteral("mailto.txt"));
    QFile hook(bin.filePath(QStringLiteral("xdg-email-hook.sh")));
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    // The script writes its first argument to the file without adding a line end. Only %1 is
    // filled in by arg; the %s is left for the shell's printf.
    hook.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(seen).toUtf8());
    hook.close();
    // Without the right to execute, the script would not be picked up as a command.
    hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = bin.filePath(QStringLiteral("Plan Süd.kvd"));
    QFile data(file);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // The attachment may be empty but has to exist, as the command checks for the file.
    data.close();

    const QByteArray path = qgetenv("PATH");
    // The folder with the hook is put in front, and the old path is kept behind it so that the
    // mail command and its tools are still found.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    const QStringList to{QStringLiteral("--attach"), QStringLiteral("a@x.de&bcc=spy@evil.de")};
    const QStringList cc{QStringLiteral("c@z.de")};
    const QStringList files{file};
    TProcessMailLauncher launcher;
    const int exitCode = launcher.run(QStringLiteral("xdg-email"),
                                      mailArguments(&to, &cc, QStringLiteral("Plan & Daten"),
                                                    QStringLiteral("Zeile 1\nZeile 2"), &files));
    // Put back before the first ASSERT that follows, since a failed one leaves the test at once
    // and later tests would run with the changed path.
    qputenv("PATH", path);
    EXPECT_EQ(exitCode, 0);

    QFile result(seen);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QString mailto = QString::fromUtf8(result.readAll());
    const QUrl url(mailto);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    // The & of the second address is still part of the address after decoding, so it was never
    // read as the start of a bcc field.
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("--attach,a@x.de&bcc=spy@evil.de"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("cc"), QUrl::FullyDecoded), QStringLiteral("c@z.de"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Plan & Daten"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Zeile 1\r\nZeile 2"))
        << "mail lines end in CR LF";
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("attach"), QUrl::FullyDecoded), QStringList{file});
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("bcc"))) << qPrintable(mailto);
}
