// IUploaderProgress: the second interface of the Uploader object, reached by
// QueryInterface and sharing its reference count, that tells how many lines of
// the running operation have been answered and stops the operation on request:
// at once while a portfolio line waits for its answer, after the answer of a
// payment request or bill line already sent (which gets a short grace, or none
// at a second cancel), and before the first line when the cancel came while no
// operation ran.
#include "QuentaTestSupport.h"

#include <chrono>
#include <thread>

using namespace qt;

namespace {

class QuentaProgressTest : public FolderTest {};

const std::string kCancelled = QUENTA_CANCELLED_TEXT;

TEST_F(QuentaProgressTest, ProgressCountsTheAnsweredLinesOfTheOperation) {
    struct Case {
        const char* name;
        bool tenants;
        std::vector<std::string> seen; // the counts while each request waits for its answer
        std::string after;
    };
    const Case cases[] = {
        {"setup, tenant and payment request; a short line is not counted", true,
         {"0 of 4", "1 of 4", "2 of 4", "3 of 4"}, "4 of 4"},
        {"recipients, bills and pending bills", false, {"0 of 3", "1 of 3", "2 of 3"}, "3 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Uploader u;
        EXPECT_EQ(u.counts(), "0 of 0");
        std::vector<std::string> seen;
        ScriptedServer server([&](const RecordedRequest& r) {
            seen.push_back(u.counts());
            return answer(r.op() == "v" ? 500 : 200, "OK\n"); // any status counts as answered
        });
        u.connect(server.url());
        const Outcome o = c.tenants
                              ? u.tenants("S1xxxx\r\nS2\r\nS3xxxx\r\n", "T1|Ann|activate|\r\n")
                              : u.bills("V1|Vendor|x|activate\r\n", "B1|V1||10\r\n", "B2|V1||20\r\n");
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(u.counts(), c.after);
    }
}

TEST_F(QuentaProgressTest, CancelStopsAWaitingPortfolioLineAtOnceAndSendsNothingMore) {
    SimServer sim({"--stall", "s:2", "--stall-seconds", "120"});
    Uploader u;
    u.connect(sim.url(), "demo", "secret");
    u.progress();
    Outcome o;
    std::thread operation([&] {
        o = u.tenants("S1xxxx\r\nS2xxxx\r\nS3xxxx\r\n", "T1|Ann|activate|\r\n");
    });
    ASSERT_TRUE(sim.waitForLog("req=2 op=s stalling")) << sim.log();
    EXPECT_EQ(u.counts(), "1 of 5");
    EXPECT_EQ(u.cancel(), QUENTA_S_OK);
    operation.join();
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.status, 9999);
    EXPECT_EQ(o.payments, kCancelled);
    EXPECT_EQ(u.counts(), "1 of 5");
    const auto lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Cancelled after 1 of 5 lines");
    EXPECT_EQ(lines.back(), "Upload Tenants End");

    // A cancel while nothing runs holds for the next operation, which sends nothing.
    EXPECT_EQ(u.cancel(), QUENTA_S_FALSE);
    o = u.tenants("S4xxxx\r\n", "");
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.payments, kCancelled);
    EXPECT_EQ(logLines()[logLines().size() - 2], "Cancelled after 0 of 2 lines");
    // The operation after that runs as usual.
    EXPECT_EQ(u.tenants("S5xxxx\r\n", "").status, 200);

    // The stalled line was abandoned, not waited for, and nothing followed it.
    const std::string log = sim.stop();
    EXPECT_NE(log.find("stopped: requests=4 "), std::string::npos) << log;
    EXPECT_EQ(log.find("req=2 op=s status"), std::string::npos) << log;
    EXPECT_EQ(log.find("op=t"), std::string::npos) << log;
    EXPECT_NE(log.find("req=3 op=s status=200 data=\"S5xxxx\\r\""), std::string::npos) << log;
}

TEST_F(QuentaProgressTest, PaymentRequestOrBillInFlightIsCompletedAndItsAnswerKept) {
    struct Case {
        const char* name;
        bool tenants;
        std::string cancelDuring; // the request during which the cancel comes
        std::string payments;
        std::vector<std::string> sent;
        std::string logged;
    };
    const Case cases[] = {
        {"payment request", true, "p", kCancelled + "\nP1,U1,T1\nP1,U2,T2\n", {"s", "p"},
         "Cancelled after 2 of 2 lines"},
        {"first of two bills", false, "B1|V1||10\r", kCancelled + "\nV1,B1,0\n", {"v", "b"},
         "Cancelled after 2 of 3 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("QuentaDLL.log");
        Uploader u;
        u.progress();
        ScriptedServer server([&](const RecordedRequest& r) {
            if ((r.op() == "p" ? "p" : r.dataLine()) == c.cancelDuring) {
                EXPECT_EQ(u.cancel(), QUENTA_S_OK);
            }
            if (r.op() == "p") {
                return answer(200, "P1,U1,T1\nP1,U2,T2\n");
            }
            return answer(200, r.op() == "b" ? "V1," + r.dataLine().substr(0, 2) + ",0\n" : "OK\n");
        });
        u.connect(server.url());
        const Outcome o = c.tenants ? u.tenants("S1xxxx\r\n", "")
                                    : u.bills("V1|Vendor|x|activate\r\n", "B1|V1||10\r\n",
                                              "B2|V1||20\r\n");
        EXPECT_EQ(o.result, 0);
        EXPECT_EQ(o.status, 9999);
        EXPECT_EQ(o.payments, c.payments);
        EXPECT_EQ(server.ops(), c.sent);
        const auto lines = logLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.logged);
        if (c.tenants) {
            EXPECT_NE(logText().find("] Received Data:\nP1,U1,T1\nP1,U2,T2\n\n"), std::string::npos);
        }
    }
}

