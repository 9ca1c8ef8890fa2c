/*
 * Roots the registry in the path map's root folder, so `paths` must stay declared before
 * `registry`: members are built in declaration order.
 */
#include "platform/SetupPlatform.h"

namespace setup {

SetupPlatform::SetupPlatform() : registry(paths.root()) {}

} // namespace setup
