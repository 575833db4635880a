// The payment download against the service stand-in: a fresh download saved as the answer plus
// CR LF, the start-up check that downloads when nothing is pending (and says how many payments it
// received), the pending-file guard with each of its notices (no request is sent), an empty answer,
// a network failure and status 401 (their error alone: no payment file, no review), a payment file
// that cannot be written, and a component that cannot be created. (The folder's payment lock held
// by another program: the CLI's FolderSafetyCliTest, for every command that takes it.)
#include "ExchangeFiles.h"
#include "IdFile.h"
#include "PaymentCheck.h"
#include "PaymentDownload.h"
#include "PaymentFile.h"
#include "ProgramFolderFixture.h"
#include "ServiceExchange.h"
#include "ServiceResult.h"
#include "SimServer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

namespace tp::test {
namespace {

// Two records of nine comma-separated fields, each ending in LF; the second has an empty sixth
// field. Tests compare the saved payment file with this exact text plus CR LF, so any byte the
// download adds, drops or changes shows up as a mismatch.
const std::string Records =
    "P3,U45,T45,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n"
    "P3,U46,T46,99.50,12/03/2026,,12/04/2026,Card,Late Fee\n";
// The first message of a successful exchange; the messenger's recorded lines are compared whole
// against it.
const std::string SuccessLine = "[Hestora Orvanta] Successful connection to Pelwin Payment Services!";
// Shown as its own message after SuccessLine when the answer holds no records.
const std::string NoneFoundLine = "[Hestora Orvanta] There were no Orvanta Tenant transactions found";

class PaymentDownloadTest : public ProgramFolderFixture {
protected:
    // Writes the ID file before each test: nine empty lines, then the rent income default. The
    // start-up test reads it back as "Rent Income;B-4000", without its CR LF.
    void SetUp() override { writeFile(IdFileName, std::string(9, '\n') + "Rent Income;B-4000\r\n"); }

    // A stand-in that hands out `records` to the first payment request.
    std::unique_ptr<SimServer> serviceWith(const std::string& records, std::vector<std::string> args = {}) {
        // Opened in binary so the records reach the file without line-end translation; the
        // SimServer then serves exactly these bytes.
        std::ofstream(folder / "service-payments.txt", std::ios::binary) << records;
        // Appended after any caller options such as --fail or --drop, so those options and the
        // payments file reach the server together.
        args.insert(args.end(), {"--payments", (folder / "service-payments.txt").string()});
        return std::make_unique<SimServer>(args);
    }
    // Where the download writes; failure tests check that nothing exists here afterwards.
    std::filesystem::path paymentFile() const { return g->pathOf(ExchangeFile::Payment); }
    DownloadOutcome download() { return DownloadPaymentFile(*g, messenger, defaultUploaderFactory()); }
};

// Besides the saved bytes, the log shows that a download sends only the payment request (op=p) and
// no op=s or op=t request.
TEST_F(PaymentDownloadTest, AFreshDownloadSavesTheAnswerFollowedByCrLf) {
    auto sim = serviceWith(Records);
    logIn(sim->url());
    EXPECT_EQ(download(), DownloadOutcome::Downloaded);
    EXPECT_EQ(readFile(g->Files.PaymentFileName), Records + "\r\n");
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{SuccessLine});
    // The success message must be shown after the busy state is turned off, not while it is still
    // on.
    EXPECT_FALSE(messenger.shown[0].busyWhenShown);
    EXPECT_FALSE(messenger.busy);
    EXPECT_EQ(g->Last.LastStatus, 200);
    const std::string log = sim->log();
    EXPECT_NE(log.find("op=p"), std::string::npos);
    EXPECT_EQ(log.find("op=s"), std::string::npos);
    EXPECT_EQ(log.find("op=t"), std::string::npos);
}

TEST_F(PaymentDownloadTest, AZeroByteInTheAnswerIsSavedVisiblyWithEverythingAfterItAndItsRecordIsNamed) {
    std::string answer = Records;
    answer.insert(answer.find(",ACH"), 1, '\0');
    auto sim = serviceWith(answer);
    logIn(sim->url());
    EXPECT_EQ(download(), DownloadOutcome::Downloaded);
    std::string saved = Records;
    saved.insert(saved.find(",ACH"), "<NUL>");
    EXPECT_EQ(readFile(g->Files.PaymentFileName), saved + "\r\n");
    const PaymentFileLoad loaded = LoadPaymentFile(*g->HostDatabase, paymentFile());
    EXPECT_EQ(loaded.problem, PaymentFileProblem::ZeroByte);
    EXPECT_EQ(loaded.problemLine, 1u);
    EXPECT_TRUE(loaded.records.empty());
}

TEST_F(PaymentDownloadTest, StartUpDownloadsAtOnceAndSaysHowManyPaymentsWereReceived) {
    auto sim = serviceWith(Records);
    logIn(sim->url());
    // With no payment file present, the start-up check downloads at once rather than showing a
    // notice.
    CheckForPaymentFile(*g, messenger, defaultUploaderFactory());
    EXPECT_EQ(g->Accounts.RentIncomeDefault, "Rent Income;B-4000");
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{SuccessLine + "\r\r2 Orvanta Tenant payments were received and are waiting in "
                                                     "'Download and Post Rent Payments'."});
    EXPECT_EQ(readFile(g->Files.PaymentFileName), Records + "\r\n");
}

