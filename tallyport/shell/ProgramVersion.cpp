/*
 * Gives the build's version, fixed at compile time by TP_VERSION, and a longer text that adds the
 * component's version or the path where the component was sought.
 */
#include "ProgramVersion.h"

#include "UploaderComponent.h"

#ifndef TP_VERSION
#error "TP_VERSION must give the program's version"
#endif

namespace tp {

std::string programVersion() { return TP_VERSION; }

std::string programVersionText() {
    const std::filesystem::path library = UploaderComponent::defaultLibraryPath();
    const std::optional<std::string> component = UploaderComponent::versionOf(library);
    return std::string(TP_VERSION) + " (component " + (component ? *component : "not found: " + library.string()) + ")";
}

}  // namespace tp
