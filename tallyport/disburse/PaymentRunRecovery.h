// PaymentRunRecovery: a payment run the program did not finish is finished before anything else
// touches payments (at the desktop program's start-up, and before a list of checks, a payment run,
// a download or a posting). A run answered but not posted is posted from its kept reply exactly as
// it would have been (checks already posted, or no longer entered, are skipped) and the user is
// told "A payment run of DATE was answered by the service but not yet posted; its N accepted checks
// are now posted." A run sent but never answered becomes interrupted: its checks are held out of
// later runs until a user confirms them. A kept reply that is no longer the one on record (changed
// or removed) is not posted: the user is told what to check, nothing is changed, and no payment
// run can be made until it is put right.
#pragma once

#include <string>

namespace tp {

struct Globals;
class Messenger;

// Finishes the unfinished runs; the caller holds the payment lock. False when a run could not be
// finished (its kept reply changed): no new run may be made.
bool FinishUnfinishedRuns(Globals& g, Messenger& messenger);
// The same under the payment lock it takes, when the folder has a journal and the lock is free
// (the holder finishes them otherwise).
void RecoverPaymentRuns(Globals& g, Messenger& messenger);

std::string RecoveredRunText(const std::string& sentAt, int accepted);
std::string ChangedReplyText(const std::string& sentAt, const std::string& replyFile);

}  // namespace tp
