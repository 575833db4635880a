// ProgramVersion: the version text both programs show (`--version`, the main menu's version
// label): the program's version and the version of the uploader component it loads, or where the
// component was looked for when it is not there.
#pragma once

#include <string>

namespace tp {

// "1.0.0 (component 1.0.0)"; "1.0.0 (component not found: /usr/lib/.../libquenta.so)".
std::string programVersionText();

}  // namespace tp
