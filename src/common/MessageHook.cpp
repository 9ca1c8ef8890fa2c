/*
 * Routes message boxes to the installed presenter, or to stderr when there is none.
 */
#include "MessageHook.h"

#include "text/Texts.h"

#include <cstdio>

namespace {
MessageHook::Presenter g_presenter = nullptr;
}

namespace MessageHook {

Presenter install(Presenter presenter)
{
    // Handed back so that a caller can reinstall it after a temporary replacement.
    Presenter previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

int show(const QString& text, const QString& caption, int flags)
{
    if (g_presenter)
        return g_presenter(text, caption, flags);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
    return -1;
}

int show(int textId, int captionId, int flags)
{
    return show(LoadStr(textId), LoadStr(captionId), flags);
}

} // namespace MessageHook
