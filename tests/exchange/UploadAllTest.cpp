// "Upload All Info NOW" from end to end against the service stand-in: the files it builds, what
// it sends, the message it shows, what happens when the service cannot be reached or the component
// cannot be loaded, the payments that come back with the upload being kept for posting, and a
// cancel by the user (a clear word, nothing more sent, payments already handed out kept).
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "ProgramFolderFixture.h"
#include "ServiceResult.h"
#include "SimServer.h"
#include "UploadAll.h"

#include <fstream>

namespace tp::test {
namespace {

// The text expected for status 9999: a fixed paragraph, then the connection check text for the
// unreachable URL. Paragraphs are separated by "\r\r".
const std::string ErrorTextFor9999 =
    "[Orvanta error] The action could not be performed because of the following error: 9999\r\rPlease notify us "
    "of this error.\r\r" +
    connectionCheckText(unreachableUrl());
// The single line shown after a successful exchange.
const std::string SuccessLine = "[Hestora Orvanta] Successful connection to Pelwin Payment Services!";

// The fixture holds one company, owner 12 and property 3. Tenant 45 (flag Y, balance 0) and tenant
// 46 (flag N, balance 10) each have one unit, so the tenant file gets two lines.
class UploadAllTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        sql("INSERT INTO Company VALUES ('Acme Realty', NULL, '555-0100', NULL);"
            "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) VALUES (12, 'Mary', 'Smith');"
            "INSERT INTO Properties (PropID, POwnerID, PropName, PropCity) VALUES (3, 12, 'Oak Court', 'Springfield');"
            "INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TACH, TCurrBal) "
            "  VALUES (45, 3, 'Ann', 'Lee', 'Y', 0), (46, 3, 'Bob', 'Ray', 'N', 10);"
            "INSERT INTO Units (UTenantID, UAddress) VALUES (45, '12 Oak St Apt 2'), (46, '12 Oak St Apt 3');");
    }

    // The server is given this path with --payments and hands back the records it holds. Each call
    // to givePayments replaces the file's contents, since ofstream truncates by default.
    std::string paymentsFile() const { return folder / "payments.txt"; }
    void givePayments(const std::string& records) const { std::ofstream(paymentsFile()) << records; }
};

// Success returns true and records "True" and 200. The server log must show requests of the kinds
// s, t and p, including tenant 46's line with its balance of 10.
TEST_F(UploadAllTest, SendsEveryLineAndReportsSuccess) {
    SimServer sim;
    logIn(sim.url());
    EXPECT_TRUE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{SuccessLine});
    EXPECT_EQ(g->Last.LastResult, "True");
    EXPECT_EQ(g->Last.LastStatus, 200);
    EXPECT_FALSE(messenger.busy);
    const std::string log = sim.log();
    EXPECT_NE(log.find("op=s"), std::string::npos);
    EXPECT_NE(log.find("op=t status=200 data=\"HXOR|O12|P3|U46|T46|10|"), std::string::npos);
    EXPECT_NE(log.find("op=p"), std::string::npos);
}

// The shown text is exactly ErrorTextFor9999. The connection failure reason travels only in the
// details, and the message appears after the busy state has ended. The result is recorded as
// "False" with status 9999. The setup and tenant files stay on disk.
TEST_F(UploadAllTest, UnreachableServiceShowsTheDefaultMessageWithTheReasonAndKeepsBothFiles) {
    logIn(unreachableUrl());
    EXPECT_FALSE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{ErrorTextFor9999});
    // The text stays as it is; the component's reason travels with it as details.
    EXPECT_NE(messenger.shown[0].details.find("Couldn't connect to server"), std::string::npos)
        << messenger.shown[0].details;
    EXPECT_FALSE(messenger.shown[0].busyWhenShown);
    EXPECT_EQ(g->Last.LastResult, "False");
    EXPECT_EQ(g->Last.LastStatus, 9999);
    EXPECT_TRUE(std::filesystem::exists(folder / g->Files.SetupFileName));
    EXPECT_TRUE(std::filesystem::exists(folder / g->Files.TenantListFileName));
}

// With Units emptied, no tenant file is written and no t request is sent, yet the upload still
// succeeds.
TEST_F(UploadAllTest, WithNoOccupiedUnitTheUploadSendsNoTenantLine) {
    sql("DELETE FROM Units");
    SimServer sim;
    logIn(sim.url());
    EXPECT_TRUE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{SuccessLine});
    EXPECT_FALSE(std::filesystem::exists(folder / g->Files.TenantListFileName));
    EXPECT_EQ(sim.log().find("op=t"), std::string::npos);
}

// Only the login message is shown, and not even the setup file is created.
TEST_F(UploadAllTest, MissingLoginShowsOnlyTheLoginMessageAndWritesNothing) {
    g->Login.LoginMissing = true;
    EXPECT_FALSE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{"[Login Message] You must have a valid LOGIN entry in the User Name, Password, "
                                       "and URL. Please correct that and try again."});
    EXPECT_FALSE(std::filesystem::exists(folder / "HX_Pelwin_Setup_HXOR.txt"));
}

