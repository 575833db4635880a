#include "StartUp.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "SettingShift.h"

namespace tp {
namespace {

StartUpOutcome runSequence(Globals& g, Messenger& messenger, CredentialStore& store, LoginPrompt* login,
                           const PaymentCheck& checkForPaymentFile) {
    g.Login.LoginMissing = false;
    g.DatabasePath = g.pathOf(HostDatabase::FileName).string();
    g.HostDatabase = HostDatabase::open(g.DatabasePath);

    std::string user = store.read("username");
    std::string password = store.read("password");
    std::string url = store.read("url");
    if (user.empty() || password.empty() || url.empty()) {
        if (!login) {
            // No login screen here: the commands that need the service say what is missing.
            g.Login.LoginMissing = true;
            return StartUpOutcome::LoginMissing;
        }
        if (!login->showLogin(g) || g.Login.LoginMissing) {
            // The commands that need the service must refuse from here on, also after Cancel.
            g.Login.LoginMissing = true;
            messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
            return StartUpOutcome::LoginMissing;
        }
        warnAboutServiceAddress(g.Login, messenger);
        try {
            storeCredentials(g.Login, store);
        } catch (const AppError&) {
            // The entries stay in use for this run; only storing them failed. The names are
            // derived and the ID file read, as whenever the credentials become complete; the
            // storing error is the one reported.
            try {
                credentialsBecameComplete(g);
            } catch (const AppError&) {
            }
            throw;
        }
        // The saved entries are in the shared state already, in plain text.
    } else {
        // A stored entry that cannot be decoded is reported; until all three are decoded there is
        // no login, so no command goes on with an empty address.
        g.Login.LoginMissing = true;
        g.Login.ServiceUser = DecodeSetting(user);
        g.Login.ServicePassword = DecodeSetting(password);
        g.Login.ServiceURL = DecodeSetting(url);
    }
    g.Login.LoginMissing = !g.Login.complete();
    if (g.Login.LoginMissing) {
        if (login) messenger.message(LoginMessageText, LoginMessageTitle, MessageIcon::Information);
        return StartUpOutcome::LoginMissing;
    }
    DeriveExchangeFileNames(g.Files);
    if (checkForPaymentFile) checkForPaymentFile(g, messenger);
    return StartUpOutcome::Ready;
}

}  // namespace

StartUpOutcome RunStartUp(Globals& g, Messenger& messenger, CredentialStore& store, LoginPrompt* login,
                          const PaymentCheck& checkForPaymentFile, const std::string& notFoundNote) {
    try {
        return runSequence(g, messenger, store, login, checkForPaymentFile);
    } catch (const AppError& e) {
        messenger.setBusy(false);
        switch (e.number()) {
        case err::DatabaseNotFound:
            messenger.message(
                "Hestora data file not found - be sure that the Orvanta Program is copied into the "
                "same directory or folder as the main Hestora Program." +
                    (notFoundNote.empty() ? std::string() : "\r\r" + notFoundNote),
                "Orvanta", MessageIcon::Information);
            return StartUpOutcome::EndProgram;
        case err::ItemNotFound:
            messenger.message("Company Orvanta field not found", "Orvanta", MessageIcon::Information);
            return StartUpOutcome::EndProgram;
        default:
            messenger.message(e.numberAndDescription(), ErrorMessageTitle, MessageIcon::Information);
            return StartUpOutcome::Stopped;
        }
    } catch (const std::exception& e) {
        messenger.setBusy(false);
        messenger.message(e.what(), ErrorMessageTitle, MessageIcon::Information);
        return StartUpOutcome::Stopped;
    }
}

}  // namespace tp
