// The review without its screen: what its load tells and does for a clean file, no file, a file
// without payments (moved into the archive folder) and a faulty one (not to be posted, its rows
// not to be deleted one by one); the two
// totals; archiving to the last-download file with a dated copy every time; and the archiving
// failing, changing nothing (the folder's payment lock held by another program: the CLI's
// FolderSafetyCliTest).
#include "ArchivedPaymentFiles.h"
#include "ExchangeFiles.h"
#include "ExpectError.h"
#include "PaymentArchive.h"
#include "PaymentReview.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// One payment record of nine comma-separated fields, with an amount of 100.00 and 1001 in the
// check-number field; the tests join records like this one and close the file with a lone "\r\n".
const std::string Rent1001 = "P3,U45,T45,100.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
// The negative amount makes this record a return, and its check-number field is empty. With
// Rent1001 the signed total is 100 - 25 = 75, reported as "including 1 returned payment of
// $25.00".
const std::string LateFeeRefund = "P3,U46,T46,-25,12/03/2026,,12/04/2026,Card,Late Fee\n";

// Every test starts logged in, using the folder, g and messenger that ProgramFolderFixture
// provides.
class PaymentReviewTest : public ProgramFolderFixture {
protected:
    void SetUp() override { logIn(); }

    // The contents of every dated copy in the archive folder, which tell what each archiving kept.
    std::vector<std::string> archived() const { return archivedPaymentFiles(folder); }
    // True while the payment file is still at its exchange path, that is, neither archived nor
    // moved away.
    bool pending() const { return fileExists(g->pathOf(ExchangeFile::Payment)); }
};

TEST_F(PaymentReviewTest, ACleanLoadShowsTheCountAndTheSignedTotalWithTheReturnsItIncludes) {
    // The lone "\r\n" after the last record closes the file. Without the line feed before it, the
    // load warns, as the test further down shows.
    writeFile(g->Files.PaymentFileName, Rent1001 + LateFeeRefund + "\r\n");
    PaymentReview review(*g, messenger);
    review.load();
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(review.count(), 2u);
    EXPECT_EQ(review.countLabel(), "Number of Orvanta Payments: 2");
    EXPECT_EQ(review.totalLabel(), "$75.00 (including 1 returned payment of $25.00)");
    EXPECT_EQ(review.signedTotal(), Money::fromWhole(75));
    // A whole, clean read allows both posting and printing or deleting.
    EXPECT_TRUE(review.canUpdate() && review.canPrintOrDelete());
    // The busy state is off again once the load has ended.
    EXPECT_FALSE(messenger.busy);
}

// No payment file is written, so the load finds nothing and leaves the review empty.
TEST_F(PaymentReviewTest, NoFileOpensAnEmptyReviewWithoutAWord) {
    PaymentReview review(*g, messenger);
    review.load();
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(review.count(), 0u);
    // An empty load shows the label without a number, whereas deleting every row shows "0".
    EXPECT_EQ(review.countLabel(), "Number of Orvanta Payments:");
    EXPECT_FALSE(review.canUpdate() || review.canPrintOrDelete());
}

// The text is not a payment record, so the load tells NoPaymentsToProcessText and moves the file,
// unchanged, into the archive.
TEST_F(PaymentReviewTest, AFileWithoutPaymentsIsMovedIntoTheArchiveFolder) {
    const std::string notPayments = "Service temporarily unavailable\r\n";
    writeFile(g->Files.PaymentFileName, notPayments);
    PaymentReview review(*g, messenger);
    review.load();
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{std::string("[Hestora Orvanta] ") + NoPaymentsToProcessText});
    // The notice is shown while the busy state is off.
    EXPECT_FALSE(messenger.shown[0].busyWhenShown);
    EXPECT_FALSE(pending());
    EXPECT_EQ(archived(), std::vector<std::string>{notPayments});
    EXPECT_FALSE(review.canUpdate() || review.canPrintOrDelete());
}

