/*
 * Returns the machine's name; the buffer keeps its last byte zero, so even a cut-off name is
 * terminated.
 */
#include "HostName.h"

#include <unistd.h>

namespace tp {

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "unknown host";
    return name;
}

}  // namespace tp
