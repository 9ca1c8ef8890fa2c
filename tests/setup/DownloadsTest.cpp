/*
 * Runs the download functions against small local web servers and checks what is returned, stored,
 * logged and sent. The fixture supplies one plain http server and one target path; tests that need
 * https or a second site start another server. Each test sets its replies and the state's options
 * first, then calls DownloadText, DownloadFile or InternetAvailable. The servers' lists of
 * requests show what went out, and an empty list proves that an address was refused before it was
 * contacted.
 */
#include "SetupFixture.h"
#include "WebServer.h"

#include "Downloads.h"
#include "SetupState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace setup;
using setuptest::WebServer;

namespace {

// Stands in for the wait window. It counts how often it was shown and its dots moved, and keeps
// apart whether it is visible now, so a test can see that it was hidden again at the end.
class RecordingWaitLabel : public IWaitLabel {
public:
    void showLabel() override { visible = true, ++shown; }
    void advanceDots() override { ++dots; }
    void hideLabel() override { visible = false; }
    bool labelVisible() const override { return visible; }
    bool visible = false;
    int shown = 0;
    int dots = 0;
};

class DownloadsTest : public setuptest::SetupFixture {
protected:
    DownloadsTest()
    {
        state.SetupExe = QStringLiteral("C:\\Temp\\KorvalindeSetup.exe");
        state.Platform.system.useSystemProxy = false;
        // The blanks in name and version matter for the user agents: the version "1.0 b" has to
        // appear there as "1.0b".
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("Korva linde"));
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppVersion"), QStringLiteral("1.0 b"));
    }
    QByteArray fileAt(const QString& windowsPath) const
    {
        QFile file(host(windowsPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    WebServer server;
    const QString target = QStringLiteral("C:\\Down\\Sub\\file.bin");
};

TEST_F(DownloadsTest, OnlyTwoHundredsCountAndRefusalsLeaveTheOldTarget)
{
    server.reply(QStringLiteral("/ok"), 200, "version 2\r\nmore");
    server.reply(QStringLiteral("/nocontent"), 204, "");
    // The address is relative, so following it leads back to /ok on the same server.
    server.route(QStringLiteral("/moved"), "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n");
    for (const int status : {401, 403, 404, 502})
        server.reply(QStringLiteral("/e%1").arg(status), status, "<html>error page</html>");

    struct Row {
        const char* path;
        bool accepted;
    };
    const Row rows[] = {{"/ok", true}, {"/moved", true}, {"/nocontent", true}, {"/e401", false},
                        {"/e403", false}, {"/e404", false}, {"/e502", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Written anew for each row, so that every refusal has an old file it could damage.
        writeFile(target, "old");
        const QString url = server.url(QString::fromLatin1(row.path));
        // 204 is a success without a body: the download is accepted, yet the text is empty just as
        // after a failure.
        const bool expectText = row.accepted && QByteArray(row.path) != "/nocontent";
        EXPECT_EQ(DownloadText(state, url).isEmpty(), !expectText);
        EXPECT_EQ(DownloadFile(state, url, target, false), row.accepted);
        if (row.accepted)
            EXPECT_NE(fileAt(target), "old");
        else
            EXPECT_EQ(fileAt(target), "old");
    }
    EXPECT_EQ(DownloadText(state, server.url(QStringLiteral("/moved"))).toStdString(), "version 2\r\nmore");

    // Narrows success to status 200 alone: the 204 accepted above is now refused, while /ok still
    // passes.
    setSetupParameters(QStringLiteral("-inet200"));
    EXPECT_FALSE(DownloadFile(state, server.url(QStringLiteral("/nocontent")), target, false));
    EXPECT_TRUE(DownloadFile(state, server.url(QStringLiteral("/ok")), target, false));
    EXPECT_EQ(fileAt(target), "version 2\r\nmore");
}

TEST_F(DownloadsTest, ABodyCutOffLeavesNoFile)
{
    // The header promises 100000 bytes and only 500 follow, so the status alone looks like a
    // success and the missing length has to be noticed.
    server.route(QStringLiteral("/cut"), "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(500, 'x'));
    EXPECT_FALSE(DownloadFile(state, server.url(QStringLiteral("/cut")), target, false));
    EXPECT_FALSE(QFile::exists(host(target)));
    // Data that came before the break must not stay behind under the temporary name either.
    EXPECT_FALSE(QFile::exists(host(target) + QStringLiteral(".part")));
    EXPECT_TRUE(DownloadText(state, server.url(QStringLiteral("/cut"))).isEmpty());
}

TEST_F(DownloadsTest, LargeBodyIsWholeAndMovesTheDots)
{
    QByteArray body(600 * 1024, '\0');
    // As 7 is odd, each run of 256 bytes holds every byte value once, zero and line ends included,
    // so a body treated as text would not compare equal.
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    server.reply(QStringLiteral("/big"), 200, body);
    RecordingWaitLabel label;
    // The state only points to the label, which therefore has to live until the download returns.
    state.WaitLabel = &label;
    ASSERT_TRUE(DownloadFile(state, server.url(QStringLiteral("/big")), target, true));
    EXPECT_EQ(fileAt(target), body);
    EXPECT_EQ(label.shown, 1);
    // The number belongs to the body's 614400 bytes; a body of another size may need another count
    // here.
    EXPECT_EQ(label.dots, 3);
    EXPECT_FALSE(label.visible);
}

TEST_F(DownloadsTest, UserAgentsExactly)
{
    server.reply(QStringLiteral("/a"), 200, "x");
    struct Row {
        const char* parameters;
        const char* fileAgent;
    };
    // Without an option the agent is the setup program's file name. With both options "-useragent"
    // wins. It is not part of "-winuseragent", so the third row does not switch it on by accident.
    const Row rows[] = {
        {"", "KorvalindeSetup.exe"},
        {"-useragent", "Mozilla/5.0 (compatible; KorvalindeSetup/1.0b)"},
        {"-winuseragent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) KorvalindeSetup/1.0b"},
        {"-useragent -winuseragent", "Mozilla/5.0 (compatible; KorvalindeSetup/1.0b)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parameters);
        setSetupParameters(QString::fromLatin1(row.parameters));
        // The server keeps the requests of all rows, so each row looks only at the two it adds:
        // first the file, then the text.
        const qsizetype before = server.requests().size();
        ASSERT_TRUE(DownloadFile(state, server.url(QStringLiteral("/a")), target, false));
        DownloadText(state, server.url(QStringLiteral("/a")));
        ASSERT_EQ(server.requests().size(), before + 2);
        EXPECT_EQ(server.requests()[before].userAgent.toStdString(), row.fileAgent);
        // The options change the agent for files only; a text is asked for under the plain file
        // name in every row.
        EXPECT_EQ(server.requests()[before + 1].userAgent.toStdString(), "KorvalindeSetup.exe");
        EXPECT_TRUE(server.requests()[before].raw.contains("no-cache"));
    }
}

TEST_F(DownloadsTest, FtpAndInsecureProgramsAreRefusedAndLogged)
{
    // The server could deliver the program, so the refusal below is not for want of an answer; the
    // empty request list shows that it was not even asked.
    server.reply(QStringLiteral("/setup.exe"), 200, "MZ");
    EXPECT_FALSE(DownloadFile(state, QStringLiteral("ftp://127.0.0.1/file.zip"), target, false));
    EXPECT_TRUE(DownloadText(state, QStringLiteral("FTP://127.0.0.1/v.txt")).isEmpty());
    // The last argument says that the file will be run or unpacked, which is what makes https a
    // condition.
    EXPECT_FALSE(DownloadFile(state, server.url(QStringLiteral("/setup.exe")), target, false, DownloadUse::RunOrExtract));
    EXPECT_FALSE(QFile::exists(host(target)));
    EXPECT_TRUE(server.requests().isEmpty());
    // filter() heeds case, so the log has to write FTP in capitals, even for the address given in
    // small letters.
    EXPECT_EQ(state.LogList.filter(QStringLiteral("FTP")).size(), 2);
    EXPECT_EQ(state.LogList.filter(QStringLiteral("https")).size(), 1);
}

TEST_F(DownloadsTest, HttpsWithTheTestCa)
{
    WebServer secure(true);
    secure.reply(QStringLiteral("/tool.exe"), 200, "MZ-program");
    // Without the test CA the certificate is not trusted, and nothing is stored.
    EXPECT_FALSE(DownloadFile(state, secure.url(QStringLiteral("/tool.exe")), target, false, DownloadUse::RunOrExtract));
    EXPECT_FALSE(QFile::exists(host(target)));

    // Set after a failed attempt on purpose: the list is taken up by the next download and not
    // fixed by the first.
    state.Platform.system.extraCaCertificates = WebServer::testCa();
    // An empty list would let the next download fail for a reason that has nothing to do with the
    // code under test.
    ASSERT_FALSE(state.Platform.system.extraCaCertificates.isEmpty());
    EXPECT_TRUE(DownloadFile(state, secure.url(QStringLiteral("/tool.exe")), target, false, DownloadUse::RunOrExtract));
    EXPECT_EQ(fileAt(target), "MZ-program");
    EXPECT_EQ(DownloadText(state, secure.url(QStringLiteral("/tool.exe"))).toStdString(), "MZ-program");

    // A secure address that sends a program on to plain http is not followed.
    secure.route(QStringLiteral("/down"), "HTTP/1.1 302 Found\r\nLocation: " + server.url(QStringLiteral("/x")).toLatin1()
                                              + "\r\nContent-Length: 0\r\n\r\n");
    server.reply(QStringLiteral("/x"), 200, "plain");
    // No use is given here, so the rule for programs does not apply and the refusal is due to the
    // step from https down to http.
    EXPECT_FALSE(DownloadFile(state, secure.url(QStringLiteral("/down")), target, false));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadsTest, InternetCheckUsesTheConfiguredSites)
{
    server.reply(QStringLiteral("/"), 200, "hi");
    WebServer website;
    website.reply(QStringLiteral("/home"), 200, "hi");
    // Nothing is expected to listen on port 1, so the connection is refused at once and the test
    // need not wait.
    const QString dead = QStringLiteral("http://127.0.0.1:1/");
    state.Platform.system.internetCheckFirst = server.url(QStringLiteral("/"));
    state.Platform.system.internetCheckSecond = dead;
    EXPECT_TRUE(InternetAvailable(state));

    // With both addresses dead the answer is no. The next step revives only the second, which
    // shows that it is tried after the first fails.
    state.Platform.system.internetCheckFirst = dead;
    EXPECT_FALSE(InternetAvailable(state));
    state.Platform.system.internetCheckSecond = server.url(QStringLiteral("/"));
    EXPECT_TRUE(InternetAvailable(state));
    // The second address still works, yet the answer is no: for this language the two configured
    // sites do not count, and the package's own web site is asked instead.
    state.Language = QStringLiteral("Chinese");
    EXPECT_FALSE(InternetAvailable(state));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("WebSite"), website.url(QStringLiteral("/home")));
    EXPECT_TRUE(InternetAvailable(state));
    // A single request shows that the web site was left alone in the earlier checks.
    EXPECT_EQ(website.requests().size(), 1);
}

TEST(DownloadNames, AddressPartsAndFileNames)
{
    struct Row {
        const char* url;
        const char* host;
        const char* path;
    };
    const Row rows[] = {
        {"http://www.example.org/a/b.txt", "www.example.org", "/a/b.txt"},
        {"https://dl.example.org:8443/x?id=3", "dl.example.org:8443", "/x?id=3"},
        {"WWW.example.org/v.txt", "www.example.org", "/v.txt"},
        {"http://files.example.org/mirror/www.example.org/v.txt", "files.example.org", "/mirror/www.example.org/v.txt"},
        {"//host.example.org", "host.example.org", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(SplitUrl(QString::fromLatin1(row.url), true).toStdString(), row.host);
        EXPECT_EQ(SplitUrl(QString::fromLatin1(row.url), false).toStdString(), row.path);
    }
    // The name ends at "?" or "&". An address ending in "/" has no name, so a fixed one is used.
    EXPECT_EQ(FileNameFromUrl(QStringLiteral("https://example.org/dl/setup.exe?id=3")), QStringLiteral("setup.exe"));
    EXPECT_EQ(FileNameFromUrl(QStringLiteral("https://example.org/get&x=1")), QStringLiteral("get"));
    EXPECT_EQ(FileNameFromUrl(QStringLiteral("https://example.org/dl/")), QStringLiteral("QXExTmpFile.zip"));
    EXPECT_FALSE(IsValidFileName(QStringLiteral("  ")));
    EXPECT_FALSE(IsValidFileName(QStringLiteral("a:b")));
    EXPECT_TRUE(IsValidFileName(QStringLiteral("a b.txt")));
}

// A server that accepts the connection and never answers: every transfer (text, file, the
// internet check) gives up after the time-out and takes its failure path, and no file is
// left. Should the time-out not work, a guard drops the connections after half a minute, so
// the test fails instead of hanging.
TEST_F(DownloadsTest, AServerThatNeverAnswersEndsEachTransferAfterTheTimeOut)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/file.bin").arg(silent.serverPort());
    QTimer guard;
    guard.setInterval(30000);
    // The timer belongs to this thread, so it fires only while a transfer is handling events.
    // Closing the server after dropping the connections makes later attempts fail too.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            socket->abort();
        silent.close();
    });
    guard.start();
    state.Platform.system.transferTimeoutMs = 300;
    // Both sites are the silent one, so the internet check has to sit out the time-out for each
    // before it may say no.
    state.Platform.system.internetCheckFirst = url;
    state.Platform.system.internetCheckSecond = url;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(DownloadText(state, url).isEmpty());
    EXPECT_FALSE(DownloadFile(state, url, target, false));
    EXPECT_FALSE(InternetAvailable(state));
    // Four waits of 300 ms come to 1.2 seconds. The limit leaves room for a slow machine, yet lies
    // below the guard's 30 seconds.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(guard.isActive()) << "the guard had to end the transfers";
    EXPECT_EQ(fileAt(target), "<missing>");
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Download: no answer within 300 ms: ") + url)) << state.LogList.join(u'\n').toStdString();
}

} // namespace
