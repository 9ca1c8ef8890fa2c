/*
 * Fetches texts and files over HTTP with Qt's network classes and takes host, path and file names
 * out of addresses. A request runs through a short-lived WebSession: get() checks the address and
 * starts the transfer, wait() spins a local event loop until it ends, and the caller then judges
 * status, error and body length. File bodies are written to disk as they arrive, while texts are
 * read in one piece at the end. Because waiting processes events, other handlers can run and
 * change the shared state before these calls return.
 */
#include "Downloads.h"

#include "CommandLine.h"
#include "Expander.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupState.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace setup {

namespace {

// 204800 bytes between two steps of the progress dots.
constexpr qint64 kDotsEvery = 50 * 4096;

// An address as the package writes it: a scheme is optional and means http when absent.
QUrl webAddress(const QString& text)
{
    // An address starting with // gets the scheme alone, a bare host/a gets scheme and slashes.
    // One that already contains :// is left as written, so ftp reaches its own check in get().
    QString address = text.trimmed();
    if (address.startsWith(QLatin1String("//")))
        address.prepend(QLatin1String("http:"));
    else if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("http://"));
    return QUrl(address, QUrl::TolerantMode);
}

QString programName(const SetupState& state)
{
    return ExtractFileName(state.SetupExe);
}

// Refused unless 2xx: an error page is no download, whatever its number; "-inet200" narrows
// it to 200 alone.
bool statusAccepted(const SetupState& state, int status)
{
    if (HasSetupOption(state, "-inet200"))
        return status == 200;
    return status >= 200 && status < 300;
}

// A reply from get() is a child of m_manager and also owned by the returned pointer, so it must be
// destroyed before the session. Callers declare the session first and the reply after it, which
// gives that order; the reverse would delete the reply twice.
class WebSession {
public:
    explicit WebSession(SetupState& state) : m_state(state)
    {
        // Redirects may go from http to https but not from https back to http.
        m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // setProxy affects this manager alone, whereas setUseSystemConfiguration switches the
        // whole process.
        if (!state.Platform.system.useSystemProxy)
            m_manager.setProxy(QNetworkProxy::NoProxy);
        else
            QNetworkProxyFactory::setUseSystemConfiguration(true);
    }

    // Null for an address this system cannot fetch; the reason is logged.
    std::unique_ptr<QNetworkReply> get(const QString& text, const QString& userAgent)
    {
        const QUrl url = webAddress(text);
        const QString scheme = url.scheme().toLower();
        // Tested ahead of the general check so that the log names FTP as the reason.
        if (scheme == QLatin1String("ftp")) {
            AppendLog(m_state, QStringLiteral("Error=Download: FTP is not supported: ") + text);
            return nullptr;
        }
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            AppendLog(m_state, QStringLiteral("Error=Download: invalid address: ") + text);
            return nullptr;
        }
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", userAgent.toUtf8());
        // The two headers ask proxies on the way for a fresh copy; the attributes keep Qt's own
        // cache from answering or storing.
        request.setRawHeader("Pragma", "no-cache");
        request.setRawHeader("Cache-Control", "no-cache");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // A server that accepts and then says nothing must not hold the setup for ever.
        request.setTransferTimeout(m_state.Platform.system.transferTimeoutMs);
        // Added to the default set, so servers verified through the standard authorities keep
        // working.
        if (!m_state.Platform.system.extraCaCertificates.isEmpty()) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(m_state.Platform.system.extraCaCertificates);
            request.setSslConfiguration(tls);
        }
        return std::unique_ptr<QNetworkReply>(m_manager.get(request));
    }

    // Keeps the window's events flowing while the reply runs; it ends at the latest when the
    // transfer stalls for the time-out.
    void wait(QNetworkReply& reply)
    {
        // A reply that has already ended does not emit finished again, and the loop would then run
        // for ever.
        if (!reply.isFinished()) {
            QEventLoop loop;
            QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // Qt can report a transfer time-out as a cancelled operation, the same error abort()
        // gives. The missing status tells them apart: DownloadFile aborts from readyRead, when the
        // status has already arrived.
        const bool silent = !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (silent && (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError))
            AppendLog(m_state, QStringLiteral("Error=Download: no answer within ") + QString::number(m_state.Platform.system.transferTimeoutMs)
                                   + QStringLiteral(" ms: ") + reply.url().toString());
    }

private:
    SetupState& m_state;
    QNetworkAccessManager m_manager;
};

