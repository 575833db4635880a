// remittance and payouts from the command line on three posted payment runs (PaidRunsFixture.h):
// the advices of a run read back from the PDF with pdftotext, a payee to a page, the rejected
// check left out, on Letter and A4; one payee's advice; the runs that cannot be advised of (an
// amount in the journal that cannot be read exactly among them); the
// history's run IDs; and the payouts of two years, as a table and as a golden CSV.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "GoldenFile.h"
#include "HostDatabase.h"
#include "PaidRunsFixture.h"
#include "PdfText.h"
#include "PostingJournal.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <sstream>

namespace tp {
namespace {

using test::pdfInfo;

// The pages of a PDF, each as its lines with their blanks run together.
std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
    // Text starts on one page. Each form feed opens a new page and is taken out of its line, so
    // the text after it lands on the new page.
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream text(test::pdfText(pdf));
    for (std::string line; std::getline(text, line);) {
        for (std::size_t form; (form = line.find('\f')) != std::string::npos;) {
            pages.emplace_back();
            line.erase(form, 1);
        }
        // Runs of blanks are collapsed and the ends trimmed, so comparisons do not depend on how
        // pdftotext lays out columns. Lines left empty are dropped.
        line = std::regex_replace(line, std::regex(" +"), " ");
        if (!line.empty() && line.front() == ' ') line.erase(0, 1);
        if (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) pages.back().push_back(line);
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

class RemittanceCliTest : public CliTest {
protected:
    // The three runs are posted in a separate program folder. Resetting its host database handle
    // lets go of the file, and then the host database and the posting journal are copied into the
    // folder that the command line uses.
    void SetUp() override {
        CliTest::SetUp();
        test::ProgramFolder program;
        program.logIn();
        test::postPaidRuns(program);
        program.g->HostDatabase.reset();
        for (const char* name : {HostDatabase::FileName, PostingJournal::FileName})
            std::filesystem::copy_file(program.folder / name, folder / name);
    }
};

TEST_F(RemittanceCliTest, TheAdviceOfARunHasAPageForEachPayeeItPaidWithTheChecksAndTheirSplits) {
    // The same run is printed on both papers. Apart from the page size, every page's text must
    // come out the same.
    for (const std::string paper : {"letter", "a4"}) {
        SCOPED_TRACE(paper);
        const CliRun run = cli("remittance 2 advice.pdf --paper " + paper);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "[Orvanta Remittance] Remittance advices for 3 payees of the payment run of 1/5/2026 "
                              "are printed.\n\n" +
                                  (folder / "advice.pdf").string() + "\n");
        const auto pages = pdfPages(folder / "advice.pdf");
        const std::vector<std::string> office = {
            "Acme Realty", "1 Main St Floor 2", "Springfield, IL 62701", "E-mail: office@acme.test",
            "Telephone: 555-0100", "Remittance Advice", "Payment run 2 of 1/5/2026",
            "Paid by electronic transfer through Orvanta"};
        // Builds the expected page: the office header, then the payee's block, then the page
        // number as its last line.
        auto page = [&](std::vector<std::string> payee, const char* number) {
            std::vector<std::string> lines = office;
            lines.insert(lines.end(), payee.begin(), payee.end());
            lines.push_back(number);
            return lines;
        };
        ASSERT_EQ(pages.size(), 3u);
        // The splits add up to the check: $60.00 plus $40.00 makes the $100.00 total. On the next
        // page, $100.00 plus $50.00 makes $150.00.
        EXPECT_EQ(pages[0], page({"Paid to (payee O12):", "Mary Smith, Jr.", "8 Elm Rd", "Dover, DE 19901",
                                  "Date CkID Invoice Remark Amount", "3/2/2026 101 INV-1 March draw $100.00",
                                  "Unit U201 12 Oak St Apt 1 Unit repair $60.00",
                                  "Owner O12 Mary Smith, Jr. Owner draw $40.00",
                                  "Total paid to Mary Smith, Jr. $100.00"},
                                 "1"));
        EXPECT_EQ(pages[1], page({"Paid to (payee V3):", "Green Lawn Care", "Attn: Gus Green", "1 Meadow Dr",
                                  "Austin, TX 78703", "Date CkID Invoice Remark Amount",
                                  "3/1/2026 107 GL-7 Lawn $150.00", "Property P10 Oak Court Mowing $100.00",
                                  "Account 6900 Misc $50.00", "Total paid to Green Lawn Care $150.00"},
                                 "2"));
        // A second owner at the owner's address; the rejected check to O%30 is on no page.
        EXPECT_EQ(pages[2], page({"Paid to (payee O%17):", "Tom Lee", "2 Lake Dr Apt 3", "Salem, OR",
                                  "Date CkID Invoice Remark Amount", "3/1/2026 102 $25.50",
                                  "Tenant and unit T201 Maria Garcia, 12 Oak St Apt 1 $25.50",
                                  "Total paid to Tom Lee $25.50"},
                                 "3"));
        // The page size is read with pdfinfo, in points: 595 x 842 for A4 and 612 x 792 for
        // letter.
        const std::string size = paper == "a4" ? "595 x 842 pts (A4)" : "612 x 792 pts (letter)";
        EXPECT_NE(pdfInfo(folder / "advice.pdf").find(size), std::string::npos) << pdfInfo(folder / "advice.pdf");
    }
}

TEST_F(RemittanceCliTest, OnePayeesAdviceAndRunsThatCannotBeAdvisedOf) {
    // "last" selects run 3, the latest, as its "Payment run 3" line shows.
    const CliRun one = cli("remittance last one.pdf --payee O12");
    ASSERT_EQ(one.exitCode, 0) << one.output;
    const auto pages = pdfPages(folder / "one.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "2/9/2026 111 INV-11 February draw $200.00"), pages[0].end());
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "Payment run 3 of 2/10/2026"), pages[0].end());

