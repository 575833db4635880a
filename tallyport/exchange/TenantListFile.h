// WriteTenantListFile: the tenant participant file, one line per tenant who occupies a unit, each
// of its 16 fields followed by "|", ending with the action word that carries the tenant's
// enrolment ("activate", "deactivate" or "delete"). Written atomically; when no tenant occupies a
// unit, no file is left behind (an old file that cannot be deleted is error 75).
#pragma once

#include <string>

namespace tp {

struct Globals;
class Messenger;
void WriteTenantListFile(Globals& g, Messenger& messenger);

}  // namespace tp