// Gives 0 when no answer arrived, which statusAccepted refuses.
int statusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A body shorter than its announced length is a transfer that broke off.
bool completeBody(const QNetworkReply& reply, qint64 received)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    // Without an announced length, as in a chunked answer, the absence of an error has to do. With
    // 1000 bytes announced and 900 received the body is refused.
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return !length.isValid() || length.toLongLong() == received;
}

} // namespace

QString DownloadUserAgent(const SetupState& state)
{
    // -simplewininet overrides both agent options, and -useragent wins over -winuseragent.
    const bool ua = HasSetupOption(state, "-useragent");
    const bool winUa = HasSetupOption(state, "-winuseragent");
    if (HasSetupOption(state, "-simplewininet") || (!ua && !winUa))
        return programName(state);
    QString x = ExpandText(state, state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("AppName")))
        + QStringLiteral("Setup/")
        + ExpandText(state, state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("AppVersion")));
    // Without spaces the name stays one token: AppName "My App" and AppVersion "2.1" give
    // MyAppSetup/2.1.
    x.remove(u' ');
    if (ua)
        return QStringLiteral("Mozilla/5.0 (compatible; ") + x + u')';
    return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) ") + x;
}

QString DownloadText(SetupState& state, const QString& url)
{
    WebSession session(state);
    const auto reply = session.get(url, programName(state));
    if (!reply)
        return {};
    session.wait(*reply);
    if (reply->error() != QNetworkReply::NoError || !statusAccepted(state, statusOf(*reply)))
        return {};
    const QByteArray body = reply->readAll();
    if (!completeBody(*reply, body.size()))
        return {};
    // Decoded as Windows-1252 whatever charset the answer names. An empty body gives the same
    // result as a failure.
    return fromCp1252(body);
}

