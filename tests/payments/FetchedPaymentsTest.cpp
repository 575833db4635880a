// Payments that come back with an upload: kept in the payment file after the pending file's valid
// leading records (nothing after an error text or a line that ends the records), with one CR LF at
// the end; the records end where the payment file's loader ends them, in the pending file and in
// the answer; whatever else either held goes to a dated copy in the archive folder; a
// payment file that cannot be written is said so, with the records in the message.
#include "ArchivedPaymentFiles.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "PaymentFile.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tp::test {
namespace {

const std::string KeptLine = std::string("[Hestora Orvanta] ") + PaymentsKeptText;
const std::string P1 = "P3,U45,T45,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
const std::string P2 = "P3,U46,T46,99.50,12/03/2026,,12/04/2026,ACH,Late Fee\n";
const std::string New = "P11,U103,T103,1400,12/05/2026,,12/06/2026,ACH,Rent\n";

class FetchedPaymentsTest : public ProgramFolderFixture {
protected:
    void SetUp() override { logIn(); }
    std::vector<std::string> archived() const { return archivedPaymentFiles(folder); }
};

TEST_F(FetchedPaymentsTest, NewRecordsFollowThePendingFilesValidRecordsOnly) {
    const std::string EndOfData = "END OF DATA\n";
    struct Case {
        const char* name;
        std::optional<std::string> pending;  // nothing: no payment file pending
        std::string answer;
        std::string expected;
        std::vector<std::string> archived;  // the dated copies, oldest first
        std::string details;
    } cases[] = {
        {"no pending file", std::nullopt, New, New + "\r\n", {}, ""},
        {"pending records", P1 + P2 + "\r\n", New, P1 + P2 + New + "\r\n", {}, ""},
        {"pending error text", "Failed to connect to the service\r\n", New, New + "\r\n",
         {"Failed to connect to the service\r\n"}, ""},
        {"a line that ends the records", P1 + P2 + EndOfData + "\r\n", New, P1 + P2 + New + "\r\n",
         {P1 + P2 + EndOfData + "\r\n"}, ""},
        {"an empty line between records", P1 + "\n" + P2 + "\r\n", New, P1 + New + "\r\n", {P1 + "\n" + P2 + "\r\n"},
         ""},
        {"a pending record after blanks is a record, as the loader reads it", P1 + "  " + P2 + "\r\n", New,
         P1 + "  " + P2 + New + "\r\n", {}, ""},
        {"a blank-only line ends the records", P1 + "   \n" + P2 + "\r\n", New, P1 + New + "\r\n",
         {P1 + "   \n" + P2 + "\r\n"}, ""},
        {"an answer whose last record lacks its line feed", std::nullopt, "P11,U103,T103,1400,a,,b,ACH,Rent",
         "P11,U103,T103,1400,a,,b,ACH,Rent\n\r\n", {}, ""},
        {"an answer record after blanks", std::nullopt, New + " " + P2, New + " " + P2 + "\r\n", {}, ""},
        {"an answer with a line that ends its records keeps only those and the whole answer aside", std::nullopt,
         New + EndOfData + P2, New + "\r\n", {New + EndOfData + P2},
         "Line 2 of the answer ends its payment records; the whole answer is kept in archive/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        std::filesystem::remove_all(folder / "archive");
        std::filesystem::remove(folder / g->Files.PaymentFileName);
        if (c.pending) writeFile(g->Files.PaymentFileName, *c.pending);

        EXPECT_TRUE(KeepFetchedPayments(*g, messenger, c.answer));
        EXPECT_EQ(readFile(g->Files.PaymentFileName), c.expected);
        EXPECT_EQ(messenger.lines(), std::vector<std::string>{KeptLine});
        EXPECT_EQ(messenger.shown[0].details.substr(0, c.details.size()), c.details);
        EXPECT_EQ(messenger.shown[0].details.empty(), c.details.empty());
        EXPECT_EQ(archived(), c.archived);
        // "They were saved": the review loads every record kept.
        const auto kept = std::count(c.expected.begin(), c.expected.end(), '\n') - 1;
        EXPECT_EQ(LoadPaymentFile(g->database(), folder / g->Files.PaymentFileName).records.size(),
                  static_cast<std::size_t>(kept));
    }
}

TEST_F(FetchedPaymentsTest, TheDownloadAndTheUploadSaveAnAnswerByOneRuleAndEveryRecordIsLoaded) {
    for (const std::string& answer : {P1 + P2, P1 + P2.substr(0, P2.size() - 1)}) {
        SCOPED_TRACE(answer.back() == '\n' ? "the last record with its LF" : "the last record without its LF");
        EXPECT_EQ(paymentFileText(answer), P1 + P2 + "\r\n");
        deleteFileIfPresent(g->pathOf(ExchangeFile::Payment));
        ASSERT_TRUE(KeepFetchedPayments(*g, messenger, answer));
        EXPECT_EQ(readFile(g->Files.PaymentFileName), P1 + P2 + "\r\n");
        const PaymentFileLoad loaded = LoadPaymentFile(*g->HostDatabase, g->pathOf(ExchangeFile::Payment));
        EXPECT_EQ(loaded.records.size(), 2u);
        EXPECT_EQ(loaded.unendedLine, 0u);
    }
    // An answer with a zero byte the service sent is kept too, for its loading to name the record.
    deleteFileIfPresent(g->pathOf(ExchangeFile::Payment));
    EXPECT_TRUE(KeepFetchedPayments(*g, messenger, "<NUL>" + P1));
    EXPECT_EQ(readFile(g->Files.PaymentFileName), "<NUL>" + P1 + "\r\n");
}

TEST_F(FetchedPaymentsTest, AnAnswerWithoutPaymentsWritesNoPaymentFile) {
    for (const char* answer : {"", "no payments today\n", "X1,U1"}) {
        EXPECT_FALSE(KeepFetchedPayments(*g, messenger, answer)) << answer;
        EXPECT_FALSE(std::filesystem::exists(folder / g->Files.PaymentFileName));
    }
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(FetchedPaymentsTest, APaymentFileThatCannotBeWrittenIsSaidWithTheRecords) {
    std::filesystem::create_directories(folder / g->Files.PaymentFileName / "inside");
    EXPECT_FALSE(KeepFetchedPayments(*g, messenger, New + P2));
    ASSERT_EQ(messenger.shown.size(), 1u);
    const Shown& shown = messenger.shown[0];
    EXPECT_EQ(shown.title, "Hestora Orvanta");
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_EQ(shown.text, std::string(PaymentsNotKeptText) + "\r\r" + New + P2);
    EXPECT_EQ(shown.details.rfind("75 - ", 0), 0u) << shown.details;
}

}  // namespace
}  // namespace tp::test
