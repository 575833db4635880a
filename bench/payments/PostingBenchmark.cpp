// Posts a review of 32,767 payments (a large review; there is no limit) with management fees and a deposit on a
// generated portfolio of 32,767 occupied units (2,048 owners charging 8% or 25, 8,192 properties),
// one payment per unit, one in ten a late fee. Timed: the whole update command (the payment lock,
// the payment file's digest, the plan with its checks, the database backup, the posting in one
// transaction, the archiving), and the plan alone; against the same number of rows added by plain
// SQLite, one prepared INSERT into Transactions in one transaction. The goal is under 2 s a posting.
// With the posting journal: the same update command writing its journal rows in the same
// transaction, the check of a review of those 32,767 payments against the journal once they are
// posted (every one of them then looks already posted), and the undo of the posting; and a file of
// as many records of which one in ten is a return, posted with the journal.
#include "BenchProgramFolder.h"
#include "CountedSection.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "JournaledPosting.h"
#include "LedgerPosting.h"
#include "Messenger.h"
#include "PaymentReview.h"
#include "PostingJournal.h"
#include "PostingUndo.h"
#include "RepeatedPayments.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Units = 32767;

// Says nothing; the benchmark checks the outcome.
class QuietMessenger : public tp::Messenger {
public:
    void showMessage(const tp::Message& message) override { last = message.text; }
    tp::Answer ask(const std::string&, const std::string&, tp::MessageIcon, tp::Answer) override {
        return tp::Answer::Yes;
    }
    void setBusy(bool) override {}
    std::string last;
};

struct Folder : BenchProgramFolder {
    Folder() {
        g->Accounts = {"Rent Income;B-4000",       "MONTH Rent",    "Management Fees;O-4100", "MONTH Management Fee",
                       "Late Fee Received;T-4050", "MONTH Late Fee"};
        fillPortfolio();
        writePaymentFile();
        database = tp::readFileBytes(g->DatabasePath);
    }
    void fillPortfolio() {
        tp::DbTransaction transaction(*g->HostDatabase);
        const std::string numbers = BenchProgramFolder::numbers(Units);
        SQLite::Database& db = g->HostDatabase->connection();
        db.exec(numbers +
                "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OMgmtFee) "
                "SELECT i, 'Owner', 'Holdings ' || i, CASE WHEN i % 2 THEN '8%' ELSE '25' END FROM n "
                "WHERE i <= 2048");
        db.exec(numbers +
                "INSERT INTO Properties (PropID, POwnerID, PropName) "
                "SELECT i, (i - 1) / 4 + 1, 'Court ' || i FROM n WHERE i <= 8192");
        db.exec(numbers +
                "INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TCurrBal) "
                "SELECT i, (i - 1) / 4 + 1, 'Ann', 'Lee ' || i, 0 FROM n");
        db.exec(numbers +
                "INSERT INTO Units (UTenantID, UAddress, UNumber, UCurrBal) "
                "SELECT i, ((i - 1) / 4 + 1) || ' Oak St Apt ' || ((i - 1) % 4 + 1), (i - 1) % 4 + 1, 0 "
                "FROM n");
        transaction.commit();
    }

    void writePaymentFile() {
        std::string text;
        for (int k = 1; k <= Units; ++k)
            text += "P" + std::to_string((k - 1) / 4 + 1) + ",U" + std::to_string(k) + ",T" + std::to_string(k) + "," +
                    std::to_string(500 + k % 1000) + ".25,12/01/2026," + std::to_string(100000 + k) +
                    ",12/02/2026,ACH," + (k % 10 == 0 ? "Late Fee" : "Rent") + "\n";
        paymentFile = text + "\r\n";
        // The same number of records, one in ten the return of the payment on the row before it.
        text.clear();
        for (int k = 1; k <= Units; ++k) {
            const bool returned = k % 10 == 5;
            const int t = returned ? k - 1 : k;
            text += "P" + std::to_string((t - 1) / 4 + 1) + ",U" + std::to_string(t) + ",T" + std::to_string(t) + "," +
                    (returned ? "-" : "") + std::to_string(500 + t % 1000) + ".25," +
                    (returned ? "12/05/2026," : "12/01/2026,") + std::to_string(100000 + t) + ",12/02/2026,ACH," +
                    (t % 10 == 0 ? "Late Fee" : "Rent") + "\n";
        }
        returnsFile = text + "\r\n";
    }

    // The folder as before any posting, with the review loaded.
    std::unique_ptr<tp::PaymentReview> restore(bool withReturns = false) {
        g->HostDatabase.reset();
        std::filesystem::remove_all(folder / "archive");
        std::filesystem::remove(folder / tp::PostingJournal::FileName);
        tp::writeFileAtomically(g->DatabasePath, database);
        tp::writeFileAtomically(g->pathOf(tp::ExchangeFile::Payment), withReturns ? returnsFile : paymentFile);
        g->HostDatabase = tp::HostDatabase::open(g->DatabasePath);
        auto review = std::make_unique<tp::PaymentReview>(*g, messenger);
        review->load();
        return review;
    }

    std::string database, paymentFile, returnsFile;
    QuietMessenger messenger;
};

Folder& folder() {
    static Folder f;
    return f;
}

tp::PostingChoices choices() {
    tp::PostingChoices c;
    c.postManagementFees = true;
    c.createDeposit = true;
    c.depositNumberText = "4711";
    return c;
}

