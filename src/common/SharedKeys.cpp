/*
 * Passes a key to the installed handler, or to a fallback that swallows only F10.
 */
#include "SharedKeys.h"

#include <Qt>

namespace {

void fallback(int& key, SharedKeys::Handling)
{
    // This sets the caller's own variable; other keys stay unchanged.
    if (key == Qt::Key_F10)
        key = 0;
}

SharedKeys::Handler g_handler = nullptr;

} // namespace

namespace SharedKeys {

Handler install(Handler handler)
{
    Handler previous = g_handler;
    g_handler = handler;
    return previous;
}

void pass(int& key, Handling handling)
{
    (g_handler ? g_handler : fallback)(key, handling);
}

} // namespace SharedKeys
