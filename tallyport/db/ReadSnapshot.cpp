#include "ReadSnapshot.h"

#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>

namespace tp {

ReadSnapshot::ReadSnapshot(HostDatabase& db) : db_(db) { db_.execute("SAVEPOINT read_snapshot"); }

ReadSnapshot::~ReadSnapshot() {
    try {
        db_.connection().exec("RELEASE read_snapshot");
    } catch (...) {
        // Only reads were made under it: the engine gives its locks back when the connection closes.
    }
}

}  // namespace tp