    {
        SQLite::Database journal((folder / PostingJournal::FileName).string(), SQLite::OPEN_READWRITE);
        // Run 3 is marked interrupted and run 1's amounts are made text, so that each of the
        // refusals below has its cause in the journal.
        journal.exec("UPDATE PaymentRuns SET State = 'interrupted' WHERE RunID = 3");
        journal.exec("UPDATE RunChecks SET Amount = '1,250.00' WHERE RunID = 1");
    }
    const std::pair<std::string, std::string> refused[] = {
        {"remittance 9 x.pdf", "There is no payment run 9 on record."},
        {"remittance 2 x.pdf --payee V4", "The payment run 2 paid nothing to V4."},
        {"remittance last x.pdf",
         "The payment run 3 is interrupted: its checks may be paid: it has no paid checks on record to advise of."},
        {"remittance 1 x.pdf",
         "The payment run 1 cannot be advised: Type mismatch: the amount of check 110 of payment run 1 in the journal "
         "holds '1,250.00', which is not a plain number."},
    };
    for (const auto& [args, message] : refused) {
        SCOPED_TRACE(args);
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, "[Orvanta Remittance] " + message + "\n");
    }
    // No refusal leaves a PDF behind.
    EXPECT_FALSE(fileExists(folder / "x.pdf"));
    // Usage errors exit with 2: missing arguments, a run that is not a number, --payee without a
    // value, a payee ID without its letter, and a paper other than letter or a4.
    for (const char* wrong : {"remittance", "remittance 2", "remittance two x.pdf", "remittance 2 x.pdf --payee",
                              "remittance 2 x.pdf --payee 12", "remittance 2 x.pdf --paper legal"})
        EXPECT_EQ(cli(wrong).exitCode, 2) << wrong;
}

TEST_F(RemittanceCliTest, HistoryListsEachRunWithItsId) {
    const CliRun history = cli("history");
    EXPECT_NE(history.output.find("\nRun  Sent "), std::string::npos) << history.output;
    // Only the presence of each run's line is checked, not their order: the ID first, then when
    // the run was sent.
    for (const char* run : {"\n3    2/10/2026 11:00 AM", "\n2    1/5/2026 9:30 AM", "\n1    12/30/2025 4:00 PM"})
        EXPECT_NE(history.output.find(run), std::string::npos) << run << "\n" << history.output;
}

// For 2026, O12 has two checks, $100.00 from run 2 and $200.00 from run 3, which makes $300.00.
// First and Last are the run dates 1/5/2026 and 2/10/2026, not the check dates. The rejected check
// to O%30 is not listed.
TEST_F(RemittanceCliTest, PayoutsListEachPayeePaidInTheYearAndWriteTheGoldenCsv) {
    const CliRun year2026 = cli("payouts --year 2026 --csv payouts.csv");
    ASSERT_EQ(year2026.exitCode, 0) << year2026.output;
    EXPECT_EQ(year2026.output,
              "Payee ID  Name             Checks  Total    First     Last\n"
              "O12       Mary Smith, Jr.  2       $300.00  1/5/2026  2/10/2026\n"
              "O%17      Tom Lee          1       $25.50   1/5/2026  1/5/2026\n"
              "V3        Green Lawn Care  1       $150.00  1/5/2026  1/5/2026\n"
              "Written to " +
                  (folder / "payouts.csv").string() + "\n");
    test::expectMatchesGolden("remittance/payouts-2026.csv", readFileBytes(folder / "payouts.csv"));

    // Run 1, sent 12/30/2025, falls in 2025 and paid Ann Lee alone.
    EXPECT_EQ(cli("payouts --year 2025").output,
              "Payee ID  Name     Checks  Total    First       Last\n"
              "O17       Ann Lee  1       $100.00  12/30/2025  12/30/2025\n");
    EXPECT_EQ(cli("payouts --year 2024").output, "No owner or vendor was paid by Orvanta transfer in 2024.\n");
    // Usage errors exit with 2: no --year, a two-digit year, --csv without a file, and the year
    // given without --year.
    for (const char* wrong : {"payouts", "payouts --year 26", "payouts --year 2026 --csv", "payouts 2026"})
        EXPECT_EQ(cli(wrong).exitCode, 2) << wrong;
}

}  // namespace
}  // namespace tp
