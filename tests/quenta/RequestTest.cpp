// What goes on the wire: the request line, headers and body, the fixed target
// whatever the URL's path, the Base64 line breaks of data and token, CR and LF
// escaped only in the target, the line splitting, Windows-1252 text, and one
// kept-alive connection per operation.
#include "QuentaTestSupport.h"

#include "encoding/Base64.h"

using namespace qt;

namespace {

// Every request gets status 200. Op "p" gets an empty body, and any other op gets two lines that
// each end in CR LF.
class QuentaRequestTest : public FolderTest {
protected:
    ScriptedServer server{[](const RecordedRequest& r) {
        return answer(200, r.op() == "p" ? "" : "OK\r\nsecond line\r\n");
    }};

    // Collects the recorded requests of one op, in the order they arrived.
    std::vector<RecordedRequest> ofOp(const std::string& op) const {
        std::vector<RecordedRequest> out;
        for (const auto& r : server.requests()) {
            if (r.op() == op) {
                out.push_back(r);
            }
        }
        return out;
    }
};

TEST_F(QuentaRequestTest, RequestIsAnHttp10GetWithTheParametersInQueryAndBody) {
    Uploader u;
    // The URL carries its own path and query so the test can show that the library sends its fixed
    // target instead.
    u.connect(server.url("/some/where/evendorpay.php?x=1"));
    const Outcome o = u.tenants("O1|Owner|Ann Lee\r\n", "");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.status, 200);

