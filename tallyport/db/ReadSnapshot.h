// ReadSnapshot: many reads of the host database (and the files attached to it) in one read
// transaction. Outside a transaction every statement takes the files' shared locks, looks for a
// rollback journal left by a crash and checks whether another program changed the file, and gives
// the locks back when it ends; a check that runs a look-up per payment would do this tens of
// thousands of times. Under the snapshot it is done once, and every read sees the same state. It is
// a savepoint, so it also serves inside a transaction already open; it writes nothing.
#pragma once

namespace tp {

class HostDatabase;

class ReadSnapshot {
public:
    explicit ReadSnapshot(HostDatabase& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    HostDatabase& db_;
};

}  // namespace tp
