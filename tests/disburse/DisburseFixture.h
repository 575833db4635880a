// The disbursement fixture: owners matched by either name pair (with blanks around the names, a
// missing first name, a different case), an owner not enrolled, two owners of the same name,
// vendors enrolled and not, vendor checks and others, and a ledger for posting: properties,
// tenants and units (some of them missing) and entered splits of every post-to code, one of them
// not of type "C".
//
// Listed (IDField): 101 ' Mary Smith ' 100.00 (-12); 102 'Tom Lee' 25.50 (-17, second pair, no
// remark); 103 'Okafor' 1500 (-30, second pair with no first name); 105 'Pat Kim' -20 (-50 and
// -51); 107 'Green Lawn Care' 150 (3, vendor check); 110 'ann lee' 100 (-17, no CkNumber). Not
// listed: 104 (owner not enrolled), 106 (not a vendor check), 108 (vendor not enrolled), 109 (no
// payee).
#pragma once

#include "AnsweredRunPosting.h"
#include "BillLines.h"
#include "CheckList.h"
#include "DistributionFiles.h"
#include "ExchangeFileNames.h"
#include "FileDigest.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "PaymentRun.h"
#include "PaymentRunJournal.h"
#include "PostingJournal.h"
#include "ProgramFolder.h"
#include "SimServer.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tp::test {

inline void fillDisbursementFixture(ProgramFolder& program) {
    program.sql(R"SQL(
INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OFirstName2, OLastName2, OACH, OCurrBal) VALUES
 (12, '  Mary', 'Smith ', NULL, NULL, 'Y', 1000),
 (17, 'Ann', 'Lee', 'Tom', 'Lee', 'Y', 0),
 (30, NULL, 'Harbor', NULL, 'Okafor', 'Y', 0),
 (40, 'Dana', 'Brooks', NULL, NULL, 'N', 0),
 (50, 'Pat', 'Kim', NULL, NULL, 'Y', 0),
 (51, 'Pat', 'Kim', '', '', 'Y', 0);
INSERT INTO Vendors (VenID, VenName, VenContact, VACH) VALUES
 (3, 'Green Lawn Care', 'Gus Green', 'Y'),
 (4, 'Bright Electric', 'Eve Bright', 'N');
INSERT INTO Properties (PropID, POwnerID, PropName, PCurrBal) VALUES (10, 12, 'Oak Court', 0), (11, 17, 'Elm Row', 0);
INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TCurrBal) VALUES
 (201, 10, 'Maria', 'Garcia', 50), (202, 11, 'James', 'Wilson', 0), (205, 10, 'No', 'Unit', 0);
INSERT INTO Units (UTenantID, UAddress, UNumber, UCurrBal) VALUES
 (201, '12 Oak St Apt 1', '1', 0), (202, '40 Elm St', '2', 0), (204, '12 Oak St Apt 4', '4', 0);
INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAccountID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus,
  CkVendorID, CkPostTo, CkPostToID, CkType, CkSplit) VALUES
 (101, 5101, ' Mary Smith ', NULL, 100, '2026-03-02', 'INV-1', 'March draw', 'O', 0, 'O', 12, 'C', 'Y'),
 (102, 5102, 'Tom Lee', NULL, 25.5, '2026-03-01', '', NULL, 'O', 0, 'O', 17, 'C', 'Y'),
 (103, 5103, 'Okafor', NULL, 1500, '2026-03-03', 'INV-3', 'Roof | gutters', 'O', 0, 'O', 30, 'C', 'Y'),
 (104, 5104, 'Dana Brooks', NULL, 80, '2026-03-04', '', 'Draw', 'O', 0, 'O', 40, 'C', 'Y'),
 (105, 5105, 'Pat Kim', NULL, -20, '2026-03-01', '', 'Refund', 'O', 0, 'O', 50, 'C', 'Y'),
 (106, 5106, 'Green Lawn Care', NULL, 150, '2026-03-02', 'GL-6', 'Lawn', 'V', 0, 'P', 10, 'C', 'Y'),
 (107, 5107, 'Green Lawn Care', NULL, 150, '2026-03-01', 'GL-7', 'Lawn', 'V', -1, 'P', 10, 'C', 'Y'),
 (108, 5108, 'Bright Electric', NULL, 60, '2026-03-05', 'BE-8', 'Wiring', 'V', -1, 'P', 10, 'C', 'Y'),
 (109, 5109, '  ', NULL, 10, '2026-03-05', '', '', 'O', 0, 'O', 12, 'C', 'Y'),
 (110, NULL, 'ann lee', NULL, 100, '2026-03-02', 'INV-10', 'Lee draw', 'O', 0, 'O', 17, 'C', 'Y');
