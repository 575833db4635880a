// https: the stand-in serves TLS with a certificate from a test authority.
// Trusted through QUENTA_CA_FILE the upload succeeds; a certificate for
// another host name, or one from an authority nobody named, is refused.
#include "QuentaTestSupport.h"

#include <cstdlib>

using namespace qt;

namespace {

// The fixture's TearDown removes QUENTA_CA_FILE so that the trust setting one test makes does not
// carry into later tests, since the variable is process-wide.
class QuentaTlsTest : public FolderTest {
protected:
    void TearDown() override {
        unsetenv("QUENTA_CA_FILE");
        FolderTest::TearDown();
    }
    // Builds a path inside TEST_CERTIFICATE_FOLDER, for example "ca.pem" becomes
    // TEST_CERTIFICATE_FOLDER + "/ca.pem".
    static std::string cert(const std::string& name) {
        return std::string(TEST_CERTIFICATE_FOLDER) + "/" + name;
    }
    std::string httpsUrl(const SimServer& sim) const {
        return "https://127.0.0.1:" + std::to_string(sim.port()) + "/integration/evendorpay.php";
    }
};

TEST_F(QuentaTlsTest, TrustedAuthorityAndMatchingHostSucceed) {
    writeFile("pay.txt", "P1,U2,T2,100,6/1/2010,,6/2/2010,ACH,Rent\n");
    SimServer sim({"--user", "u", "--password", "p", "--payments", "pay.txt", "--cert",
                       cert("server.pem"), "--key", cert("server.key")});
    // The authority is named after the server starts but before the Uploader connects, so the
    // connection made below already trusts it.
    setenv("QUENTA_CA_FILE", cert("ca.pem").c_str(), 1);
    Uploader u;
    u.connect(httpsUrl(sim), "u", "p");
    const Outcome o = u.tenants("S000001\r\n", "");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.status, 200);
    EXPECT_EQ(o.payments, "P1,U2,T2,100,6/1/2010,,6/2/2010,ACH,Rent\n");
    // The log entry shows that the payments operation reached the server on the first connection
    // and was answered with 200.
    EXPECT_NE(sim.log().find("conn=1 req=2 op=p status=200"), std::string::npos)
        << sim.log();
}

TEST_F(QuentaTlsTest, UntrustedOrMismatchedCertificateIsRefused) {
    struct Case {
        const char* name;
        const char* certificate;
        bool trustAuthority;
    };
    // Each case breaks one condition: "other" is a certificate whose authority is trusted but
    // whose name does not match, and "server" has the right name while no authority is named.
    const Case cases[] = {
        {"certificate for another host name", "other", true},
        {"authority not trusted", "server", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case keeps each case's port and log apart.
        SimServer sim({"--user", "u", "--password", "p", "--cert",
                           cert(std::string(c.certificate) + ".pem"), "--key",
                           cert(std::string(c.certificate) + ".key")});
        if (c.trustAuthority) {
            setenv("QUENTA_CA_FILE", cert("ca.pem").c_str(), 1);
        } else {
            // The previous case may have set the variable, so the untrusted case has to clear it
            // explicitly.
            unsetenv("QUENTA_CA_FILE");
        }
        Uploader u;
        u.connect(httpsUrl(sim), "u", "p");
        const Outcome o = u.tenants("S000001\r\n", "");
        EXPECT_EQ(o.result, 0);
        // A refused handshake gives Result 0 and status 9999, and Payments still carries some text
        // rather than staying empty.
        EXPECT_EQ(o.status, 9999);
        EXPECT_FALSE(o.payments.empty());
        EXPECT_EQ(sim.log().find("op="), std::string::npos); // nothing was sent
    }
}

} // namespace
