// The folder's payment lock: one holder at a time (also two openings in one process), the holder
// named in the message, released when its holder lets go or ends without letting go.
#include "PaymentLock.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace tp {
namespace {

class PaymentLockTest : public ::testing::Test {
protected:
    test::TemporaryFolder temporary{"tallyport-lock"};
    std::filesystem::path folder = temporary.path();
};

TEST_F(PaymentLockTest, OneHolderAtATimeNamedByHostProcessAndTime) {
    std::optional<PaymentLock> first = PaymentLock::tryAcquire(folder);
    ASSERT_TRUE(first);
    PaymentLockHolder holder;
    EXPECT_FALSE(PaymentLock::tryAcquire(folder, &holder));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(holder.host, host);
    EXPECT_EQ(holder.process, std::to_string(::getpid()));
    EXPECT_NE(holder.since.find('/'), std::string::npos) << holder.since;
    EXPECT_TRUE(holder.since.ends_with("AM") || holder.since.ends_with("PM")) << holder.since;

    first.reset();
    EXPECT_TRUE(PaymentLock::tryAcquire(folder));
    EXPECT_EQ(paymentLockBusyText({"desk2", "4711", "12/1/2026 2:25:30 PM"}),
              "Another Tallyport is working on the payments in this folder (desk2, process 4711, since 12/1/2026 "
              "2:25:30 PM). Please try again when it has finished.");
}

TEST_F(PaymentLockTest, AHolderThatEndsWithoutLettingGoReleasesTheLock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::optional<PaymentLock> lock = PaymentLock::tryAcquire(folder);
        const char answer = lock ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();  // held until the parent kills this process
        std::_Exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    PaymentLockHolder holder;
    EXPECT_FALSE(PaymentLock::tryAcquire(folder, &holder));
    EXPECT_EQ(holder.process, std::to_string(child));

    ::kill(child, SIGKILL);  // a crash: nothing is released by the program itself
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(PaymentLock::tryAcquire(folder));
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace tp
