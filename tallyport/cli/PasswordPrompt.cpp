/*
 * Reads one line as the password, with terminal echo switched off around the read and the saved
 * settings put back after it.
 */
#include "PasswordPrompt.h"

#include <termios.h>
#include <unistd.h>
#include <iostream>

namespace tp::cli {

std::string readPassword(std::istream& in) {
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    bool echoOff = false;
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios silent = saved;
            silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            echoOff = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) == 0;
        }
    }
    std::string password;
    std::getline(in, password);
    // Restored only when echo was really switched off.
    if (echoOff) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (terminal) std::cerr << "\n";
    // Drops the CR of a CRLF line.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
}

}  // namespace tp::cli
