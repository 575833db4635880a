// LastExchange: the outcome of the last exchange with the service, as every exchange stores it
// and the result message reads it: the operation's result as "True" or "False", and its status.
#pragma once

#include <cstdint>
#include <string>

namespace tp {

struct LastExchange {
    std::string LastResult;
    std::int16_t LastStatus = 0;

    // Stores an operation's outcome (the status as the 16-bit value the program keeps).
    void store(bool result, std::int32_t status) {
        LastResult = result ? "True" : "False";
        LastStatus = static_cast<std::int16_t>(status);
    }
    bool succeeded() const { return LastResult == "True" && LastStatus == 200; }
};

}  // namespace tp
