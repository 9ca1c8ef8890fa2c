/*
 * Stores the message also as UTF-8, so what()'s pointer stays valid.
 */
#include "Exception.h"

Exception::Exception(const QString& message)
    : m_message(message)
    , m_what(message.toUtf8())
{
}
