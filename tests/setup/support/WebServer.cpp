/*
 * Answers HTTP requests on the loopback address with responses stored per path, and records what
 * was asked. The constructor opens a plain or TLS listener, and serve() collects a connection's
 * bytes until the headers end, looks the path up in m_routes, writes the answer and closes. The
 * lookup happens at request time, so a route can be added or replaced while the server runs.
 * Everything runs through Qt signals, so the test needs a running event loop for an answer to
 * come.
 */
#include "WebServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>

namespace setuptest {

namespace {

QByteArray readData(const char* name)
{
    QFile file(QStringLiteral(KV_SETUP_TEST_DATA "/tls/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 502: return "Bad Gateway";
    }
    return "Status";
}

} // namespace

WebServer::WebServer(bool tls) : m_tls(tls)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(readData("server.pem")));
        config.setPrivateKey(QSslKey(readData("server.key"), QSsl::Rsa));
        server->setSslConfiguration(config);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // One signal may stand for several waiting connections, hence the loop.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    // Port 0 lets the system pick a free port; url() and port() report the one chosen.
    m_server->listen(QHostAddress::LocalHost, 0);
}

WebServer::~WebServer() = default;

QList<QSslCertificate> WebServer::testCa()
{
    return QSslCertificate::fromData(readData("ca.pem"));
}

void WebServer::route(const QString& path, const QByteArray& response)
{
    m_routes.insert(path, response);
}

void WebServer::reply(const QString& path, int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    // extraHeaders goes in directly before the blank line, so each header in it must end with its
    // own CR LF.
    route(path, "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
}

QString WebServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port())
        .arg(path);
}

quint16 WebServer::port() const
{
    return m_server->serverPort();
}

void WebServer::serve(QTcpSocket* socket)
{
    // Each connection has its own buffer, kept alive by the lambda that captures it.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // A request may arrive in pieces; nothing is answered before the blank line that ends the
        // headers.
        if (!buffer->contains("\r\n\r\n"))
            return;
        Request request;
        request.raw = *buffer;
        const QList<QByteArray> lines = buffer->split('\n');
        // "GET /a.zip HTTP/1.1" yields "/a.zip"; a query string stays part of the path and must be
        // in the route too.
        request.path = QString::fromLatin1(lines.value(0).split(' ').value(1));
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = QString::fromLatin1(line.mid(11).trimmed());
        m_requests.append(request);
        socket->write(m_routes.value(request.path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
        // Closes only after the pending bytes are written; the disconnected signal then deletes
        // the socket.
        socket->disconnectFromHost();
        buffer->clear();
    });
}

} // namespace setuptest
