/*
 * Takes the name from the environment when set there, otherwise looks up the effective user id
 * with the reentrant call.
 */
#include "UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace UserName {

QString current()
{
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    // pw_name points into buffer, so the text is copied out before that goes.
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace UserName
