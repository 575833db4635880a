// ServiceLogin: the service credentials in use for this run, in plain text, and whether any of the
// three is missing. Every command that talks to the service passes the login check on it first.
#pragma once

#include <string>

namespace tp {

struct ServiceLogin {
    std::string ServiceURL;
    std::string ServiceUser;
    std::string ServicePassword;
    bool LoginMissing = false;

    // Whether all three values are present.
    bool complete() const { return !ServiceURL.empty() && !ServiceUser.empty() && !ServicePassword.empty(); }
};

}  // namespace tp