TEST_F(QuentaProgressTest, APaymentRequestStillWaitingIsEndedAfterAShortGraceOrAtOnceAtASecondCancel) {
    const std::string cut = QUENTA_ANSWER_CUT_TEXT;
    for (const int cancels : {1, 2}) {
        SCOPED_TRACE(cancels == 1 ? "one cancel: after the grace" : "a second cancel: at once");
        std::remove("QuentaDLL.log");
        SimServer sim({"--stall", "p", "--stall-seconds", "120"});
        Uploader u;
        u.connect(sim.url(), "demo", "secret");
        u.progress();
        Outcome o;
        std::thread operation([&] { o = u.tenants("", ""); });
        ASSERT_TRUE(sim.waitForLog("op=p stalling")) << sim.log();
        const auto asked = std::chrono::steady_clock::now();
        for (int i = 0; i < cancels; ++i) EXPECT_EQ(u.cancel(), QUENTA_S_OK);
        operation.join();
        const auto waited = std::chrono::steady_clock::now() - asked;
        EXPECT_EQ(o.result, 0);
        EXPECT_EQ(o.status, 9999);
        EXPECT_EQ(o.payments, cut + "\n" + kCancelled);
        const std::string log = logText();
        EXPECT_NE(log.find("] Cancel asked: waiting up to 5 s for the answer in flight\n"), std::string::npos);
        EXPECT_NE(log.find("] The answer in flight was abandoned\n"), std::string::npos);
        // The grace is given to one cancel only (the stand-in would have held the answer for 120 s).
        if (cancels == 1) EXPECT_GE(waited, std::chrono::seconds(5));
        else EXPECT_LT(waited, std::chrono::seconds(5));
        EXPECT_EQ(sim.stop().find("op=p status"), std::string::npos);
    }
    // A bill line still waiting ends as a cancel, with the answers received before it.
    std::remove("QuentaDLL.log");
    SimServer sim({"--stall", "b:2", "--stall-seconds", "120"});
    Uploader u;
    u.connect(sim.url(), "demo", "secret");
    u.progress();
    Outcome o;
    std::thread operation([&] { o = u.bills("", "B1|V1||10\r\nB2|V1||20\r\n", ""); });
    ASSERT_TRUE(sim.waitForLog("op=b stalling")) << sim.log();
    EXPECT_EQ(u.cancel(), QUENTA_S_OK);
    EXPECT_EQ(u.cancel(), QUENTA_S_OK);
    operation.join();
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.status, 9999);
    EXPECT_TRUE(o.payments.starts_with(kCancelled)) << o.payments;
    EXPECT_NE(logText().find("] The answer in flight was abandoned\n"), std::string::npos);
}

TEST_F(QuentaProgressTest, BothInterfacesShareOneIdentityAndOneReferenceCount) {
    Uploader u;
    IUploader* uploader = u.get();
    IUploaderProgress* progress = nullptr;
    ASSERT_EQ(uploader->lpVtbl->QueryInterface(uploader, &QUENTA_IID_IUploaderProgress,
                                               reinterpret_cast<void**>(&progress)),
              QUENTA_S_OK);
    EXPECT_EQ(progress->lpVtbl->AddRef(progress), 3u);
    EXPECT_EQ(uploader->lpVtbl->Release(uploader), 2u);

    IUploader* back = nullptr;
    ASSERT_EQ(progress->lpVtbl->QueryInterface(progress, &QUENTA_IID_IUploader,
                                               reinterpret_cast<void**>(&back)),
              QUENTA_S_OK);
    EXPECT_EQ(back, uploader);
    void* fromUploader = nullptr;
    void* fromProgress = nullptr;
    uploader->lpVtbl->QueryInterface(uploader, &QUENTA_IID_IUnknown, &fromUploader);
    progress->lpVtbl->QueryInterface(progress, &QUENTA_IID_IUnknown, &fromProgress);
    EXPECT_EQ(fromUploader, fromProgress);
    for (void* identity : {fromUploader, fromProgress}) {
        auto* unknown = static_cast<QuentaUnknown*>(identity);
        unknown->lpVtbl->Release(unknown);
    }

    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(progress->lpVtbl->QueryInterface(progress, &QUENTA_IID_IClassFactory, &out),
              QUENTA_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    // The object lives until the last reference, whichever interface holds it.
    EXPECT_EQ(back->lpVtbl->Release(back), 2u);
    u.release(); // the test wrapper's reference; the last one is held through IUploaderProgress
    EXPECT_EQ(logLines().size(), 1u); // "Creating Uploader" only: still alive
    EXPECT_EQ(progress->lpVtbl->Release(progress), 0u);
    EXPECT_EQ(logLines()[1], "Releasing Uploader");
    EXPECT_EQ(Library::get().canUnloadNow(), QUENTA_S_OK);

    // The class factory hands out the new interface directly too.
    QuentaClassFactory* factory = nullptr;
    ASSERT_EQ(Library::get().getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory,
                                            reinterpret_cast<void**>(&factory)),
              QUENTA_S_OK);
    ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &QUENTA_IID_IUploaderProgress,
                                              reinterpret_cast<void**>(&progress)),
              QUENTA_S_OK);
    factory->lpVtbl->Release(factory);
    int32_t answered = -1;
    EXPECT_EQ(progress->lpVtbl->GetProgress(progress, &answered, nullptr), QUENTA_S_OK);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(progress->lpVtbl->Release(progress), 0u);
}

} // namespace
