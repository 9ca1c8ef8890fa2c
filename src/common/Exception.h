#pragma once
// The general exception of the program: it carries a message text that whoever catches it
// may show. The specific failures (a record version this program does not read, a damaged
// stream, a serial port error) derive from it.

#include <QByteArray>
#include <QString>

#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The printer refused a job (not ready, no printer); the main window tells the user the
// printer is not ready, or, for a job into a file, the message: the file and why it could not
// be written.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};