// A SimServer without --payments answers empty, so start-up shows the success line and the
// none-found line as two separate messages.
TEST_F(PaymentDownloadTest, StartUpWithNothingWaitingSaysNoTransactionsWereFound) {
    SimServer sim;
    logIn(sim.url());
    CheckForPaymentFile(*g, messenger, defaultUploaderFactory());
    EXPECT_EQ(messenger.lines(), (std::vector<std::string>{SuccessLine, NoneFoundLine}));
}

TEST_F(PaymentDownloadTest, APendingPaymentFileShowsItsNoticeAndNothingIsSent) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* notice;
    } cases[] = {
        {"at start-up", [&] { CheckForPaymentFile(*g, messenger, defaultUploaderFactory()); },
         StartUpPendingNoticeText},
        {"from the download button", [&] { EXPECT_TRUE(DownloadForReview(*g, messenger, defaultUploaderFactory())); },
         DownloadPendingNoticeText},
    };
    auto sim = serviceWith(Records);
    logIn(sim->url());
    // A pending payment file is written before either case runs, so both entry points must stop at
    // their own notice before sending anything.
    writeFile(g->Files.PaymentFileName, "P1,U2,T2,5,d,,d,ACH,Rent\n\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each case's check sees only the notice that case produced.
        messenger.shown.clear();
        c.run();
        EXPECT_EQ(messenger.lines(), std::vector<std::string>{std::string("[Orvanta Notice] ") + c.notice});
    }
    // The pending file is left byte for byte as written, and the server's log holds no request of
    // any kind.
    EXPECT_EQ(readFile(g->Files.PaymentFileName), "P1,U2,T2,5,d,,d,ACH,Rent\n\r\n");
    EXPECT_EQ(sim->log().find("op="), std::string::npos);
}

TEST_F(PaymentDownloadTest, AnEmptyAnswerSaysNoTransactionsWereFoundAndWritesNoFile) {
    SimServer sim;
    logIn(sim.url());
    // An empty answer ends as NothingFound, and no payment file is created for it.
    EXPECT_EQ(download(), DownloadOutcome::NothingFound);
    EXPECT_EQ(messenger.lines(), (std::vector<std::string>{SuccessLine, NoneFoundLine}));
    EXPECT_FALSE(fileExists(paymentFile()));
}

