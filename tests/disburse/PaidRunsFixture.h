// Three payment runs posted on the disbursement fixture, for the remittance advices and the year's
// payouts (the command line's and the posting history window's): the office with an address, the
// payees with theirs, and the runs' dates set back into two years.
//
//   run 1, 12/30/2025: 110 ann lee (O17) $100.00.
//   run 2,  1/5/2026: 101 Mary Smith (O12) $100.00 with splits to unit 201 and owner 12; 107 Green
//                     Lawn Care (V3) $150.00 with splits to property 10 and account 6900; 103 Okafor
//                     (O%30) rejected; 102 Tom Lee (O%17) $25.50 with a split to tenant and unit 201.
//   run 3,  2/10/2026: 111 Mary Smith (O12) $200.00, no splits.
// Owner 12's last name is changed afterwards to "Smith, Jr." (the papers name payees as they are now).
#pragma once

#include "DisburseFixture.h"
#include "PaymentRunRecovery.h"
#include "ScriptedMessenger.h"

namespace tp::test {

inline void postPaidRuns(ProgramFolder& program) {
    fillDisbursementFixture(program);
    program.sql(R"SQL(
ALTER TABLE Company ADD COLUMN CAddress1 TEXT; ALTER TABLE Company ADD COLUMN CAddress2 TEXT;
ALTER TABLE Company ADD COLUMN CCity TEXT; ALTER TABLE Company ADD COLUMN CState TEXT;
ALTER TABLE Company ADD COLUMN CZip TEXT;
INSERT INTO Company (CName1, CEmail1, CPhone1, CPhone2, CAddress1, CAddress2, CCity, CState, CZip) VALUES
 ('Acme Realty', 'office@acme.test', '555-0100', NULL, '1 Main St', 'Floor 2', 'Springfield', 'IL', '62701');
UPDATE Owners SET OAddress1 = '8 Elm Rd', OCity = 'Dover', OState = 'DE', OZip = '19901' WHERE OwnerID = 12;
UPDATE Owners SET OAddress1 = '2 Lake Dr', OAddress2 = 'Apt 3', OCity = 'Salem', OState = 'OR' WHERE OwnerID = 17;
UPDATE Vendors SET VenAddress1 = '1 Meadow Dr', VenCity = 'Austin', VenState = 'TX', VenZip = '78703' WHERE VenID = 3;
INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAccountID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus,
  CkVendorID, CkPostTo, CkPostToID, CkType, CkSplit) VALUES
 (111, 5111, 'Mary Smith', NULL, 200, '2026-02-09', 'INV-11', 'February draw', 'O', 0, 'O', 12, 'C', 'Y');
)SQL");
    ScriptedMessenger quiet;
    const std::pair<std::vector<int>, const char*> runs[] = {
        {{110}, "O17,B110,0\n"},
        {{101, 107, 103, 102}, "O12,B101,0\nV3,B107,0\nO%30,B103,12,Account closed\nO%17,B102,0\n"},
        {{111}, "O12,B111,0\n"},
    };
    for (const auto& [ids, reply] : runs) {
        recordAnsweredRun(*program.g, ids, reply);
        RecoverPaymentRuns(*program.g, quiet);
    }
    program.sql(R"SQL(
UPDATE journal.PaymentRuns SET SentAt = '2025-12-30 16:00:00' WHERE RunID = 1;
UPDATE journal.PaymentRuns SET SentAt = '2026-01-05 09:30:00' WHERE RunID = 2;
UPDATE journal.PaymentRuns SET SentAt = '2026-02-10 11:00:00' WHERE RunID = 3;
UPDATE Owners SET OLastName1 = 'Smith, Jr.' WHERE OwnerID = 12;
)SQL");
}

}  // namespace tp::test