    const auto requests = server.requests();
    // One Setup line gives one op s request, and the op p request that ends the operation makes
    // two.
    ASSERT_EQ(requests.size(), 2u);
    for (const RecordedRequest& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.version, "HTTP/1.0");
        EXPECT_EQ(r.target.rfind("/integration/upload.php?op=", 0), 0u) << r.target;
        EXPECT_EQ(r.headers.at("connection"), "keep-alive");
        EXPECT_EQ(r.headers.at("content-type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(r.headers.at("user-agent"), "QuentaUploadLibrary/0.3");
        EXPECT_EQ(r.headers.count("authorization"), 0u);
        // The body is the parameter text unescaped; the query holds the same.
        EXPECT_EQ(r.query(), r.body);
        EXPECT_EQ(r.param("token"), r.bodyParam("token"));
        // The token is the Base64 of the user and the password, each followed by ':'; these are
        // connect's default credentials.
        EXPECT_EQ(tp::base64::decode(r.param("token")), "tenant-user:s3cret:");
    }
    EXPECT_EQ(requests[0].body, "op=s&data=" + requests[0].param("data") + "&token=" +
                                    requests[0].param("token"));
    // The line is cut at the LF, so the CR before it is kept.
    EXPECT_EQ(requests[0].dataLine(), "O1|Owner|Ann Lee\r"); // CR kept, LF cut
    EXPECT_EQ(requests[1].body, "op=p&token=" + requests[1].param("token"));
}

TEST_F(QuentaRequestTest, Base64OutputBreaksAfterEveryComplete76CharacterLine) {
    struct Case {
        std::size_t length;
        std::string expectedShape; // L = 76 characters
    };
    // 57 bytes encode to exactly 76 characters, 19 groups of 3. 56 bytes also fill 76 characters,
    // with the last group padded by one '='. 58 bytes give a full line, CR LF, and then one byte
    // encoded as four characters ending in "==".
    const Case cases[] = {{56, "L"}, {57, "L\r\n"}, {58, "L\r\nxx=="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string line;
        for (std::size_t i = 0; i < c.length; ++i) {
            // Characters from '!' onward are printable, so the line holds no CR or LF and is
            // neither cut nor skipped.
            line.push_back(static_cast<char>('!' + (i * 7) % 90));
        }
        Uploader u;
        u.connect(server.url());
        u.tenants(line, "");
        // The last request is the op p, so the one before it is the op s that carries the line.
        const RecordedRequest r = server.requests().at(server.requests().size() - 2);
        const std::string data = r.bodyParam("data");
        ASSERT_GE(data.size(), 76u);
        const std::string rest = data.substr(76);
        if (c.length == 56) {
            EXPECT_EQ(rest, "");
            EXPECT_EQ(data.back(), '=');
        } else if (c.length == 57) {
            EXPECT_EQ(rest, "\r\n");
        } else {
            ASSERT_EQ(rest.size(), 6u);
            EXPECT_EQ(rest.substr(0, 2), "\r\n");
            EXPECT_EQ(rest.substr(4), "==");
        }
        // A break appears at position 76 only when a full line is followed by more input or ends
        // exactly at 57 bytes; 56 bytes give no break.
        EXPECT_EQ(data.find_first_of("\r\n"), c.length == 56 ? std::string::npos : 76u);
        EXPECT_EQ(tp::base64::decode(data), line);
        // The target carries the same text with only CR and LF escaped.
        EXPECT_EQ(r.param("data"), data);
        // The target holds no raw CR, LF or space.
        EXPECT_EQ(r.target.find_first_of("\r\n "), std::string::npos);
    }
}

TEST_F(QuentaRequestTest, TokenOf55CredentialCharactersEndsWithALineBreak) {
    struct Case {
        std::string user, password, tail;
    };
    // The token text adds two colons, so 27 + 27 + 2 = 56 bytes fill 76 characters; 57 bytes give
    // 76 characters plus CR LF, and 58 bytes add "xx==".
    const Case cases[] = {
        {std::string(27, 'u'), std::string(27, 'p'), ""},         // 54: 76 characters exactly
        {std::string(27, 'u'), std::string(28, 'p'), "\r\n"},     // 55: break at the very end
        {std::string(28, 'u'), std::string(28, 'p'), "\r\nxx=="}, // 56
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.size() + c.password.size());
        Uploader u;
        u.connect(server.url(), c.user, c.password);
        u.tenants("", "");
        const RecordedRequest r = server.requests().back();
        const std::string token = r.bodyParam("token");
        ASSERT_EQ(token.size(), 76 + c.tail.size());
        EXPECT_EQ(token.substr(76, 2), c.tail.substr(0, 2));
        EXPECT_EQ(tp::base64::decode(token), c.user + ":" + c.password + ":");
        if (!c.tail.empty()) {
            // The line break inside the token appears escaped in the target.
            EXPECT_NE(r.target.find("%0D%0A"), std::string::npos);
        }
        // The first 20 characters of the token must not appear anywhere in the log.
        EXPECT_EQ(logText().find(token.substr(0, 20)), std::string::npos);
    }
}

TEST_F(QuentaRequestTest, LinesAreCutAtLineFeedsAndShortOnesSkipped) {
    struct Case {
        const char* name;
        std::u16string setup;
        std::vector<std::string> sent;
        std::vector<std::string> loggedIndexes;
    };
    // Lines are cut at each LF. A line of five characters is skipped and one of six is sent, with
    // the CR counted. The logged index counts every LF-separated line, including skipped ones.
    const Case cases[] = {
        {"five characters skipped, six sent", u"ABCDE\nABCDEF\n", {"ABCDEF"}, {"1"}},
        {"carriage return counts", u"ABCDE\r\nABCD\r\n", {"ABCDE\r"}, {"0"}},
        {"three CR LF lines, last empty line skipped",
         u"O1|Owner|A\r\nP1|Prop|B\r\nU1|Unit|C\r\n",
         {"O1|Owner|A\r", "P1|Prop|B\r", "U1|Unit|C\r"},
         {"0", "1", "2"}},
        {"text ends at its first zero", std::u16string(u"ABCDEFGH\nIJKLMN", 15) + u'\0' + u"\nOPQRSTU",
         {"ABCDEFGH", "IJKLMN"},
         {"0", "1"}},
        {"empty text sends only the payment request", u"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed so that each case sees only its own lines.
        std::remove("QuentaDLL.log");
        const std::size_t before = server.requests().size();
        Uploader u;
        u.connect(server.url());
        Text setup(c.setup);
        QuentaBool result = 0;
        // Called through the vtable with a null tenant text, which the call accepts with
        // QUENTA_S_OK.
        ASSERT_EQ(u->lpVtbl->UploadTenants(u.get(), setup.get(), nullptr, &result), QUENTA_S_OK);
        const auto all = server.requests();
        std::vector<std::string> sent;
        for (std::size_t i = before; i < all.size(); ++i) {
            if (all[i].op() == "s") {
                sent.push_back(all[i].dataLine());
            }
        }
        EXPECT_EQ(sent, c.sent);
        // Every case, even the empty text, ends with an op p request.
        EXPECT_EQ(all.back().op(), "p");
        std::vector<std::string> indexes;
        for (const std::string& line : logLines()) {
            if (line.rfind("Uploaded Setup line ", 0) == 0) {
                // 20 is the length of "Uploaded Setup line ", so the rest is the index.
                indexes.push_back(line.substr(20));
            }
        }
        EXPECT_EQ(indexes, c.loggedIndexes);
    }
}

TEST_F(QuentaRequestTest, OneOperationUsesOneKeptAliveConnection) {
    Uploader u;
    u.connect(server.url());
    // Three Setup lines and two tenant lines give s, s, s, t, t and p: six requests on one
    // connection.
    u.tenants("S000001\r\nS000002\r\nS000003\r\n", "T1|Ann|activate|\r\nT2|Bob|activate|\r\n");
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(server.requests().size(), 6u);
    // Bills sends v for the recipient line and b for the payment line and for the pending line,
    // with no p.
    u.bills("V1|Vendor|x|activate\r\n", "B1|V1||10\r\n", "B2|V1||20\r\n");
    EXPECT_EQ(server.connections(), 2); // a new operation opens its own connection
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.connection, r.op() == "s" || r.op() == "t" || r.op() == "p" ? 1 : 2);
    }
    const std::vector<std::string> ops = {"s", "s", "s", "t", "t", "p", "v", "b", "b"};
    EXPECT_EQ(server.ops(), ops);
}

