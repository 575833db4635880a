// The main of every Google Test program: the time zone, the locale and the display platform are
// fixed before the first test, however the program was started (by CTest, by hand, by a debugger),
// and the programs the tests start inherit them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    std::istringstream entries(TP_TEST_ENV);  // NAME=VALUE NAME=VALUE ...
    for (std::string entry; entries >> entry;) {
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos) setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
    tzset();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
