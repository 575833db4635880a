/*
 * Handles the service login: the check made before a command uses the service, taking the login
 * screen's entries, storing them encoded, and finishing "Reset Log in". The LoginMissing flag
 * drives both the check and finishLogin. Once the entries are complete, finishLogin stores them,
 * and derives the exchange-file names and reads the ID file if that was not done yet.
 * isServiceAddress only checks the URL's shape to decide on a warning and never stops it being
 * stored.
 */
#include "LoginCommand.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "Globals.h"
#include "IdFile.h"
#include "Messenger.h"
#include "SettingShift.h"
#include "TextRules.h"

#include <cctype>

#include <optional>

namespace tp {

bool LoginCheck(const ServiceLogin& login, Messenger& messenger) {
    if (!login.LoginMissing) return true;
    messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
    return false;
}

void applyLoginEntries(ServiceLogin& login, std::string_view url, std::string_view user, std::string_view password) {
    login.ServiceURL = trim(url);
    login.ServiceUser = trim(user);
    login.ServicePassword = trim(password);
    // Trimming comes first, so complete() judges the entries as they are stored.
    login.LoginMissing = !login.complete();
}

void credentialsBecameComplete(Globals& g) {
    DeriveExchangeFileNames(g.Files);
    LoadIDFile(g.ProgramFolder, g.Accounts);
}

void storeCredentials(const ServiceLogin& login, CredentialStore& store) {
    std::string user = EncodeSetting(login.ServiceUser);
    std::string password = EncodeSetting(login.ServicePassword);
    std::string url = EncodeSetting(login.ServiceURL);
    // All three are encoded before anything is written, so an encoding failure leaves the store as
    // it was.
    store.writeAll(user, password, url);
}

bool isServiceAddress(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWith("http://")) rest = url.substr(7);
    else if (startsWith("https://")) rest = url.substr(8);
    else return false;
    // The authority ends at the first /, ? or #; a user part up to the last @ is dropped.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else if (std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) {
        port.remove_prefix(1);
        if (port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    }
    return !host.empty() && host != "[]" && host.find_first_of(" \t") == std::string_view::npos;
}

void warnAboutServiceAddress(const ServiceLogin& login, Messenger& messenger) {
    if (login.ServiceURL.empty() || isServiceAddress(login.ServiceURL)) return;
    messenger.message("The URL \"" + login.ServiceURL +
                          "\" is not an http:// or https:// address with a host name, so no exchange with Orvanta "
                          "can reach the service. It was stored as entered; please enter the login again with "
                          "Reset Log in, with a URL that begins with http:// or https://.",
                      LoginMessageTitle, MessageIcon::Exclamation);
}

void finishLogin(Globals& g, Messenger& messenger, CredentialStore& store) {
    if (g.Login.LoginMissing) {
        messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
        return;
    }
    warnAboutServiceAddress(g.Login, messenger);
    // The entries are complete and in use for this run even when they cannot be stored. The names
    // are derived and the ID file read only when start-up could not do it (the credentials were
    // incomplete then); a run that has them already reads nothing again, so Cancel or Save after a
    // complete login says nothing about the ID file. The first error is reported.
    std::optional<AppError> failure;
    // Each step runs even if the one before it failed, so a store failure does not stop the names
    // being derived.
    try {
        storeCredentials(g.Login, store);
    } catch (const AppError& e) {
        failure = e;
    }
    try {
        if (!g.Files.derived()) credentialsBecameComplete(g);
    } catch (const AppError& e) {
        if (!failure) failure = e;
    }
    if (failure) reportError(messenger, *failure);
}

}  // namespace tp