TEST_F(PaymentDownloadTest, AFailedExchangeEndsWithItsErrorAloneAndNoReview) {
    struct Case {
        const char* name;
        std::vector<std::string> simArgs;  // empty: no service at all
        std::int16_t status;
    } cases[] = {
        {"network failure", {}, 9999},
        {"status 401", {"--fail", "p=401"}, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        std::unique_ptr<SimServer> sim;
        // Without a server the fixture's unreachableUrl is used; the network failure then records
        // status 9999, as the case table expects.
        if (c.simArgs.empty()) {
            logIn(unreachableUrl());
        } else {
            sim = serviceWith(Records, c.simArgs);
            logIn(sim->url());
        }
        EXPECT_FALSE(DownloadForReview(*g, messenger, defaultUploaderFactory()));
        // Only the network failure appends two CRs and the connection check for the URL; a 401
        // shows the service error text alone.
        const std::string check = c.status == 9999 ? "\r\r" + connectionCheckText(unreachableUrl()) : "";
        EXPECT_EQ(messenger.lines(),
                  (std::vector<std::string>{"[Orvanta error] " + serviceErrorText(c.status) + check}));
        EXPECT_EQ(g->Last.LastStatus, c.status);
        EXPECT_FALSE(fileExists(paymentFile()));
        EXPECT_FALSE(messenger.busy);
    }
}

TEST_F(PaymentDownloadTest, APaymentRequestWithoutItsWholeAnswerSaysThePaymentsMayBeHandedOutAndWhatToDo) {
    // --drop p makes the server cut the answer to the payment request, so the download fails even
    // though the service may have handed the payments out.
    auto sim = serviceWith(Records, {"--drop", "p"});
    logIn(sim->url());
    EXPECT_EQ(download(), DownloadOutcome::Failed);
    // The result message of a failed exchange, as users know it, then what the cut means.
    ASSERT_EQ(messenger.lines(),
              std::vector<std::string>{"[Orvanta error] The action could not be performed because of the following "
                                       "error: 9999\r\rPlease notify us of this error.\r\r" +
                                       std::string(PaymentAnswerCutText)});
    // Besides its text, the error message carries details.
    EXPECT_FALSE(messenger.shown[0].details.empty());
    EXPECT_EQ(g->Last.LastStatus, 9999);
    EXPECT_FALSE(fileExists(paymentFile()));
    EXPECT_FALSE(messenger.busy);
}

TEST_F(PaymentDownloadTest, PaymentsThatCannotBeWrittenAreShownWithTheReason) {
    auto sim = serviceWith(Records);
    logIn(sim->url());
    // A non-empty directory at the payment file's path makes the write fail after a successful
    // exchange.
    std::filesystem::create_directories(paymentFile() / "inside");  // a folder where the file belongs
    EXPECT_EQ(download(), DownloadOutcome::Failed);
    // First the success line, then the not-written message, which repeats the received records
    // after two CRs so the user can keep them.
    ASSERT_EQ(messenger.shown.size(), 2u);
    const Shown& shown = messenger.shown[1];
    EXPECT_EQ(shown.title, "Hestora Orvanta");
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_EQ(shown.text, std::string(PaymentFileNotWrittenText) + "\r\r" + Records);
    // rfind with position 0 only tests for a prefix: the details begin with an error number and "
    // - ", whatever text follows.
    EXPECT_EQ(shown.details.rfind("75 - ", 0), 0u) << shown.details;
}

TEST_F(PaymentDownloadTest, AComponentThatCannotBeCreatedIsReportedAndNoReviewOpens) {
    auto sim = serviceWith(Records);
    logIn(sim->url());
    // A component pointed at a library file that does not exist, so creating it fails before any
    // request is sent.
    const UploaderFactory missing = [this] { return std::make_unique<UploaderComponent>(folder / "no-libquenta.so"); };
    EXPECT_FALSE(DownloadForReview(*g, messenger, missing));
    ASSERT_EQ(messenger.shown.size(), 1u);
    // The message must begin with the error label and number; the remaining reason text is not
    // compared.
    EXPECT_EQ(messenger.lines()[0].rfind("[Orvanta Error Message] 429 - ", 0), 0u) << messenger.lines()[0];
    EXPECT_FALSE(messenger.busy);
    EXPECT_FALSE(fileExists(paymentFile()));
}

}  // namespace
}  // namespace tp::test
