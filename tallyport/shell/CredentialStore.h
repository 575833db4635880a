// CredentialStore: the per-user settings file, an INI file (organisation and application
// "Hestora", group "Parameters"): the service credentials (keys "username", "password" and "url")
// and the program folder of the last run ("ProgramFolder"). Values are stored as given (the callers shift-encode them); a missing key reads as "".
// The file is kept readable by its owner only.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tp {

class CredentialStore {
public:
    // The store of the current user: $XDG_CONFIG_HOME (or ~/.config) / Hestora / Hestora.ini.
    static std::filesystem::path userStorePath();

    explicit CredentialStore(std::filesystem::path iniFile = userStorePath());

    std::string read(const std::string& key) const;
    // Writes the three values together (error 75 when the file cannot be written).
    void writeAll(const std::string& user, const std::string& password, const std::string& url);
    // Writes one value (error 75 when the file cannot be written).
    void write(const std::string& key, const std::string& value);

    const std::filesystem::path& path() const { return file_; }

private:
    void writeValues(const std::vector<std::pair<std::string, std::string>>& values);

    std::filesystem::path file_;
};

}  // namespace tp