INSERT INTO SplitChecks (CkNumber, CkAccountID, CkAmount, CkRemark, CkStatus, CkPostTo, CkPostToID, CkType) VALUES
 (101, 6100, 60, 'Unit repair', 'P', 'U', 201, 'C'),
 (101, 6000, 40, 'Owner draw', 'P', 'O', 12, 'C'),
 (102, 6200, 25.5, NULL, 'P', 'B', 201, 'C'),
 (103, 6300, 1000, 'Roof', 'P', 'P', 99, 'C'),
 (103, 6400, 500, 'Tenant credit', 'P', 'T', 202, 'C'),
 (103, 6500, 99, 'Kept', 'P', 'O', 30, 'D'),
 (110, 6600, 70, 'Both', 'P', 'B', 205, 'C'),
 (110, 6700, 30, 'No tenant', 'P', 'U', 204, 'C'),
 (107, 6800, 100, 'Mowing', 'P', 'P', 10, 'C'),
 (107, 6900, 50, 'Misc', 'P', 'X', 0, 'C'),
 (999, 6000, 5, 'Another check', 'P', 'O', 12, 'C');
)SQL");
}

// The rows of the given checks (by CkID), in the order given; a check listed twice gives both rows.
inline std::vector<EnteredCheck> rowsOf(Globals& g, const std::vector<int>& ids) {
    const std::vector<EnteredCheck> list = LoadCheckList(g.database(), SortOrder::EntryOrder);
    std::vector<EnteredCheck> rows;
    for (int id : ids)
        for (const EnteredCheck& check : list)
            if (check.id == std::to_string(id)) rows.push_back(check);
    return rows;
}

// The stand-in with its state in the program folder ("sim-state.txt"), knowing these payees as
// enrolled, and the program logged in to it.
inline std::unique_ptr<SimServer> enrolledStandIn(ProgramFolder& program, const std::vector<std::string>& payees,
                                                  std::vector<std::string> options = {}) {
    const std::string state = (program.folder / "sim-state.txt").string();
    std::ofstream out(state);
    for (const std::string& payee : payees) out << "participant\t" << payee << "\tactivate\n";
    out.close();
    options.insert(options.end(), {"--state", state});
    auto sim = std::make_unique<SimServer>(options);
    program.logIn(sim->url());
    return sim;
}

// The second half of a run of `checks` on `reply`, as the run reaches it once its exchange ends:
// recorded as sent, the first `sent` lines handed to the network (a run that stopped before the
// others ended as cancelled), then kept, posted and told as the run does.
inline void finishRunOnReply(Globals& g, PaymentRun& run, const std::vector<EnteredCheck>& checks, std::size_t sent,
                             const std::string& reply, const std::function<void()>& clearSelection) {
    PaymentRunJournal journal(g);
    const std::int64_t id = journal.recordSent(sha256Hex(DisbursementText(checks)), checks, {});
    const ExchangeEnd end = sent < checks.size() ? ExchangeEnd::Cancelled : ExchangeEnd::Completed;
    run.FinishRun(journal, {id, checks, end, sent, reply}, true, clearSelection, {});
}

// A run of these checks on record as the program leaves it when it stops after keeping `reply` and
// before posting it.
inline void recordAnsweredRun(Globals& g, const std::vector<int>& ids, const std::string& reply) {
    PaymentRunJournal journal(g);
    const std::vector<EnteredCheck> checks = rowsOf(g, ids);
    const std::int64_t id = journal.recordSent("sha", checks, {});
    journal.markAnswered(id, ExchangeEnd::Completed, checks.size(), KeepReplyFile(g, reply),
                         ExchangeFileNames::DistributionResponseFileName);
}

// The demo folder copied into `folder` with check 5 (Tom Lee, $100.00) sent, accepted and its reply
// kept, but not posted: as the program leaves it when it stops between keeping the reply and
// posting. `then` (SQL) changes the host database before the copy.
inline void copyAnsweredRunInto(const std::filesystem::path& folder, const std::string& then = "") {
    ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
    program.logIn();
    recordAnsweredRun(*program.g, {5}, "O%1,B5,0\n");
    if (!then.empty()) program.sql(then);
    program.g->HostDatabase.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {HostDatabase::FileName, PostingJournal::FileName,
                             ExchangeFileNames::DistributionResponseFileName, "IDFILE.DAT"})
        std::filesystem::copy_file(program.folder / name, folder / name);
}

// The rows of a query, each as its values joined by "|" (NULL for an absent value).
inline std::vector<std::string> tableRows(Globals& g, const std::string& sql) {
    SQLite::Statement query(g.database().connection(), sql);
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int i = 0; i < query.getColumnCount(); ++i)
            row +=
                (i ? "|" : "") + (query.getColumn(i).isNull() ? std::string("NULL") : query.getColumn(i).getString());
        rows.push_back(row);
    }
    return rows;
}

// The completion message with the run's summary under it, as the scripted messenger shows it.
inline std::string completeText(const std::string& summary) {
    return "[Payment Distribution Notice] Process Complete - if any transactions did not get posted with Orvanta be "
           "sure to correct the error and try again or process them manually.\r\r" +
           summary;
}

}  // namespace tp::test
