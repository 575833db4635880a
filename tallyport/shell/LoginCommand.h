// The login: the login check every command that needs the service makes first, what the login
// screen's Save does with its three entries, and what "Reset Log in" does once the screen has
// closed (store the credentials shift-encoded, or show the login message). Whenever the
// credentials become complete, the exchange-file names are derived and the ID file is read.
#pragma once

#include <string>
#include <string_view>

namespace tp {

struct Globals;
struct ServiceLogin;
class Messenger;
class CredentialStore;

inline constexpr const char* LoginMessageText =
    "You must have a valid LOGIN entry in the User Name, Password, and URL. Please correct that and try again.";
inline constexpr const char* LoginMessageTitle = "Login Message";

// The login check: false, after the login message, when credentials are missing.
bool LoginCheck(const ServiceLogin& login, Messenger& messenger);

// Save on the login screen: the trimmed entries into the login; LoginMissing when any is empty.
void applyLoginEntries(ServiceLogin& login, std::string_view url, std::string_view user, std::string_view password);

// Stores the three credentials shift-encoded; nothing is stored when any cannot be encoded
// (error 5) or the settings file cannot be written (error 75).
void storeCredentials(const ServiceLogin& login, CredentialStore& store);

// Whether a service address is an http or https address with a host name.
bool isServiceAddress(std::string_view url);
// Warns, right after a login was entered, that its URL is not such an address (it is stored all
// the same); nothing when it is one.
void warnAboutServiceAddress(const ServiceLogin& login, Messenger& messenger);

// After the login screen of "Reset Log in" closed. Errors (a character that cannot be shifted, a
// settings file that cannot be written, an unreadable ID file) are reported; nothing is stored
// unless all three values could be encoded.
void finishLogin(Globals& g, Messenger& messenger, CredentialStore& store);

// The credentials in use became complete: derives the exchange-file names and reads the ID file.
void credentialsBecameComplete(Globals& g);

}  // namespace tp
