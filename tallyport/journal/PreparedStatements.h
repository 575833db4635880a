// PreparedStatements: the statements of work that runs the same few SQL texts again and again
// (reading back, checking or taking back every row of a large posting): each text is prepared the
// first time it is asked for and then handed out again, reset and with its bindings cleared.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace SQLite {
class Statement;
}

namespace tp {

class HostDatabase;

class PreparedStatements {
public:
    explicit PreparedStatements(HostDatabase& db);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // The statement of `sql`, ready for its parameters.
    SQLite::Statement& operator()(const std::string& sql);

private:
    HostDatabase& db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> prepared_;
};

}  // namespace tp
