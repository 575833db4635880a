/*
 * Reads and writes the per-user INI file through QSettings, always inside one group. Every call
 * opens its own QSettings on the stored path, so the object keeps nothing between calls except
 * that path. Every write goes through writeValues, which makes the file owner-only before saving
 * and sets that mode again afterwards.
 */
#include "CredentialStore.h"

#include "AppError.h"

#include <QSettings>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace tp {
namespace {

// Every read and write goes through this group, so keys outside it are never read or overwritten.
constexpr const char* Group = "Parameters";

}  // namespace

std::filesystem::path CredentialStore::userStorePath() {
    std::filesystem::path base;
    // An empty variable counts as unset: XDG_CONFIG_HOME="" falls through to HOME/.config, and
    // with neither set the current folder is used.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
    else base = ".";
    return base / "Hestora" / "Hestora.ini";
}

CredentialStore::CredentialStore(std::filesystem::path iniFile) : file_(std::move(iniFile)) {}

std::string CredentialStore::read(const std::string& key) const {
    QSettings settings(QString::fromStdString(file_.string()), QSettings::IniFormat);
    settings.beginGroup(Group);
    // A missing key gives the empty QString default, which reads as "".
    return settings.value(QString::fromStdString(key), QString()).toString().toStdString();
}

void CredentialStore::writeAll(const std::string& user, const std::string& password, const std::string& url) {
    // The three keys go through one QSettings and one sync, so they are saved together.
    writeValues({{"username", user}, {"password", password}, {"url", url}});
}

void CredentialStore::write(const std::string& key, const std::string& value) { writeValues({{key, value}}); }

void CredentialStore::writeValues(const std::vector<std::pair<std::string, std::string>>& values) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Created private before anything is written, so the values are never readable by others.
    if (int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR); fd >= 0) ::close(fd);
    ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
    {
        QSettings settings(QString::fromStdString(file_.string()), QSettings::IniFormat);
        settings.beginGroup(Group);
        for (const auto& [key, value] : values)
            settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
        settings.endGroup();
        // sync forces the save before the status is checked, so a failed write is reported here as
        // error 75.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw AppError(err::PathFileAccess, "The settings file could not be written: " + file_.string());
    }
    ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace tp
