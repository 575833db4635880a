// The login's address check: an http or https address with a host passes; anything else is stored
// as entered but warned about at once, after Reset Log in as on the command line.
#include "LoginCommand.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

TEST(ServiceAddress, NeedsHttpOrHttpsAndAHost) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://h/", true},
        {"https://pay.example.com/integration/upload.php", true},
        {"HTTP://127.0.0.1:8080/x", true},
        {"http://user:pw@h:81", true},
        {"http://[::1]:80/x", true},
        {"http://h?x=1", true},
        {"ftp://h/", false},
        {"htp:/h/upload.php", false},
        {"h/upload.php", false},
        {"http://", false},
        {"http:///upload.php", false},
        {"http://:80/x", false},
        {"http://user@/x", false},
        {"http://h:8o/x", false},
        {"http://[::1/x", false},
        {"http://my host/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isServiceAddress(c.url), c.ok) << c.url;
}

class ResetLoginTest : public ProgramFolderFixture {};

TEST_F(ResetLoginTest, AMistypedUrlIsStoredAndWarnedAbout) {
    writeFile("IDFILE.DAT", "");
    applyLoginEntries(g->Login, "www.example.com/upload.php", "demo", "secret");
    finishLogin(*g, messenger, *store);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].title, "Login Message");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messenger.shown[0].text.rfind("The URL \"www.example.com/upload.php\" is not an http:// or https:// "
                                            "address with a host name",
                                            0),
              0u);
    EXPECT_EQ(store->read("url"), "zzz1h{dpsoh1frp2xsordg1sks");
}

}  // namespace
}  // namespace tp::test
