// ConnectionHold: holds the host database connection's own lock while one thread reads many rows.
// The database takes that lock in every call on the connection (each field read is such a call);
// under the hold it is taken again by its owner, which costs no atomic operation, and no other
// thread can use the connection in between.
#pragma once

struct sqlite3_mutex;

namespace tp {

class HostDatabase;

class ConnectionHold {
public:
    explicit ConnectionHold(HostDatabase& database);
    ~ConnectionHold();
    ConnectionHold(const ConnectionHold&) = delete;
    ConnectionHold& operator=(const ConnectionHold&) = delete;

private:
    sqlite3_mutex* mutex_;
};

}  // namespace tp
