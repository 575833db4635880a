// HostName: the name of this machine, as the payment lock and the posting journal record who did
// what on a shared program folder; "unknown host" when the system gives none.
#pragma once

#include <string>

namespace tp {

std::string hostName();

}  // namespace tp
