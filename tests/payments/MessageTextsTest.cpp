// The messages the tests compare with the program's own constants, pinned word for word once here:
// a text changed by mistake in the code fails this table instead of passing every test that reads
// its expectation from the same constant.
#include "FetchedPayments.h"
#include "LedgerPosting.h"
#include "PaymentDownload.h"
#include "PaymentReview.h"
#include "PostingPlanner.h"
#include "PostingUndo.h"
#include "ServiceExchange.h"

#include <gtest/gtest.h>

#include <string>

namespace tp {
namespace {

// A single test walks the whole table, and every row is checked with EXPECT rather than ASSERT, so
// one mismatch does not hide the rows after it. Each failure prints both texts for the differing
// row. Changing a message on purpose means editing its constant and its row here in the same
// change, or this test fails.
TEST(MessageTextsTest, EachMessageReadsWordForWordAsTheUsersKnowIt) {
    // An array of an unnamed struct, so a new message is added as one more brace pair holding the
    // constant and its expected wording.
    const struct {
        // The program's constant, named directly, so a renamed or removed constant stops this file
        // from compiling instead of silently dropping its row.
        const char* text;
        // The expected wording as a literal. Adjacent literals are joined by the compiler with
        // nothing in between, so each piece split across lines must carry its own blank at the
        // joint, as in "Download " followed by "and Post".
        const char* pinned;
    } messages[] = {
        {PaymentsKeptText,
         "Orvanta Tenant payments were received with this upload. They were saved and can be posted with 'Download "
         "and Post Rent Payments'."},
        {PaymentsNotKeptText,
         "Orvanta Tenant payments were received with this upload, but the payment file could not be written. The "
         "service will not send them again: please keep these records and contact support."},
        {PaymentFileNotWrittenText,
         "Orvanta Tenant payments were downloaded, but the payment file could not be written. The service will not "
         "send them again: please keep these records and contact support."},
        {StartUpPendingNoticeText,
         "You already have Orvanta Tenant transactions waiting to be processed - no more Tenant transactions can be "
         "downloaded until you have taken care of the existing ones. To post these deposits to the Hestora, click on "
         "the 'Download and Post Rent Payments' button."},
        {DownloadPendingNoticeText,
         "You already have Orvanta Tenant transactions waiting to be processed from a previous download - no more "
         "Tenant transactions can be downloaded until you have taken care of the existing ones. Please either post "
         "these payments to the Hestora ledgers or delete them from the next screen."},
        {PaymentAnswerCutText,
         "The answer to the payment request did not arrive whole (it was cancelled, it stalled or the connection "
         "dropped). The service may already have handed out payments with it, and it will not send them again: they "
         "are not in a payment file. Please contact Orvanta support before the next download and ask for the "
         "payments of this request; the component's log QuentaDLL.log in the program folder holds the part that "
         "arrived."},
        {NoPaymentsToProcessText,
         "There were no tenant payments found to process, or there was invalid data in the payment file. Please try "
         "again later."},
        {PaymentFileProblemText,
         "There is a problem in the Orvanta Payment File. Please contact support for assistance."},
        {DeleteAllQuestionText,
         "Are you SURE you want to permanently erase all of the Orvanta downloads? These downloads have been "
         "processed, but have not been posted to the Hestora. Be sure to print the screen before deleting."},
        {ExitQuestionText,
         "You are trying to leave without updating your TENANT LEDGERS. Are you SURE you want to exit WITHOUT "
         "POSTING these transactions?"},
        {InvalidRentAccountText,
         "You do not have a valid Account Category set up for 'Rent Income'. Nothing was posted to the Hestora "
         "Ledgers. Please check your Account Category and Account Default settings under 'Preferences' from the "
         "Hestora Main Menu."},
        {InvalidLateFeeAccountText,
         "You do not have a valid Account Category set up for 'Late Fee Received'. Nothing was posted to the Hestora "
         "Ledgers. Please check your Account Category and Account Default settings under 'Preferences' from the "
         "Hestora Main Menu."},
        {InvalidMgmtFeeAccountText,
         "You do not have a valid Account Category set up for 'Management Fee'. The management fee was not posted. "
         "Please check your Account Category and Account Default settings under 'Preferences' from the Hestora Main "
         "Menu."},
        {TenantNotSetUpText,
         "The above Orvanta deposit does not have a Tenant set up for Orvanta, this must be corrected before you can "
         "update any ledgers."},
        {LedgersUpdatedText,
         "Your Hestora Ledgers are now updated."},
        {ReturnedTenantsText,
         "The payments of these tenants came back; follow up with them (no returned-payment fee was charged: whether "
         "one is due is for the lease, and it is charged in Hestora):"},
        {PaymentFileChangedText,
         "The payment file has changed since these payments were loaded: another program may have posted or replaced "
         "it. Nothing was posted to the Hestora Ledgers. Please load the payments again."},
        {UndoWhilePendingText,
         "A payment file is waiting to be posted. Post its payments, or remove them with 'Delete ALL', before you "
         "undo a posting: the payment file of the posting you undo becomes the pending one again."},
    };
    // Wrapping the pointer in std::string makes EXPECT_EQ compare the characters; comparing two
    // const char* values directly would compare addresses and fail even for identical texts.
    for (const auto& m : messages) EXPECT_EQ(std::string(m.text), m.pinned);
}

}  // namespace
}  // namespace tp
