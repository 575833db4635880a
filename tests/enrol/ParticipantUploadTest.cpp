// The participant uploads against the service stand-in: the owner and vendor lists reach the owner
// and vendor address (also from a service address without a path, which keeps its host) and the
// stand-in then knows the activated participants; an address that cannot be used is said and
// nothing is sent; the tenant list is sent as tenant lines and the payments its payment request
// brings are kept; a missing tenant file is said and nothing is sent; a failure is reported.
#include "DemoPortfolio.h"
#include "EnrolmentList.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "ParticipantUploads.h"
#include "ProgramFolderFixture.h"
#include "ServiceResult.h"
#include "SimServer.h"
#include "TenantListFile.h"

#include <fstream>

namespace tp::test {
namespace {

const std::string SuccessLine = "[Hestora Orvanta] Successful connection to Pelwin Payment Services!";

class ParticipantUploadTest : public ProgramFolderFixture {
protected:
    std::string stateFile() const { return (folder / "sim-state.txt").string(); }
    std::string state() const { return readFileBytes(stateFile()); }
};

class DemoUploadTest : public ParticipantUploadTest {
protected:
    DemoUploadTest() { fillDemoPortfolio(*g->HostDatabase); }
};

TEST_F(DemoUploadTest, OwnerAndVendorListsReachTheServiceWhichThenKnowsTheActivatedParticipants) {
    SimServer sim({"--state", stateFile()});
    // The address without a path keeps its host: the lists go to http://127.0.0.1:PORT/evendorpay.php.
    logIn("http://127.0.0.1:" + std::to_string(sim.port()));
    EXPECT_TRUE(UploadOwnerList(*g, messenger, defaultUploaderFactory()));
    EXPECT_TRUE(UploadVendorList(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(), (std::vector<std::string>{SuccessLine, SuccessLine}));
    EXPECT_EQ(g->Last.LastResult, "True");
    EXPECT_EQ(g->Last.LastStatus, 200);
    EXPECT_EQ(state(),
              "participant\tO1\tactivate\nparticipant\tO%1\tactivate\nparticipant\tO2\tdeactivate\n"
              "participant\tO3\tactivate\nparticipant\tO4\tdeactivate\n"
              "participant\tV1\tactivate\nparticipant\tV2\tdeactivate\nparticipant\tV3\tactivate\n");
    EXPECT_NE(sim.log().find("op=v status=200 data=\"O%1|Owner|Tom Lee|12 Oak St Suite 4|"), std::string::npos);
}

TEST_F(DemoUploadTest, AnOwnerAddressThatCannotBeUsedIsSaidAndNothingIsSent) {
    SimServer sim;
    logIn("127.0.0.1:" + std::to_string(sim.port()) + "/integration/upload.php");
    EXPECT_FALSE(UploadOwnerList(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{"[Orvanta error] The service URL is not an http:// or https:// address with a "
                                       "host name, so nothing was sent. Please reset your URL, User Name and Password "
                                       "from the main Orvanta screen."});
    EXPECT_EQ(sim.log().find("op="), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / g->Files.OwnerListFileName));
}

TEST_F(DemoUploadTest, TheTenantListGoesAsTenantLinesAndPaymentsItBringsAreKept) {
    const std::string payment = "P10,U101,T101,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
    std::ofstream(folder / "payments.txt") << payment;
    SimServer sim({"--payments", (folder / "payments.txt").string(), "--state", stateFile()});
    logIn(sim.url());
    WriteTenantListFile(*g, messenger);
    EXPECT_TRUE(UploadTenantList(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(),
              (std::vector<std::string>{SuccessLine, std::string("[Hestora Orvanta] ") + PaymentsKeptText}));
    EXPECT_EQ(readFile(g->Files.PaymentFileName), payment + "\r\n");
    EXPECT_NE(state().find("participant\tT101\tactivate\n"), std::string::npos) << state();
    EXPECT_NE(state().find("participant\tT104\tdelete\n"), std::string::npos) << state();
    EXPECT_EQ(sim.log().find("op=s"), std::string::npos);
}

TEST_F(ParticipantUploadTest, AMissingTenantFileIsSaidAndNothingIsSent) {
    SimServer sim;
    logIn(sim.url());
    EnrolmentList tenants(*g, TenantEnrolment());
    tenants.ListChanged = true;  // closing a changed list whose occupancy join is empty
    EXPECT_FALSE(tenants.close(messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{"[Tenant Orvanta] The Tenant Orvanta file was not found. Please make sure that "
                                       "you have set up the Tenants that are participating in the Orvanta system."});
    EXPECT_EQ(sim.log().find("op="), std::string::npos);
}

TEST_F(ParticipantUploadTest, AnUnreachableServiceIsReportedWithItsStatus) {
    sql("INSERT INTO Vendors (VenID, VenName, VACH) VALUES (1, 'Ace Plumbing', 'Y')");
    logIn(unreachableUrl());
    EXPECT_FALSE(UploadVendorList(*g, messenger, defaultUploaderFactory()));
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{"[Orvanta error] The action could not be performed because of the following "
                                       "error: 9999\r\rPlease notify us of this error.\r\r" +
                                       connectionCheckText(unreachableUrl())});
    EXPECT_EQ(g->Last.LastResult, "False");
    EXPECT_EQ(g->Last.LastStatus, 9999);
    EXPECT_EQ(readFile(g->Files.VendorListFileName), "V1|Vendor|Ace Plumbing|||||||||||activate\r\n");
}

}  // namespace
}  // namespace tp::test
