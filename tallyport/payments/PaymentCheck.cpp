#include "PaymentCheck.h"

#include "Globals.h"
#include "IdFile.h"
#include "LoginCommand.h"

namespace tp {

void CheckForPaymentFile(Globals& g, Messenger& messenger) {
    if (!LoginCheck(g.Login, messenger)) return;
    LoadIDFile(g.ProgramFolder, g.Accounts);
}

}  // namespace tp