TEST_F(PaymentReviewTest, AFaultyRecordKeepsTheRowsBeforeItButTheyCannotBePosted) {
    // The third record has "d" for both dates and only eight fields. The load stops there, so the
    // fourth record, another Rent1001, is never read.
    writeFile(g->Files.PaymentFileName, Rent1001 + LateFeeRefund + "P3,U45,T45,10,d,,d,ACH\n" + Rent1001 + "\r\n");
    PaymentReview review(*g, messenger);
    review.load();
    ASSERT_EQ(messenger.lines(), std::vector<std::string>{std::string("[Orvanta] ") + PaymentFileProblemText});
    // The details name the faulty record by its 1-based line in the file.
    EXPECT_NE(messenger.shown[0].details.find("Line 3 "), std::string::npos) << messenger.shown[0].details;
    EXPECT_EQ(review.count(), 2u);
    EXPECT_EQ(review.countLabel(), "Number of Orvanta Payments: 2");
    // A partly read file cannot be posted, but it can still be printed or deleted as a whole, and
    // it stays pending.
    EXPECT_FALSE(review.canUpdate());
    EXPECT_TRUE(review.canPrintOrDelete());
    EXPECT_TRUE(pending());
}

TEST_F(PaymentReviewTest, RowsOfAPartlyReadFileCannotBeDeletedOneByOneOnlyAllAfterTheQuestion) {
    struct Case {
        const char* name;
        std::string file;
        bool deletable;
        std::size_t rows;
    } cases[] = {
        {"read whole", Rent1001 + LateFeeRefund + "\r\n", true, 2},
        {"a faulty record behind the rows", Rent1001 + LateFeeRefund + "P3,U45,T45,10,d,,d,ACH\n" + Rent1001 + "\r\n", false, 2},
        // An amount too large for currency: every row is shown as it came, and the file is dealt
        // with as a whole only, as after any error.
        {"an error", Rent1001 + LateFeeRefund + "P3,U45,T45,99999999999999999999,d,,d,ACH,Rent\n" + Rent1001 + "\r\n", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the archive between cases lets archived() see only the copy this case makes.
        std::filesystem::remove_all(folder / "archive");
        writeFile(g->Files.PaymentFileName, c.file);
        PaymentReview review(*g, messenger);
        review.load();
        ASSERT_EQ(review.count(), c.rows);
        EXPECT_EQ(review.canDeleteRow(), c.deletable);
        // Deleting from the last row down keeps every remaining index valid.
        for (std::size_t row = c.rows; row-- > 0;) review.deleteRow(row);
        // After a whole read, deleting the last row archives the file once. For a faulty or
        // errored file, deleteRow changes nothing.
        EXPECT_EQ(review.count(), c.deletable ? 0u : c.rows);
        EXPECT_EQ(review.countLabel(), "Number of Orvanta Payments: " + std::to_string(c.deletable ? 0u : c.rows));
        EXPECT_EQ(pending(), !c.deletable);
        EXPECT_EQ(archived(), c.deletable ? std::vector<std::string>{c.file} : std::vector<std::string>{});
        // Only the cases whose rows could not be deleted go on to Delete ALL.
        if (c.deletable) continue;

        messenger.shown.clear();
        // The scripted Yes answers the delete-all question, so deleteAll goes on to archive the
        // whole file.
        messenger.answerNext(Answer::Yes);
        EXPECT_TRUE(review.deleteAll());
        EXPECT_EQ(messenger.lines(), std::vector<std::string>{std::string("[Orvanta] ") + DeleteAllQuestionText});
        EXPECT_FALSE(pending());
        EXPECT_EQ(archived(), std::vector<std::string>{c.file});
        EXPECT_EQ(review.count(), 0u);
    }
}

// Both cases put the zero byte's marker into the file at a different line. The rows before that
// line are kept (1, then 0), and the details name the line.
TEST_F(PaymentReviewTest, AZeroByteTheServiceSentKeepsTheFilePendingAndNamesItsLineWhereverItIs) {
    // This ending is shared by the details of both cases.
    const std::string tail = "The file stays pending: please contact Orvanta support about this record before posting it.";
    struct Case {
        const char* name;
        std::string file;
        std::size_t rows;
        std::string details;
    } cases[] = {
        {"inside the second record", Rent1001 + "P3,U46,T46,-25,12/03/2026,,12/04/2026,Card,Late<NUL> Fee\n" + Rent1001 + "\r\n",
         1,
         "Line 2 of the payment file holds a zero byte that the service sent (shown as <NUL>); the records before it "
         "were read. " + tail},
        {"before anything else", "<NUL>" + Rent1001 + "\r\n", 0,
         "Line 1 of the payment file holds a zero byte that the service sent (shown as <NUL>); the records before it "
         "were read. " + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        writeFile(g->Files.PaymentFileName, c.file);
        PaymentReview review(*g, messenger);
        review.load();
        ASSERT_EQ(messenger.lines(), std::vector<std::string>{std::string("[Orvanta] ") + PaymentFileProblemText});
        EXPECT_EQ(messenger.shown[0].details, c.details);
        EXPECT_EQ(review.count(), c.rows);
        EXPECT_FALSE(review.canUpdate());
        EXPECT_TRUE(pending());
        // The file is not archived: it stays pending and the archive stays empty.
        EXPECT_TRUE(archived().empty());
    }
}

TEST_F(PaymentReviewTest, ALastRecordWithoutItsLineEndIsReadAndTold) {
    writeFile(g->Files.PaymentFileName, Rent1001 + LateFeeRefund.substr(0, LateFeeRefund.size() - 1) + "\r\n");
    PaymentReview review(*g, messenger);
    review.load();
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{
                  "[Orvanta] The last payment record of the payment file (line 2) is not followed by the line end "
                  "that closes the file: the service sent it without its line feed, or the file was cut short. It "
                  "was read as a payment: please check that it is whole before posting."});
    EXPECT_EQ(review.count(), 2u);
    EXPECT_EQ(review.totalLabel(), "$75.00 (including 1 returned payment of $25.00)");
    // The warning does not stop posting.
    EXPECT_TRUE(review.canUpdate());
}

TEST_F(PaymentReviewTest, AnAmountTooLargeForCurrencyIsAnUnexpectedErrorAndTheRowIsShownAsItCame) {
    // A 20-digit amount overflows the currency type. The load reports it as an unexpected error
    // numbered 6, not as a faulty record.
    writeFile(g->Files.PaymentFileName, "P3,U45,T45,99999999999999999999,d,,d,ACH,Rent\n\r\n");
    PaymentReview review(*g, messenger);
    review.load();
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{"[Payment File Download] Unexpected error in payment file: 6 - Overflow"});
    ASSERT_EQ(review.count(), 1u);
    // amountText keeps the field exactly as the file had it.
    EXPECT_EQ(review.rows()[0].amountText(), "99999999999999999999");
    EXPECT_FALSE(review.canUpdate());
}

