#pragma once
// Hands a message to the user's default mail client, which shows its own compose window
// where the user completes and sends the mail.

#include <QString>
#include <QStringList>

// Recipients, copy recipients and attachments may be null (none). Answers 0 when the mail
// client took the message, -1 when no client could be started or it refused the message.
// 0 does not mean the mail was sent: the user may still discard it in the client. The
// client does not report a cancelled compose window, so the answer 1 of the interface
// (cancelled by the user) does not occur here.
int MapiSendMail(const QStringList* recipients, const QStringList* copyRecipients,
                 const QString& subject, const QString& text, const QStringList* attachments);

// The command line that hands such a message to the desktop's mail command.
QStringList mailArguments(const QStringList* recipients, const QStringList* copyRecipients,
                          const QString& subject, const QString& text,
                          const QStringList* attachments);
