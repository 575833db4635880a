// Reading a password for `login USER URL`: from the terminal without echo, or, when standard input
// is not a terminal, as its first line; so that it never shows in the process list or the history.
#pragma once

#include <iosfwd>
#include <string>

namespace tp::cli {

// Asks "Password: " on standard error when standard input is a terminal. The line break is not
// part of the password; an empty input gives "".
std::string readPassword(std::istream& in);

}  // namespace tp::cli
