#include "ConnectionHold.h"

#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace tp {

// A connection opened without a lock of its own has none: entering and leaving nothing is allowed.
ConnectionHold::ConnectionHold(HostDatabase& database)
    : mutex_(sqlite3_db_mutex(database.connection().getHandle())) {
    sqlite3_mutex_enter(mutex_);
}

ConnectionHold::~ConnectionHold() { sqlite3_mutex_leave(mutex_); }

}  // namespace tp
