// tallyport-cli during an exchange: Ctrl-C cancels it as the Cancel button does (the cancellation
// is printed, the exit code is 1, and payments the service handed out before it are kept), a
// second Ctrl-C ends a payment request still waiting at once and says what to do, and the
// progress bar is drawn only when standard error is a terminal.
#include "CliProcess.h"
#include "CliTestFixture.h"

#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "ServiceExchange.h"
#include "SimServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>

namespace tp::test {
namespace {

class CliProgressTest : public CliTest {
protected:
    CliProcess start(const std::vector<std::string>& args, CliProcess::ErrorTo error = CliProcess::ErrorTo::Output) {
        return CliProcess(folder, root / "config", args, error);
    }
    // Whether the component's log in the program folder comes to hold `text` (within 30 s).
    bool logSays(const std::string& text) const {
        for (int i = 0; i < 6000; ++i) {
            if (fileExists(folder / "QuentaDLL.log") &&
                readFileBytes(folder / "QuentaDLL.log").find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(CliProgressTest, CtrlCDuringTheExchangeCancelsItAndKeepsThePaymentsHandedOut) {
    const std::string payments = "P1,U1,T1,850.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
    std::ofstream(root / "payments.txt") << payments;
    // The payment request, the upload's last line, is held while Ctrl-C comes: it is completed within
    // the grace it is given and what it brought is kept.
    SimServer sim({"--payments", (root / "payments.txt").string(), "--stall", "p:1", "--stall-seconds", "2"});
    demoLoggedInAt(sim.url());

    CliProcess upload = start({"upload-all"});
    ASSERT_TRUE(sim.waitForLog("op=p stalling")) << sim.log();
    upload.signal(SIGINT);
    const CliProcess::Ended ended = upload.wait();
    EXPECT_EQ(ended.exitCode, 1) << ended.output;
    EXPECT_EQ(ended.output,
              std::string("[Hestora Orvanta] The exchange was cancelled after 17 of 17 lines.\n"
                          "[Hestora Orvanta] ") +
                  PaymentsKeptText +
                  "\nHint: see them with tallyport-cli review, then post them with tallyport-cli post.\n");
    EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), payments + "\r\n");
    EXPECT_NE(sim.stop().find("op=p status=200 stalled"), std::string::npos);
}

TEST_F(CliProgressTest, ASecondCtrlCEndsAPaymentRequestStillWaitingAndSaysWhatToDo) {
    // The stand-in answers 4 s after the request came, inside the 5 s grace the first Ctrl-C gives
    // it: only the second Ctrl-C can end the request before its payments arrive and are kept.
    std::ofstream(root / "payments.txt") << "P1,U1,T1,850.00,12/01/2026,1001,12/02/2026,ACH,Rent\n";
    SimServer sim({"--payments", (root / "payments.txt").string(), "--stall", "p", "--stall-seconds", "4"});
    demoLoggedInAt(sim.url());
    CliProcess download = start({"download"});
    ASSERT_TRUE(sim.waitForLog("op=p stalling")) << sim.log();
    download.signal(SIGINT);
    // The second once the first is taken as a cancel: two at once could arrive as one.
    ASSERT_TRUE(logSays("Cancel asked")) << readFileBytes(folder / "QuentaDLL.log");
    download.signal(SIGINT);
    const CliProcess::Ended ended = download.wait();
    EXPECT_EQ(ended.exitCode, 1) << ended.output;
    EXPECT_TRUE(ended.output.starts_with("[Orvanta error] The action could not be performed because of the following "
                                         "error: 9999\n\nPlease notify us of this error.\n\n" +
                                         std::string(PaymentAnswerCutText) +
                                         "\nDetails: The operation was cancelled.\n"))
        << ended.output;
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
}

TEST_F(CliProgressTest, OnATerminalTheProgressBarEndsInTheLineCounts) {
    SimServer sim;
    demoLoggedInAt(sim.url());
    const CliProcess::Ended ended = start({"upload-all"}, CliProcess::ErrorTo::Terminal).wait();
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_EQ(ended.output, "[Hestora Orvanta] Successful connection to Pelwin Payment Services!\n");
    // Redrawn in place on one line; the last state stays, on a line of its own.
    EXPECT_EQ(ended.terminal.substr(ended.terminal.rfind('\r') + 1), "[" + std::string(30, '#') + "] 17/17 lines\n")
        << ended.terminal;
    EXPECT_EQ(ended.terminal.front(), '\r');
}

}  // namespace
}  // namespace tp::test
