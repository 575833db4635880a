// The stand-in's own behaviour: the token check (Windows-1252 on both sides),
// the one script path, the payments handed out once (new ones each start,
// dated today, with check numbers not used before, and on every second start
// with --return-every 2 the return of one handed out before), bill answers 0 and 4,
// accepted bills not counted twice, the portfolio and participants kept by
// their own keys between runs, the raw parameters ("+" stays "+", CR LF inside
// the data), its fault options, connections served side by side, and its
// command line. Driven through the component where it can be, and with raw
// requests where the component would never send them.
#include "QuentaTestSupport.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <unistd.h>

using namespace qt;

namespace {

class PelwinSimTest : public FolderTest {
protected:
    std::vector<std::string> credentials() const { return {"--user", "u", "--password", "p"}; }
    // Today as the stand-in writes dates (MM/DD/YYYY).
    static std::string today() {
        char text[16];
        const std::time_t now = std::time(nullptr);
        std::strftime(text, sizeof text, "%m/%d/%Y", std::localtime(&now));
        return text;
    }
    // What each of `starts` starts of the stand-in with `args` hands out to its first request.
    static std::vector<std::string> handOut(const std::vector<std::string>& args, int starts) {
        std::vector<std::string> handedOut;
        for (int start = 0; start < starts; ++start) {
            SimServer sim(args);
            Uploader u;
            u.connect(sim.url(), "u", "p");
            handedOut.push_back(u.tenants("", "").payments);
        }
        return handedOut;
    }
};

TEST_F(PelwinSimTest, WrongTokenGets401AndOtherPathsGet404) {
    SimServer sim(credentials());
    Uploader u;
    u.connect(sim.url(), "u", "wrong");
    EXPECT_EQ(u.tenants("S000001\r\n", "").status, 401);

    const std::string token = "dTpwOg=="; // u:p:
    const std::string other = rawExchange(
        sim.port(), "GET /integration/other.php?op=p&token=" + token +
                        " HTTP/1.0\r\nHost: x\r\n\r\n");
    EXPECT_EQ(other.rfind("HTTP/1.0 404", 0), 0u) << other;
    const std::string right = rawExchange(
        sim.port(), "GET /integration/upload.php?op=p&token=" + token +
                        " HTTP/1.0\r\nHost: x\r\n\r\n");
    EXPECT_EQ(right.rfind("HTTP/1.0 200", 0), 0u) << right;
    // Parameters may come in the body alone.
    const std::string body = "op=p&token=" + token;
    const std::string inBody = rawExchange(
        sim.port(), "GET /integration/upload.php HTTP/1.0\r\nHost: x\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(inBody.rfind("HTTP/1.0 200", 0), 0u) << inBody;
}

TEST_F(PelwinSimTest, PaymentsAreHandedOutOnce) {
    writeFile("pay.txt", "P1,U2,T2,100,6/1/2010,,6/2/2010,ACH,Rent\nP1,U3,T3,50,6/1/2010,77,6/2/2010,Check,Late Fee");
    SimServer sim({"--user", "u", "--password", "p", "--payments", "pay.txt", "--fail", "s=503"});
    {
        Uploader u;
        u.connect(sim.url(), "u", "p");
        const Outcome o = u.tenants("", "");
        EXPECT_EQ(o.payments, "P1,U2,T2,100,6/1/2010,,6/2/2010,ACH,Rent\n"
                              "P1,U3,T3,50,6/1/2010,77,6/2/2010,Check,Late Fee\n");
        const Outcome again = u.tenants("S000001\r\n", "");
        EXPECT_EQ(again.status, 503); // the --fail on "s"
        EXPECT_EQ(again.result, 1);
        EXPECT_EQ(again.payments, "");
    }
    const std::string out = sim.stop();
    EXPECT_NE(out.find("stopped: requests=3 connections=2"), std::string::npos) << out;
}

TEST_F(PelwinSimTest, EveryStartHandsOutFreshPaymentsDatedTodayWithChecksNotUsedBefore) {
    writeFile("pay.txt", "P1,U2,T2,100.00,{today},{check},{today},ACH,Rent\n"
                         "P1,U3,T3,50.00,{today},{check},{today},ACH,Rent\n");
    const std::string day = today();
    const std::vector<std::string> handedOut =
        handOut({"--user", "u", "--password", "p", "--payments", "pay.txt", "--state", "state.txt"}, 2);
    EXPECT_EQ(handedOut[0], "P1,U2,T2,100.00," + day + ",1001," + day + ",ACH,Rent\n"
                            "P1,U3,T3,50.00," + day + ",1002," + day + ",ACH,Rent\n");
    EXPECT_EQ(handedOut[1], "P1,U2,T2,100.00," + day + ",1003," + day + ",ACH,Rent\n"
                            "P1,U3,T3,50.00," + day + ",1004," + day + ",ACH,Rent\n");
}

TEST_F(PelwinSimTest, EverySecondStartAddsTheReturnOfAPaymentAnEarlierStartHandedOut) {
    writeFile("pay.txt", "P1,U2,T2,100.00,6/1/2010,{check},6/2/2010,ACH,Rent\n"
                         "P1,U3,T3,50.00,6/1/2010,{check},6/2/2010,ACH,Rent\n");
    const std::string day = today();
    const std::vector<std::string> handedOut = handOut({"--user", "u", "--password", "p", "--payments", "pay.txt",
                                                        "--state", "state.txt", "--return-every", "2",
                                                        "--return-reason", "R08"},
                                                       4);
    const std::string fresh3 = "P1,U2,T2,100.00,6/1/2010,1005,6/2/2010,ACH,Rent\n"
                               "P1,U3,T3,50.00,6/1/2010,1006,6/2/2010,ACH,Rent\n";
    EXPECT_EQ(handedOut[0].find('-'), std::string::npos) << handedOut[0];
    EXPECT_EQ(handedOut[2], fresh3);
    // The first payment not returned yet comes back, dated today, with its check number and reason.
    EXPECT_EQ(handedOut[1].substr(handedOut[1].find("P1,U2,T2,-")),
              "P1,U2,T2,-100.00," + day + ",1001," + day + ",ACH,Rent,R08\n");
    EXPECT_EQ(handedOut[3].substr(handedOut[3].find("P1,U3,T3,-")),
              "P1,U3,T3,-50.00," + day + ",1002," + day + ",ACH,Rent,R08\n");
}

TEST_F(PelwinSimTest, BillsAreAcceptedForActivatedPayeesOnlyAndOnce) {
    SimServer sim({"--user", "u", "--password", "p", "--state", "state.txt"});
    Uploader u;
    u.connect(sim.url(), "u", "p");
    const Outcome first = u.bills(
        "V3|Vendor|Acme|1 Main St|Town|ST|12345||||||a@b.c|activate\r\n"
        "O5|Owner|Ann Lee|2 Oak St|Town|ST|12345||||||a@b.c|deactivate\r\n"
        "O%5|Owner|Bob Lee|2 Oak St|Town|ST|12345|||||||activate\r\n",
        "B1|V3|June|10.5\r\nB2|O5||20\r\nB3|O%5||30\r\nB4|V9||40\r\n", "B1|V3|June|10.5\r\n");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.payments, "V3,B1,0\nO5,B2,4\nO%5,B3,0\nV9,B4,4\nV3,B1,0\n");
    EXPECT_EQ(readFile("state.txt"),
              "participant\tV3\tactivate\nparticipant\tO5\tdeactivate\n"
              "participant\tO%5\tactivate\nbill\tB1\nbill\tB3\nrepeat\tB1\n");  // B1 sent twice, paid once
    sim.stop();

    // A later run knows the activated payees and the accepted bills.
    SimServer later({"--user", "u", "--password", "p", "--state", "state.txt"});
    Uploader v;
    v.connect(later.url(), "u", "p");
    EXPECT_EQ(v.bills("", "B5|V3||1\r\nB3|O%5||30\r\nB6|O5||2\r\n", "").payments,
              "V3,B5,0\nO%5,B3,0\nO5,B6,4\n");
    EXPECT_NE(readFile("state.txt").find("bill\tB5\n"), std::string::npos);
}

TEST_F(PelwinSimTest, DataKeepsPlusSignsAndLineBreaks) {
    SimServer sim(credentials());
    Uploader u;
    u.connect(sim.url(), "u", "p");
    // "~~~" encodes as "fn5+", "???" as "Pz8/"; 60 characters break the Base64 line.
    const std::string line = "T1|~~~|???|" + std::string(49, 'x');
    EXPECT_EQ(u.tenants("", line + "\r\n").status, 200);
    EXPECT_NE(sim.log().find("op=t status=200 data=\"" + line + "\\r\""), std::string::npos)
        << sim.log();
}

TEST_F(PelwinSimTest, FaultOptionsStallDropAndFail) {
    // Dropping the connection is a network error for the component.
    SimServer dropping({"--user", "u", "--password", "p", "--drop", "p"});
    Uploader u;
    u.connect(dropping.url(), "u", "p");
    const Outcome dropped = u.tenants("S000001\r\n", "");
    EXPECT_EQ(dropped.status, 9999);
    EXPECT_EQ(dropped.result, 0);

    SimServer failing({"--user", "u", "--password", "p", "--fail", "v=501", "--fail", "b=503"});
    Uploader v;
    v.connect(failing.url(), "u", "p");
    const Outcome failed = v.bills("V3|Vendor|x|||||||||||activate\r\n", "B1|V3||1\r\n", "");
    EXPECT_EQ(failed.status, 501);
    EXPECT_EQ(failed.payments, "");

    // A stalled answer comes, late, after the configured time; "p:2" stalls the second only.
    SimServer stalling({"--user", "u", "--password", "p", "--stall", "p:2",
                        "--stall-seconds", "1"});
    const std::string request =
        "GET /integration/upload.php?op=p&token=dTpwOg== HTTP/1.0\r\n\r\n";
    EXPECT_EQ(rawExchange(stalling.port(), request).rfind("HTTP/1.0 200", 0), 0u);
    const std::string late = rawExchange(stalling.port(), request);
    EXPECT_EQ(late.rfind("HTTP/1.0 200", 0), 0u) << late;
    const std::string log = stalling.log();
    EXPECT_NE(log.find("req=1 op=p status=200 data="), std::string::npos) << log;
    EXPECT_NE(log.find("req=2 op=p stalling\n"), std::string::npos) << log;
    EXPECT_NE(log.find("req=2 op=p status=200 stalled"), std::string::npos) << log;
}

} // namespace
