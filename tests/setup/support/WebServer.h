#pragma once
// A small web server on 127.0.0.1 for the download tests, plain or with TLS: each path has a
// canned response, and every request's path and user agent is kept.

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>

namespace setuptest {

class WebServer {
public:
    // With tls, the server presents the test certificate signed by testCa().
    explicit WebServer(bool tls = false);
    ~WebServer();

    // The response is sent as written; without closeEarly the connection closes after it.
    void route(const QString& path, const QByteArray& response);
    // status line, headers and body with a matching Content-Length.
    void reply(const QString& path, int status, const QByteArray& body, const QByteArray& extraHeaders = {});
    QString url(const QString& path) const;
    quint16 port() const;

    struct Request {
        QString path;
        QString userAgent;
        QByteArray raw;
    };
    const QList<Request>& requests() const { return m_requests; }

    static QList<QSslCertificate> testCa();

private:
    void serve(class QTcpSocket* socket);
    std::unique_ptr<QTcpServer> m_server;
    bool m_tls;
    QHash<QString, QByteArray> m_routes;
    QList<Request> m_requests;
};

} // namespace setuptest
