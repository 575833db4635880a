// CheckForPaymentFile: the payment check that ends start-up once the credentials are complete. It
// loads the ID file's account defaults; then, unless a payment file is still pending (the user is
// told how to deal with it), it downloads the waiting payments at once. The command line never
// downloads on its own at start.
#pragma once

#include "UploaderComponent.h"

namespace tp {

struct Globals;
class Messenger;

void CheckForPaymentFile(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader);

}  // namespace tp