TEST_F(QuentaRequestTest, TextsTravelAsWindows1252) {
    // The answer to op p holds Windows-1252 bytes, and 0x81 has no character in that set.
    ScriptedServer latin([](const RecordedRequest& r) {
        return answer(200, r.op() == "p" ? std::string("P1,\x80\xE9\x81,T\n") : "OK\n");
    });
    Uploader u;
    u.connect(latin.url(), "Jos\xC3\xA9", "\xE2\x82\xAC\xF0\x9F\x98\x80"); // José, €😀
    const Outcome o = u.tenants("Caf\xC3\xA9 \xE2\x82\xAC \xE6\xBC\xA2|x", "");
    const auto requests = latin.requests();
    ASSERT_EQ(requests.size(), 2u);
    // é and € each map to a single byte, while a character with no Windows-1252 byte is sent as
    // '?'.
    EXPECT_EQ(requests[0].dataLine(), "Caf\xE9 \x80 ?|x");
    EXPECT_EQ(tp::base64::decode(requests[0].param("token")), "Jos\xE9:\x80?:");
    // The reply is decoded from Windows-1252 into UTF-8, and the unassigned 0x81 comes back as
    // U+0081.
    EXPECT_EQ(o.payments, "P1,\xE2\x82\xAC\xC3\xA9\xC2\x81,T\n"); // €, é and U+0081
}

} // namespace

namespace {

// Runs each test with only the proxy variables it sets itself.
class QuentaProxyTest : public FolderTest {
protected:
    // These variables are saved and cleared so that the host environment cannot route the
    // library's requests; TearDown restores them.
    static constexpr const char* kVariables[] = {"http_proxy", "https_proxy", "HTTPS_PROXY",
                                                 "all_proxy",  "ALL_PROXY",   "no_proxy",
                                                 "NO_PROXY"};
    void SetUp() override {
        FolderTest::SetUp();
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) {
                saved_.emplace_back(name, value);
            }
            unsetenv(name);
        }
    }
    // Clears whatever the test set before restoring the saved values, so a variable that was
    // absent before the test is absent after it.
    void TearDown() override {
        for (const char* name : kVariables) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        FolderTest::TearDown();
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(QuentaProxyTest, ProxyGetsTheAbsoluteTargetOrATunnel) {
    ScriptedServer proxy([](const RecordedRequest& r) {
        if (r.method == "CONNECT") {
            // An empty reply drops the connection, so the tunnel never opens.
            return std::string(); // refuse the tunnel: the test only looks at the request
        }
        return answer(200, r.op() == "p" ? "P1,U1,T1\n" : "OK\n");
    });
    setenv("http_proxy", proxy.url().c_str(), 1);
    setenv("https_proxy", proxy.url().c_str(), 1);
    // The origin is a port where nothing listens, so a request can reach the test only if the
    // library routes it through the proxy.
    const std::string origin = "127.0.0.1:" + std::to_string(closedPort());

    Uploader plain;
    plain.connect("http://" + origin + "/some/path.php");
    const Outcome o = plain.tenants("S000001\r\n", "");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.payments, "P1,U1,T1\n");
    auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const RecordedRequest& r : requests) {
        EXPECT_EQ(r.method, "GET");
        // The proxy receives the absolute-form target, with the origin's host and port and the
        // fixed path.
        EXPECT_EQ(r.target.rfind("http://" + origin + "/integration/upload.php?op=", 0), 0u)
            << r.target;
        EXPECT_EQ(r.query(), r.body);
    }
    EXPECT_EQ(requests[0].dataLine(), "S000001\r");

    Uploader secure;
    secure.connect("https://" + origin + "/some/path.php");
    // With the tunnel refused, the https upload reports status 9999, and the CONNECT request names
    // the origin as host:port.
    EXPECT_EQ(secure.tenants("S000001\r\n", "").status, 9999);
    requests = proxy.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].method, "CONNECT");
    EXPECT_EQ(requests[2].target, origin);
}

} // namespace