bool DownloadFile(SetupState& state, const QString& url, const QString& target, bool progress,
                  DownloadUse use)
{
    const QString address = url.trimmed();
    const QString windowsTarget = target.trimmed();
    const bool simple = HasSetupOption(state, "-simplewininet");
    // Decided once, so that showing and hiding follow the same rule. It also covers the null test
    // of WaitLabel for the later uses of that pointer, which sit behind label.
    const bool label = progress && state.WaitLabel && !state.SilentMode
        && !HasSetupOption(state, "-noshowdownload") && !state.InstallRunning;
    // Checks the address as written before a request goes out; accept() checks the one reached
    // after redirects.
    if (use == DownloadUse::RunOrExtract && webAddress(address).scheme().toLower() != QLatin1String("https")) {
        AppendLog(state, QStringLiteral("Error=Download refused, a program or archive needs https: ") + address);
        return false;
    }
    if (label)
        state.WaitLabel->showLabel();
    const auto hide = [&] {
        if (label && state.WaitLabel->labelVisible())
            state.WaitLabel->hideLabel();
    };

    WebSession session(state);
    const auto reply = session.get(address, DownloadUserAgent(state));
    if (!reply) {
        hide();
        return false;
    }
    // The body waits in a file beside the target and replaces it only once it is whole, so an
    // existing target survives a refused or failed request.
    const QString hostTarget = state.Platform.paths.toHost(LongPathPrefix(state, windowsTarget));
    if (hostTarget.isEmpty()) {
        hide();
        return false;
    }
    const QString partial = hostTarget + QStringLiteral(".part");
    QFile file(partial);
    // started turns true once the answer is accepted, and from then on a failure deletes files.
    // writeFailed stays set after the first disk error.
    bool writeFailed = false;
    bool started = false;
    qint64 received = 0;
    qint64 nextDots = kDotsEvery;
    // Runs for arriving data and once more after the wait. That last call matters for an empty
    // body, which may signal no data: it creates the empty file.
    const auto accept = [&]() -> bool {
        if (started)
            return !writeFailed;
        if (!statusAccepted(state, statusOf(*reply)))
            return false;
        if (use == DownloadUse::RunOrExtract && reply->url().scheme() != QLatin1String("https"))
            return false;
        started = true;
        writeFailed = !QDir().mkpath(QFileInfo(hostTarget).absolutePath()) || !file.open(QIODevice::WriteOnly);
        return !writeFailed;
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (!accept()) {
            // An error page the network layer already failed needs no abort; its rest is dropped.
            if (reply->error() == QNetworkReply::NoError)
                reply->abort();
            else
                reply->readAll();
            return;
        }
        const QByteArray chunk = reply->readAll();
        // A short write, as on a full disk, ends the transfer; abort() finishes the reply, so
        // wait() returns.
        if (file.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        // One chunk can pass several marks: 500000 bytes at once advance the dots twice, at 204800
        // and 409600, and the next mark is 614400.
        while (received >= nextDots) {
            nextDots += kDotsEvery;
            if (label && (!simple || state.WaitLabel->labelVisible()))
                state.WaitLabel->advanceDots();
        }
    });
    session.wait(*reply);
    // The order matters: accept() may still have to open the file, and flush() comes last because
    // QFile buffers writes and a full disk may show up only there.
    const bool ok = accept() && !writeFailed && completeBody(*reply, received) && file.flush();
    file.close();
    hide();
    if (!ok) {
        if (started) {
            QFile::remove(partial);
            // As the transfer had begun, the old target is gone too, as a half file would be.
            QFile::remove(hostTarget);
        }
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(hostTarget);
    if (!QFile::rename(partial, hostTarget)) {
        QFile::remove(partial);
        return false;
    }
    // The list reflects the latest download of this path: an https download clears the entry, and
    // repeated plain ones leave a single entry. The address after redirects decides.
    state.PlainDownloads.removeAll(hostTarget);
    if (reply->url().scheme() != QLatin1String("https"))
        state.PlainDownloads << hostTarget;
    return true;
}

bool InternetAvailable(SetupState& state)
{
    WebSession session(state);
    const auto reaches = [&](const QString& address) {
        const auto reply = session.get(address, programName(state));
        if (!reply)
            return false;
        session.wait(*reply);
        // A status of any kind, even 404 or 500, shows that a server answered, and that is enough
        // here.
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    };
    if (reaches(state.Platform.system.internetCheckFirst))
        return true;
    const QString website = state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("WebSite"));
    // A WebSite, when set, settles the answer alone; the second check address is not tried after
    // it.
    if (!website.isEmpty())
        return reaches(ExpandText(state, website));
    if (state.Language == QLatin1String("Chinese"))
        return false;
    return reaches(state.Platform.system.internetCheckSecond);
}

// For host:8080/a?b=1 the host part is host:8080 and the path part /a?b=1. A missing path becomes
// a single slash, and path and query come back percent-encoded.
QString SplitUrl(const QString& url, bool wantHost)
{
    const QUrl address = webAddress(url);
    if (wantHost) {
        QString host = address.host();
        if (address.port() >= 0)
            host += u':' + QString::number(address.port());
        return host;
    }
    QString path = address.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (address.hasQuery())
        path += u'?' + address.query(QUrl::FullyEncoded);
    return path;
}

QString FileNameFromUrl(const QString& url)
{
    // Without a slash both searches give -1, so the name starts at 0 and is the whole text.
    const int slash = std::max(url.lastIndexOf(u'/'), url.lastIndexOf(u'\\'));
    QString name = url.mid(slash + 1);
    for (const QChar cut : {u'?', u'&'}) {
        const int at = name.indexOf(cut);
        if (at >= 0)
            name.truncate(at);
    }
    // dir/pack.zip?v=2 gives pack.zip; an address that ends in a slash leaves an empty name and
    // gets the fallback.
    return IsValidFileName(name) ? name : QString::fromLatin1(kFallbackDownloadName);
}

bool IsValidFileName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

} // namespace setup
