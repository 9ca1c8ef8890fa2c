#include "MailClient.h"

#include "dialogs/FConsole.h"
#include "platform/MailLauncher.h"

#include <QUrl>

namespace {

const QString cMailProgram = QStringLiteral("xdg-email");

void consoleLine(int step, const QString& line)
{
    if (FormConsole)
        FormConsole->WriteLine(step, line);
}

// All "to" recipients travel in one mailto address, each percent-encoded, so that an entry
// can neither be taken for an option of the mail command nor add fields of its own.
QString mailtoOf(const QStringList& recipients)
{
    QStringList encoded;
    for (const QString& r : recipients) {
        if (!r.isEmpty())
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(r, QByteArrayLiteral("@")));
    }
    return encoded.isEmpty() ? QString() : QStringLiteral("mailto:") + encoded.join(u',');
}

} // namespace

QStringList mailArguments(const QStringList* recipients, const QStringList* copyRecipients,
                          const QString& subject, const QString& text,
                          const QStringList* attachments)
{
    // Every value follows its option as its own argument, which the command takes as it is.
    QStringList args{QStringLiteral("--utf8")};
    if (copyRecipients) {
        // The command refuses an empty address; an empty entry names nobody anyway.
        for (const QString& cc : *copyRecipients) {
            if (!cc.isEmpty())
                args << QStringLiteral("--cc") << cc;
        }
    }
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!text.isEmpty())
        args << QStringLiteral("--body") << text;
    if (attachments) {
        for (const QString& file : *attachments)
            args << QStringLiteral("--attach") << file;
    }
    if (recipients) {
        const QString mailto = mailtoOf(*recipients);
        if (!mailto.isEmpty())
            args << mailto;
    }
    return args;
}

int MapiSendMail(const QStringList* recipients, const QStringList* copyRecipients,
                 const QString& subject, const QString& text, const QStringList* attachments)
{
    const QStringList args = mailArguments(recipients, copyRecipients, subject, text, attachments);
    consoleLine(1, QStringLiteral("start mail client: ") + cMailProgram);
    const int exitCode = mailLauncher().run(cMailProgram, args);
    if (exitCode == 0) {
        consoleLine(2, QStringLiteral("ok, mail client started"));
        return 0;
    }
    if (exitCode < 0)
        consoleLine(3, QStringLiteral("can't start mail client '") + cMailProgram + u'\'');
    else
        consoleLine(4, QStringLiteral("mail client failed, exit code ") + QString::number(exitCode));
    return -1;
}