TEST_F(PaymentReviewTest, EveryArchivingKeepsADatedCopyAndReplacesTheLastDownload) {
    // Two archivings in a row: after each one, the last-download file holds only the latest
    // content.
    for (const std::string& content : {Rent1001 + "\r\n", LateFeeRefund + "\r\n"}) {
        writeFile(g->Files.PaymentFileName, content);
        archivePaymentFile(*g);
        EXPECT_FALSE(pending());
        EXPECT_EQ(readFile("HX_Pelwin_PaymentFile_LastDownload.txt"), content);
    }
    // Each archiving kept its own dated copy, and the first is listed first.
    EXPECT_EQ(archived(), (std::vector<std::string>{Rent1001 + "\r\n", LateFeeRefund + "\r\n"}));
}

TEST_F(PaymentReviewTest, DeleteAllThatCannotArchiveChangesNothing) {
    // A whole, clean file: the only thing that can stop Delete ALL here is the archiving.
    writeFile(g->Files.PaymentFileName, Rent1001 + LateFeeRefund + "\r\n");
    PaymentReview review(*g, messenger);
    review.load();

    // The last download cannot be replaced: the error is reported, nothing changes.
    std::filesystem::create_directories(folder / "HX_Pelwin_PaymentFile_LastDownload.txt" / "inside");
    // Yes takes deleteAll past its question to the archiving, which fails because a directory with
    // a child sits at the last-download path.
    messenger.answerNext(Answer::Yes);
    // The failure surfaces as error 75. The rows, the commands and the pending file stay as they
    // were.
    expectError(75, [&] { review.deleteAll(); });
    EXPECT_EQ(review.count(), 2u);
    EXPECT_TRUE(review.canPrintOrDelete());
    EXPECT_TRUE(pending());
}

}  // namespace
}  // namespace tp::test
