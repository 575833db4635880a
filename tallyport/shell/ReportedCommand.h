// runReported: runs one command of a screen or of the command line so that no error ends the
// program: an AppError is reported as "number - description", any other error as 51 (internal
// error) with its text, after the busy pointer is restored, and the menu stays usable.
#pragma once

#include <functional>

namespace tp {

class Messenger;

// False when the command ended with a reported error.
bool runReported(Messenger& messenger, const std::function<void()>& command);

}  // namespace tp
