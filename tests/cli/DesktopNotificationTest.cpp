// The scheduled download telling the desktop, through a fake notification service on the private
// session bus the test runs in (dbus-run-session): payments saved by the run are told with their
// count, total and folder, a payment file still pending is told again the next morning, and
// nothing is told, without any failure of the download, when no payment waits, when there is no
// session bus, or when no notification service answers. The notice's words, one and many.
#include "DesktopNotice.h"
#include "SimServer.h"
#include "TemporaryFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tp {
namespace {

// org.freedesktop.Notifications as a desktop offers it: it keeps the summary and body of every
// Notify call and answers with a notification id.
class FakeNotificationService : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "Notify" || message.arguments().size() != 8) return false;
        notices.push_back(
            {message.arguments()[3].toString().toStdString(), message.arguments()[4].toString().toStdString()});
        connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(notices.size()))));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<cli::DesktopNotice> notices;
};

struct CliRun {
    int exitCode = -1;
    std::string output;
};

class DesktopNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(bus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/Notifications", &service));
        ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
        std::ofstream(temporary.path() / "service-payments.txt", std::ios::binary)
            << "P10,U101,T101,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n"
               "P30,U107,T107,35.00,12/05/2026,,12/06/2026,Card,Late Fee\n";
        sim = std::make_unique<test::SimServer>(
            std::vector<std::string>{"--payments", (temporary.path() / "service-payments.txt").string()});
        ASSERT_EQ(cli({"init-db", "--demo"}).exitCode, 0);
        ASSERT_EQ(cli({"login", "demo", "secret", QString::fromStdString(sim->url())}).exitCode, 0);
    }
    void TearDown() override {
        bus.unregisterService("org.freedesktop.Notifications");
        bus.unregisterObject("/org/freedesktop/Notifications");
    }

    // Runs tallyport-cli in the program folder, serving the bus while it runs.
    CliRun cli(const QStringList& args, bool withBus = true) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((temporary.path() / "config").string()));
        if (!withBus) environment.remove("DBUS_SESSION_BUS_ADDRESS");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(folder.string()));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(TP_CLI_BINARY, args);
        process.closeWriteChannel();
        while (!process.waitForFinished(10)) {
            if (process.state() == QProcess::NotRunning) break;
            QCoreApplication::processEvents();
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAll().toStdString()};
    }

    test::TemporaryFolder temporary{"tallyport-notify"};
    std::filesystem::path folder = temporary.path() / "program";
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeNotificationService service;
    std::unique_ptr<test::SimServer> sim;
};

TEST_F(DesktopNotificationTest, SavedPaymentsAreToldAndAPendingFileIsToldAgain) {
    const std::string summary = "2 Orvanta rent payments are waiting for review ($1,285.00)";
    const std::string body = "In the program folder " + folder.string();
    const CliRun saved = cli({"download", "--scheduled"});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_EQ(service.notices.size(), 1u) << saved.output;
    EXPECT_EQ(service.notices[0].summary, summary);
    EXPECT_EQ(service.notices[0].body, body);
    EXPECT_NE(saved.output.find("Told the desktop: " + summary + "\n"), std::string::npos) << saved.output;

    // The next morning, not yet reviewed.
    const CliRun pending = cli({"download", "--scheduled"});
    EXPECT_EQ(pending.exitCode, 0) << pending.output;
    ASSERT_EQ(service.notices.size(), 2u) << pending.output;
    EXPECT_EQ(service.notices[1].summary, summary);

    // A download by hand tells nothing; neither does a run with nothing waiting.
    EXPECT_EQ(cli({"--yes", "delete-all"}).exitCode, 0);
    const CliRun nothing = cli({"download", "--scheduled"});
    EXPECT_EQ(nothing.exitCode, 0) << nothing.output;
    EXPECT_EQ(service.notices.size(), 2u) << nothing.output;
}

TEST_F(DesktopNotificationTest, WithoutASessionOrAServiceTheDownloadGoesOnWithoutAWord) {
    const CliRun noSession = cli({"download", "--scheduled"}, false);
    EXPECT_EQ(noSession.exitCode, 0) << noSession.output;
    EXPECT_TRUE(service.notices.empty());
    EXPECT_EQ(noSession.output.find("Told the desktop"), std::string::npos) << noSession.output;

    bus.unregisterService("org.freedesktop.Notifications");
    const CliRun noService = cli({"download", "--scheduled"});
    EXPECT_EQ(noService.exitCode, 0) << noService.output;
    EXPECT_TRUE(service.notices.empty());
    EXPECT_EQ(noService.output.find("Told the desktop"), std::string::npos) << noService.output;
}

TEST(DesktopNoticeTest, SaysHowManyPaymentsWaitAndTheirTotal) {
    EXPECT_FALSE(cli::waitingPaymentsNotice(0, "$0.00", "/srv/office"));
    const auto one = cli::waitingPaymentsNotice(1, "$1,250.00", "/srv/office");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->summary, "1 Orvanta rent payment is waiting for review ($1,250.00)");
    EXPECT_EQ(one->body, "In the program folder /srv/office");
    EXPECT_EQ(cli::waitingPaymentsNotice(3, "$2,685.00", "/srv/office")->summary,
              "3 Orvanta rent payments are waiting for review ($2,685.00)");
}

}  // namespace
}  // namespace tp

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