// Both failures happen before any request. A library path that does not exist gives a message
// starting "429 - ", and an empty Company table gives one starting "3021 - ". Each case shows
// exactly one message, ends with busy off, and leaves the server log without any op= entry.
TEST_F(UploadAllTest, ErrorsWhileBuildingOrCreatingAreReportedAndNothingIsSent) {
    struct Case {
        const char* name;
        bool emptyCompany;
        bool missingLibrary;
        const char* expectedStart;
    } cases[] = {
        {"component not loadable", false, true, "[Orvanta Error Message] 429 - "},
        {"empty Company table", true, false, "[Orvanta Error Message] 3021 - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the shown messages per case makes the size check count only this case.
        messenger.shown.clear();
        // The deletion persists into later cases, which is why the case with a company runs first.
        if (c.emptyCompany) sql("DELETE FROM Company");
        SimServer sim;
        logIn(sim.url());
        // The lambda captures this to reach the fixture's folder.
        UploaderFactory factory = c.missingLibrary ? UploaderFactory([this] {
            return std::make_unique<UploaderComponent>(folder / "no-such-libquenta.so");
        })
                                                   : defaultUploaderFactory();
        EXPECT_FALSE(UploadAllInfoNow(*g, messenger, factory));
        ASSERT_EQ(messenger.shown.size(), 1u);
        // rfind with position 0 equal to 0 means the line starts with the expected prefix.
        EXPECT_EQ(messenger.lines()[0].rfind(c.expectedStart, 0), 0u) << messenger.lines()[0];
        EXPECT_FALSE(messenger.busy);
        EXPECT_EQ(sim.log().find("op="), std::string::npos);
    }
}

// Returned payments are added to the payment file. With no pending file it holds only the returned
// record, followed by "\r\n". With a pending "first\r\n", the result is first + second + "\r\n":
// the earlier trailing "\r\n" does not stay between the records. Both cases show the success line
// and then the payments-kept line.
TEST_F(UploadAllTest, PaymentsThatComeBackWithTheUploadAreKeptForPosting) {
    const std::string first = "P3,U45,T45,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
    const std::string second = "P3,U46,T46,99.50,12/03/2026,,12/04/2026,ACH,Late Fee\n";
    struct Case {
        const char* name;
        // An empty string is still non-null, so the "pending file" case writes the file.
        const char* pending;  // nullptr: no payment file pending
        std::string expected;
    } cases[] = {
        {"no pending file", nullptr, second + "\r\n"},
        {"pending file", "", first + second + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        logIn();
        // The file left by the previous case is removed so that the "no pending file" case really
        // starts without one.
        std::filesystem::remove(folder / g->Files.PaymentFileName);
        if (c.pending) writeFile(g->Files.PaymentFileName, first + "\r\n");
        givePayments(second);
        SimServer sim({"--payments", paymentsFile()});
        logIn(sim.url());
        EXPECT_TRUE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
        EXPECT_EQ(readFile(g->Files.PaymentFileName), c.expected);
        EXPECT_EQ(messenger.lines(),
                  (std::vector<std::string>{SuccessLine, std::string("[Hestora Orvanta] ") + PaymentsKeptText}));
    }
}

// The stalled request decides the outcome. A stalled tenant line is dropped and the payment
// request is never sent. A stalled payment request, held 2 seconds, is completed, so its payments
// are kept.
TEST_F(UploadAllTest, ACancelSaysHowFarItGotAndKeepsThePaymentsAlreadyHandedOut) {
    const std::string payments = "P3,U45,T45,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
    struct Case {
        const char* name;
        // The format is "<op>:<n>". Its first character is the request kind, used below to find
        // "op=<op> stalling" in the log.
        const char* stall;  // the request the user cancels during
        const char* stallSeconds;
        std::vector<std::string> expected;
        std::string paymentFile;  // "" when none is written
    } cases[] = {
        // A tenant line waiting for its answer is dropped at once, and the payment request is never sent.
        {"on a tenant line", "t:1", "120", {"[Hestora Orvanta] The exchange was cancelled after 2 of 5 lines."}, ""},
        // The payment request in flight (its answer held 2 seconds after the cancel, within the
        // grace a request still receiving is given) is completed: what the service handed out is kept.
        {"on the payment request",
         "p:1",
         "2",
         {"[Hestora Orvanta] The exchange was cancelled after 5 of 5 lines.",
          std::string("[Hestora Orvanta] ") + PaymentsKeptText},
         payments + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        logIn();
        std::filesystem::remove(folder / g->Files.PaymentFileName);
        givePayments(payments);
        SimServer sim({"--payments", paymentsFile(), "--stall", c.stall, "--stall-seconds", c.stallSeconds});
        logIn(sim.url());
        const std::string op = std::string(c.stall).substr(0, 1);
        // The cancel fires once the server has logged that it is stalling on the chosen request.
        messenger.cancelStepWhen([&] { return sim.log().find("op=" + op + " stalling") != std::string::npos; });
        EXPECT_FALSE(UploadAllInfoNow(*g, messenger, defaultUploaderFactory()));
        EXPECT_EQ(messenger.lines(), c.expected);
        // Even the first message is shown after the busy state has ended.
        EXPECT_FALSE(messenger.shown[0].busyWhenShown);
        // A cancel is recorded like an unreachable service: "False" and 9999.
        EXPECT_EQ(g->Last.LastResult, "False");
        EXPECT_EQ(g->Last.LastStatus, 9999);
        // An absent file compares as "", matching the cases where no payment file is expected.
        EXPECT_EQ(fileExists(folder / g->Files.PaymentFileName) ? readFile(g->Files.PaymentFileName) : "",
                  c.paymentFile);
        // stop() returns the log after the server ends, so requests finished after the cancel are
        // included.
        const std::string log = sim.stop();
        if (op == "t") {
            // The search for a second "op=t" starts after the first one, so a miss means no tenant
            // line was sent after the stalled one.
            EXPECT_EQ(log.find("op=t", log.find("op=t") + 1), std::string::npos) << "nothing sent after it:\n" << log;
            EXPECT_EQ(log.find("op=p"), std::string::npos) << log;
        } else {
            // The stalled payment request still completed with status 200.
            EXPECT_NE(log.find("op=p status=200 stalled"), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace tp::test
