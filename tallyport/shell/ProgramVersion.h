// ProgramVersion: the program's version as the main menu's version label shows it, and the version
// text of `--version` and the label's tooltip: the program's version and the version of the
// uploader component it loads, or where the component was looked for when it is not there.
#pragma once

#include <string>

namespace tp {

// "1.0.0".
std::string programVersion();

// "1.0.0 (component 1.0.0)"; "1.0.0 (component not found: /usr/lib/.../libquenta.so)".
std::string programVersionText();

}  // namespace tp