void BM_PostPayments(benchmark::State& state) {
    Folder& f = folder();
    std::int64_t rowsAdded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tp::PaymentReview> review = f.restore();
        state.ResumeTiming();
        if (CountedSection counted; tp::UpdateHestoraLedgers(*f.g, f.messenger, *review, choices()) !=
                                    tp::PostingOutcome::Posted)
            state.SkipWithError(("not posted: " + f.messenger.last).c_str());
        state.PauseTiming();
        rowsAdded = f.g->HostDatabase->connection().execAndGet("SELECT count(*) FROM Transactions").getInt64() +
                    f.g->HostDatabase->connection().execAndGet("SELECT count(*) FROM CheckDepPrinted").getInt64() +
                    f.g->HostDatabase->connection().execAndGet("SELECT count(*) FROM SplitPrintedChecks").getInt64();
        state.ResumeTiming();
    }
    state.counters["payments"] = Units;
    state.counters["rows added"] = static_cast<double>(rowsAdded);
}

void BM_PlanOnly(benchmark::State& state) {
    Folder& f = folder();
    std::unique_ptr<tp::PaymentReview> review = f.restore();
    std::size_t steps = 0;
    for (auto _ : state) {
        CountedSection counted;
        const tp::PlannedPosting planned = tp::PlanReviewPosting(*f.g, *review, choices());
        steps = planned.plan.steps.size();
        benchmark::DoNotOptimize(planned);
    }
    state.counters["steps"] = static_cast<double>(steps);
}

void BM_PostPaymentsWithJournal(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tp::PaymentReview> review = f.restore();
        state.ResumeTiming();
        if (CountedSection counted; tp::UpdateLedgersWithJournal(*f.g, f.messenger, *review, choices()) !=
                                    tp::JournaledOutcome::Posted)
            state.SkipWithError(("not posted: " + f.messenger.last).c_str());
    }
    state.counters["payments"] = Units;
}

// 32,767 records of which one in ten is the return of the payment before it: each reverses that
// payment and its fee, and the returns are a register entry of their own.
void BM_PostReturnsWithJournal(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tp::PaymentReview> review = f.restore(true);
        state.ResumeTiming();
        if (CountedSection counted; tp::UpdateLedgersWithJournal(*f.g, f.messenger, *review, choices()) !=
                                    tp::JournaledOutcome::Posted)
            state.SkipWithError(("not posted: " + f.messenger.last).c_str());
    }
    state.counters["records"] = Units;
    state.counters["returns"] = Units / 10;
}

// A review of the payments of a posting on record, every one of them found in the journal.
void BM_RepeatedPayments(benchmark::State& state) {
    Folder& f = folder();
    std::unique_ptr<tp::PaymentReview> review = f.restore();
    tp::UpdateLedgersWithJournal(*f.g, f.messenger, *review, choices());
    tp::writeFileAtomically(f.g->pathOf(tp::ExchangeFile::Payment), f.paymentFile);
    review->load();
    std::size_t found = 0;
    for (auto _ : state) {
        CountedSection counted;
        found = tp::FindRepeatedPayments(*f.g, review->rows()).alreadyPosted();
    }
    if (found != Units) state.SkipWithError("not every payment was found posted");
    state.counters["payments"] = static_cast<double>(found);
}

void BM_UndoPosting(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tp::PaymentReview> review = f.restore();
        tp::UpdateLedgersWithJournal(*f.g, f.messenger, *review, choices());
        state.ResumeTiming();
        if (CountedSection counted; tp::UndoLastPosting(*f.g, f.messenger) != tp::UndoOutcome::Undone)
            state.SkipWithError(("not undone: " + f.messenger.last).c_str());
    }
    state.counters["payments"] = Units;
}

// The rows a posting adds (payments, fees, the deposit and the splits), each a plain INSERT.
void BM_PlainInsert(benchmark::State& state) {
    Folder& f = folder();
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        state.ResumeTiming();
        CountedSection counted;
        SQLite::Database& db = f.g->HostDatabase->connection();
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db,
                                 "INSERT INTO Transactions (TransAccountID, TransPostToID, TransAmount, TransDate, "
                                 "TransCheckNumber, TransRemark, TransType, TransStatus, TransTax, TransOID, TransPID, "
                                 "TransUID, TransTID) VALUES (4000, ?, 500.25, '2026-12-01', NULL, 'December Rent', "
                                 "'I', 'B', 'N', 1, 1, ?, ?)");
        for (std::int64_t i = 1; i <= rows; ++i) {
            insert.bind(1, i);
            insert.bind(2, i);
            insert.bind(3, i);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    state.counters["rows added"] = static_cast<double>(rows);
}

// 32,767 payments, 29,491 rent rows charged a fee, one deposit and 32,767 splits.
constexpr std::int64_t RowsAdded = Units + (Units - Units / 10) + 1 + Units;

BENCHMARK(BM_PostPayments)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_PostPaymentsWithJournal)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_PostReturnsWithJournal)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_RepeatedPayments)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_UndoPosting)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_PlanOnly)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));
BENCHMARK(BM_PlainInsert)->Arg(RowsAdded)->Unit(benchmark::kMillisecond)->Iterations(countedIterations(5));

}  // namespace

BENCHMARK_MAIN();
