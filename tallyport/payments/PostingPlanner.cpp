/*
 * Works out, before anything is written, every row and balance change a posting will make. plan()
 * makes three passes over the review rows: the first reads and checks each row into a RowFacts and
 * plans its payment or return reversal with the balances it moves, the second plans management
 * fees and their reversals, and the third plans the deposit and return entries with their splits.
 * Later passes reuse the first pass's facts and its returned and left-out flags. Any failed check
 * throws a Stop, which PlanPosting turns into a message with an empty plan, so a plan comes back
 * whole or not at all.
 */
#include "PostingPlanner.h"

#include "AccountDefaultReading.h"
#include "AccountDefaults.h"
#include "AppError.h"
#include "HostDatabase.h"
#include "ManagementFee.h"
#include "ReadSnapshot.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tp {
namespace {

// Remarks from the Method column, from the user's own text, or from a return are cut to this many
// characters.
constexpr std::size_t RemarkLength = 60;

// A check that failed: the message says why, and nothing is posted.
struct Stop {
    Message message;
};

// Every failed check ends here and throws rather than returns, so a call in a switch case or an if
// branch needs no break or return after it; each stop shows the same title and Information icon.
[[noreturn]] void stop(const std::string& text, const std::string& details = {}) {
    throw Stop{Message{text, PostingStopTitle, MessageIcon::Information, details}};
}

FieldValue text(std::string value) { return FieldValue(std::move(value)); }

// An amount as the REAL it is written as; one a REAL cannot hold exactly stops the posting with
// "6 - Overflow" naming it (`what`).
FieldValue exactAmount(Money amount, const std::string& what) {
    try {
        return amount.toExactReal(what);
    } catch (const AppError& e) {
        // The AppError from toExactReal becomes a Stop, so PlanPosting reports it as a message
        // instead of letting it escape; its number and description lead, followed by
        // NothingPostedText.
        stop(e.numberAndDescription() + "\r\r" + NothingPostedText);
    }
}
FieldValue whole(std::int64_t value) { return FieldValue(value); }

// The account number, status letter and remark of one kind of posting.
struct Account {
    std::int32_t id = 0;
    std::string status;
    std::string remark;
};

Account accountOf(const std::string& accountDefault, const std::string& remarkDefault, const CalendarDate& today,
                  const char* invalidText, const std::string& details = {}) {
    // A default that isUsableAccountDefault refuses stops the whole plan; otherwise the id and the
    // status letter come from the same default, and the remark is expanded for today.
    if (!isUsableAccountDefault(accountDefault)) stop(invalidText, details);
    return {AccountIDOf(accountDefault), StatusLetterOf(accountDefault), ExpandRemark(remarkDefault, today)};
}

// The look-ups the checks make, each one prepared query run again for every row.
class Lookups {
public:
    // Each query is prepared once per plan. rerun binds the key and says whether a row came back.
    // The owner query orders by rowid, so when two owners share an OwnerID, the fee of the first
    // one added is used.
    explicit Lookups(HostDatabase& db)
        : unit_(db.query("SELECT 1 FROM Units WHERE UTenantID = ? LIMIT 1")),
          tenant_(db.query("SELECT 1 FROM Tenants WHERE TenantID = ? LIMIT 1")),
          owner_(db.query("SELECT OMgmtFee FROM Owners WHERE OwnerID = ? ORDER BY rowid LIMIT 1")) {}

    bool unitExists(const FieldValue& tenantKey) { return unit_.rerun({tenantKey}); }
    bool tenantExists(const FieldValue& tenantKey) { return tenant_.rerun({tenantKey}); }
    // The owner's fee text (absent when null), or nothing when there is no such owner.
    std::optional<std::optional<std::string>> ownerFee(const FieldValue& ownerKey) {
        if (!owner_.rerun({ownerKey})) return std::nullopt;
        return owner_.optionalText(0);
    }

private:
    ResultSet unit_;
    ResultSet tenant_;
    ResultSet owner_;
};

// What the three passes share about one row, read and checked once.
struct RowFacts {
    Money amount;            // absolute
    std::string date;        // ISO
    FieldValue checkNumber;  // text, or absent
    std::string remark;
    FieldValue oid, pid, uid, tid;
};

std::string rowName(std::size_t index, const PaymentRecord& row) {
    // The index counts from 0, but rows are shown counted from 1: index 2 reads "row 3".
    return "The payment on row " + std::to_string(index + 1) + " (Tenant ID #" + row.keyNumber(PaymentColumn::TID) +
           ")";
}

std::string lowerFirst(std::string text) {
    // Only the first character is lowered, so the name reads inside a sentence: "The payment on
    // row 3" becomes "the payment on row 3".
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

Money checkedAmount(std::size_t index, const PaymentRecord& row) {
    const std::string& cell = row.cell(PaymentColumn::Amount);
    // NotANumber and TooLarge stop here and quote the cell as written. NotExact goes on to the
    // exactAmount call below, which stops with a message that names the amount.
    switch (row.amountRefusal()) {
    case AmountRefusal::NotANumber:
        stop(rowName(index, row) + " has an amount that is not a number: " + cell + "\r\r" + NothingPostedText);
    case AmountRefusal::TooLarge:
        stop(rowName(index, row) + " has an amount too large for currency: " + cell + "\r\r" + NothingPostedText);
    case AmountRefusal::NotExact:  // said by exactAmount, naming the amount
    case AmountRefusal::None: break;
    }
    // The sign is dropped here: a return row of -150 keeps 150, and the planning code puts the
    // minus back where it plans the reversal.
    const Money amount = row.amount().abs();
    // The result is not kept; the call is made only so that an amount a REAL cannot hold exactly
    // stops the plan.
    exactAmount(amount, "the amount of " + lowerFirst(rowName(index, row)));
    return amount;
}

std::string checkedDate(std::size_t index, const PaymentRecord& row) {
    const std::string& cell = row.cell(PaymentColumn::Date);
    const std::optional<CalendarDate> date = CalendarDate::fromText(cell);
    // An unreadable date stops the plan. A readable one is kept as ISO text, so deposit dates,
    // return remarks and messages all start from one form.
    if (!date)
        stop(rowName(index, row) + " has a date that is not a date: " + cell + "\r\r" + NothingPostedText +
             " Dates are read as M/D/YYYY or YYYY-MM-DD.");
    return date->isoText();
}

// "Not found: Tenant ID #45", the unsaved transaction's amount, date, check number and remark, and
// what must be done.
[[noreturn]] void stopTenantNotFound(const PaymentRecord& row, const RowFacts& facts) {
    // The check number is either text or NULL; NULL shows as an empty Check Number line.
    const std::string* check = std::get_if<std::string>(&facts.checkNumber);
    stop("Not found: Tenant ID #" + row.keyNumber(PaymentColumn::TID) + "\r\rAmount: " + facts.amount.toPlainText() +
             "\rDate: " + shortDateText(facts.date) + "\rCheck Number: " + (check ? *check : "") +
             "\rRemark: " + facts.remark + "\r\r" + TenantNotSetUpText,
         NothingPostedText);
}

// Prefix tests, so text after "Late Fee" or "Rent" still matches; the deposit split's CkPostTo
// uses the strict test below instead.
bool isLateFee(const PaymentRecord& row) { return row.cell(PaymentColumn::TransType).starts_with("Late Fee"); }
bool isRent(const PaymentRecord& row) { return row.cell(PaymentColumn::TransType).starts_with("Rent"); }
// The deposit split's test: the Trans Type is "Late Fee" and nothing more (a CR the record's last
// field may end with does not count).
bool isExactlyLateFee(const PaymentRecord& row) {
    std::string type = row.cell(PaymentColumn::TransType);
    while (!type.empty() && (type.back() == '\r' || type.back() == '\n')) type.pop_back();
    return trim(type) == "Late Fee";
}

std::string chosenRemark(const PostingChoices& choices, const PaymentRecord& row, const std::string& standard) {
    // StandardDefault keeps the account's own expanded remark. The other two choices are trimmed
    // and cut to RemarkLength.
    switch (choices.remark) {
    case RemarkChoice::MethodColumn: return leftChars(trim(row.cell(PaymentColumn::Method)), RemarkLength);
    case RemarkChoice::OwnRemark: return leftChars(trim(choices.remarkText), RemarkLength);
    case RemarkChoice::StandardDefault: break;
    }
    return standard;
}

void addRow(PostingPlan& plan, PostingStepKind kind, std::optional<std::size_t> record, const char* table,
            FieldValues fields, bool takesDepositKey = false) {
    // takesDepositKey marks a split whose DepositKeyField the writer fills, at write time, with
    // the rowid of the entry written just before it.
    plan.steps.push_back({kind, record, RowToAdd{table, std::move(fields), takesDepositKey}});
}

void addBalance(PostingPlan& plan, PostingStepKind kind, std::size_t record, const char* table, const char* keyField,
                const FieldValue& key, const char* balanceField, Money amount) {
    plan.steps.push_back({kind, record, BalanceChange{table, keyField, key, balanceField, amount}});
}

FieldValues transactionFields(const Account& account, const RowFacts& facts, Money amount, FieldValue checkNumber,
                              const std::string& remark, const char* type, const std::string& status) {
    // Payments, fees and reversals all share these field names in this order, so the writer
    // prepares one INSERT for all of them. Both TransPostToID and TransTID take the tenant key,
    // and TransTax is always "N".
    return {{"TransAccountID", whole(account.id)},
            {"TransPostToID", facts.tid},
            {"TransAmount", moneyValue(amount)},
            {"TransDate", text(facts.date)},
            {"TransCheckNumber", std::move(checkNumber)},
            {"TransRemark", text(remark)},
            {"TransType", text(type)},
            {"TransStatus", text(status)},
            {"TransTax", text("N")},
            {"TransOID", facts.oid},
            {"TransPID", facts.pid},
            {"TransUID", facts.uid},
            {"TransTID", facts.tid}};
}

// The mirrored transaction's fields: the original's account, post-to, type and status.
FieldValues mirroredFields(const MirroredTransaction& m, const RowFacts& facts, Money amount, FieldValue checkNumber,
                           const std::string& remark) {
    // The names and their order match transactionFields, so the same prepared INSERT is used. Only
    // the account, the post-to, the type and the status are taken from the transaction being
    // reversed.
    return {{"TransAccountID", m.accountID},
            {"TransPostToID", m.postToID},
            {"TransAmount", moneyValue(amount)},
            {"TransDate", text(facts.date)},
            {"TransCheckNumber", std::move(checkNumber)},
            {"TransRemark", text(remark)},
            {"TransType", m.type},
            {"TransStatus", text(m.status)},
            {"TransTax", text("N")},
            {"TransOID", facts.oid},
            {"TransPID", facts.pid},
            {"TransUID", facts.uid},
            {"TransTID", facts.tid}};
}

MirroredTransaction mirrorOf(const Account& account, const RowFacts& facts) {
    // The transaction this row's own payment would be: the account's id, posted to the tenant,
    // type "I", with the account's status letter.
    return {whole(account.id), facts.tid, text("I"), account.status};
}

void addBalances(PostingPlan& plan, PostingStepKind kind, std::size_t i, const std::string& status,
                 const FieldValue& tid, Money amount) {
    // Status "B" changes both the unit and the tenant balance, "T" only the tenant balance, and
    // any other letter neither. A status "B" payment of 100 plans Units +100 and Tenants +100.
    if (status == "B") addBalance(plan, kind, i, "Units", "UTenantID", tid, "UCurrBal", amount);
    if (status == "B" || status == "T") addBalance(plan, kind, i, "Tenants", "TenantID", tid, "TCurrBal", amount);
}

PostingPlan plan(HostDatabase& db, const std::vector<PaymentRecord>& rows, const AccountDefaults& defaults,
                 const PostingChoices& choices, const CalendarDate& today,
                 const std::vector<ReturnedPayment>& returns) {
    // Every default is checked before the first row, so a bad rent or late-fee default stops the
    // plan even when no row uses it. The fee default is checked only when fees are posted.
    const Account rent =
        accountOf(defaults.RentIncomeDefault, defaults.RentRemarkDefault, today, InvalidRentAccountText);
    const Account lateFee =
        accountOf(defaults.LateFeeDefault, defaults.LateFeeRemarkDefault, today, InvalidLateFeeAccountText);
    const Account fee = choices.postManagementFees ? accountOf(defaults.MgmtFeeDefault, defaults.MgmtFeeRemarkDefault,
                                                               today, InvalidMgmtFeeAccountText, NothingPostedText)
                                                   : Account{};
    Lookups lookups(db);
    PostingPlan plan;
    // Only a capacity guess: a transaction, two balances and a split per row, two more steps per
    // row with fees, and one deposit. A plan with more steps still fits.
    plan.steps.reserve(rows.size() * (choices.postManagementFees ? 6 : 4) + 1);
    std::vector<RowFacts> facts(rows.size());

    // The payments and the balances they raise; a return's reversal and the balances it lowers.
    std::vector<bool> returned(rows.size(), false);
    // reversed[i] keeps the transaction row i stands for, so that a later return of row i reverses
    // it with the same account, post-to, type and status.
    std::vector<MirroredTransaction> reversed(rows.size());
    // A return that is already recorded is marked here. No pass plans anything for it, and it adds
    // no line to any entry.
    std::vector<bool> leftOut(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaymentRecord& row = rows[i];
        RowFacts& f = facts[i];
        // The account follows the Trans Type prefix: late fee or rent. A return replaces it with
        // the mirror below.
        const Account& account = isLateFee(row) ? lateFee : rent;
        f.amount = checkedAmount(i, row);
        f.date = checkedDate(i, row);
        const std::optional<std::string> check = row.checkNumber();
        f.checkNumber = check ? text(*check) : nullValue();
        f.remark = chosenRemark(choices, row, account.remark);
        f.oid = criterionNumber(row.keyNumber(PaymentColumn::OID));
        f.pid = criterionNumber(row.keyNumber(PaymentColumn::PID));
        f.uid = criterionNumber(row.keyNumber(PaymentColumn::UID));
        f.tid = criterionNumber(row.keyNumber(PaymentColumn::TID));
        // The row's signed amount decides whether it is a return; f.amount already holds the
        // absolute value.
        returned[i] = row.amount() < Money();
        MirroredTransaction mirror = mirrorOf(account, f);
        if (returned[i]) {
            // returns is indexed like rows and may be shorter or empty. With no entry, the return
            // mirrors this row's own account and gets a remark with no date or reason.
            const ReturnedPayment* ret = i < returns.size() ? &returns[i] : nullptr;
            // A return already on record (by hand, or by an earlier file) is not posted again.
            if (ret && ret->alreadyRecorded()) {
                leftOut[i] = true;
                continue;
            }
            // A Posted source reverses the journal's transaction. An EarlierRow source reverses
            // the mirror kept for that row, but only when that row comes before i, so that
            // reversed[] is already filled.
            if (ret && ret->source == ReturnedPayment::Source::Posted && ret->transaction) mirror = *ret->transaction;
            if (ret && ret->source == ReturnedPayment::Source::EarlierRow && ret->earlierRow < i)
                mirror = reversed[ret->earlierRow];
            // The return remark replaces the chosen remark whatever the remark choice is.
            f.remark = leftChars(returnRemark(ret ? ret->paymentDate : "", ret ? ret->reason : ""), RemarkLength);
        }
        reversed[i] = mirror;
        const bool raisesUnit = mirror.status == "B";
        const bool raisesTenant = raisesUnit || mirror.status == "T";
        // The tenant always needs a Units row. It also needs a Tenants row when the mirrored
        // status changes the tenant balance. Either one missing stops the plan.
        if (!lookups.unitExists(f.tid) || (raisesTenant && !lookups.tenantExists(f.tid))) stopTenantNotFound(row, f);
        if (!returned[i]) {
            addRow(plan, PostingStepKind::Payment, i, "Transactions",
                   transactionFields(account, f, f.amount, f.checkNumber, f.remark, "I", account.status));
            addBalances(plan, PostingStepKind::PaymentBalance, i, account.status, f.tid, f.amount);
            continue;
        }
        // Everything is negated: a row of -150 plans TransAmount -150 and -150 on each balance the
        // mirrored status names.
        addRow(plan, PostingStepKind::Return, i, "Transactions",
               mirroredFields(mirror, f, -f.amount, f.checkNumber, f.remark));
        addBalances(plan, PostingStepKind::ReturnBalance, i, mirror.status, f.tid, -f.amount);
        const ReturnedPayment* ret = i < returns.size() ? &returns[i] : nullptr;
        ReturnLink link{i, std::nullopt, std::nullopt, ret ? ret->reason : ""};
        // A Posted source keeps the journal's batch and record. An EarlierRow source stores that
        // row counted from 1, so earlierRow 0 is stored as record 1.
        if (ret && ret->source == ReturnedPayment::Source::Posted) {
            link.batchID = ret->batchID;
            link.record = ret->record;
        } else if (ret && ret->source == ReturnedPayment::Source::EarlierRow) {
            link.record = static_cast<std::int64_t>(ret->earlierRow + 1);
        }
        plan.returns.push_back(std::move(link));
    }

    // The management fees on rent, each lowering the unit's balance.
    // A return reverses the fee charged on its payment: found in the journal, or charged on the
    // earlier row it returns in this posting.
    std::vector<std::optional<Money>> charges(rows.size());
    std::optional<MirroredTransaction> feeMirror;
    // This is used when a return reverses a fee charged earlier in the same plan: the fee account,
    // type "E", status "U", with the post-to set for each row below.
    if (choices.postManagementFees) feeMirror = MirroredTransaction{whole(fee.id), nullValue(), text("E"), "U"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaymentRecord& row = rows[i];
        const RowFacts& f = facts[i];
        if (leftOut[i]) continue;
        if (returned[i]) {
            const ReturnedPayment* ret = i < returns.size() ? &returns[i] : nullptr;
            std::optional<MirroredTransaction> mirror;
            Money charged;
            // A Posted source takes the journal's fee transaction and amount. An EarlierRow source
            // takes the fee charged on that row here, and only when that row comes first and had a
            // fee. With no fee found, or a zero fee, nothing is planned.
            if (ret && ret->source == ReturnedPayment::Source::Posted && ret->feeTransaction) {
                mirror = ret->feeTransaction;
                charged = ret->fee;
            } else if (ret && ret->source == ReturnedPayment::Source::EarlierRow && ret->earlierRow < i &&
                       charges[ret->earlierRow]) {
                mirror = feeMirror;
                charged = *charges[ret->earlierRow];
            }
            if (!mirror || charged == Money()) continue;
            // The post-to is always this row's tenant, whatever the mirror held.
            mirror->postToID = f.tid;
            // A fee of 7.50 plans TransAmount -7.50 and raises the unit's balance by 7.50, which
            // undoes the -7.50 the fee took.
            addRow(plan, PostingStepKind::FeeReversal, i, "Transactions",
                   mirroredFields(*mirror, f, -charged, nullValue(), f.remark));
            addBalance(plan, PostingStepKind::FeeReversalBalance, i, "Units", "UTenantID", f.tid, "UCurrBal",
                       charged.abs());
            continue;
        }
        // The reversals above do not depend on this choice, since a journal fee can be reversed at
        // any time; new fees are planned only when asked for.
        if (!choices.postManagementFees) continue;
        {
            // Only rows whose Trans Type starts with "Rent" carry a fee.
            if (!isRent(row)) continue;
            const std::string owner = row.keyNumber(PaymentColumn::OID);
            // A row whose owner was not found during review skips the query and stops the same way
            // as an owner with no Owners row.
            const auto ownerFee = row.ownerFound ? lookups.ownerFee(f.oid) : std::nullopt;
            if (!ownerFee)
                stop("The owner of the rent payment on row " + std::to_string(i + 1) + " (Property ID #" +
                     row.keyNumber(PaymentColumn::PID) + ", Tenant ID #" + row.keyNumber(PaymentColumn::TID) +
                     ") was not found, so its management fee cannot be posted.\r\r" + NothingPostedText);
            // An empty result means the owner's fee text could not be used, and the plan stops
            // with that text quoted.
            const std::optional<Money> charged = managementFeeOf(*ownerFee, f.amount);
            if (!charged)
                stop("The management fee of Owner ID #" + owner + " is not a number: " + ownerFee->value_or("") +
                     "\r\rIt is charged on the rent payment on row " + std::to_string(i + 1) + " (Tenant ID #" +
                     row.keyNumber(PaymentColumn::TID) + "). " + NothingPostedText);
            // A zero fee plans no steps and leaves charges[i] empty, so a later return of this row
            // has no fee to reverse.
            if (*charged == Money()) continue;
            charges[i] = *charged;
            exactAmount(*charged, "the management fee of the rent payment on row " + std::to_string(i + 1) +
                                      " (Tenant ID #" + row.keyNumber(PaymentColumn::TID) + ")");
            addRow(plan, PostingStepKind::Fee, i, "Transactions",
                   transactionFields(fee, f, *charged, nullValue(), fee.remark, "E", "U"));
            // The unit's balance is always lowered by the fee's magnitude.
            addBalance(plan, PostingStepKind::FeeBalance, i, "Units", "UTenantID", f.tid, "UCurrBal", -charged->abs());
        }
    }

    // The deposit with its total, and one split per payment; the returns in an entry of their own.
    // One deposit per deposit date when asked for: an entry per distinct date, dated that day.
    if (choices.createDeposit) {
        // The user's deposit number, as criterionNumber makes it. Its kind decides whether
        // nextNumber can step it.
        const FieldValue depositNumber = criterionNumber(numericValueText(choices.depositNumberText));
        auto addEntry = [&](bool ofReturns, const FieldValue& number, const std::string& date,
                            const std::vector<std::size_t>& members) {
            Money total;
            // Receipts of 100 and 250 give a deposit of 350. A return of 150 gives a return entry
            // of -150.
            for (const std::size_t i : members) total += ofReturns ? -facts[i].amount : facts[i].amount;
            addRow(plan, ofReturns ? PostingStepKind::ReturnEntry : PostingStepKind::Deposit, std::nullopt,
                   "CheckDepPrinted",
                   {{"CkPayee", text(ofReturns ? ReturnEntryPayee : "DEPOSIT")},
                    {"CkAccountID", whole(0)},
                    {"CkAmount", exactAmount(total, ofReturns ? "the returned payments' total" : "the deposit's total")},
                    {"CkDate", text(date)},
                    {"CkInvoice", text("")},
                    {"CkRemark", text(ofReturns ? ReturnEntryRemark : DepositEntryRemark)},
                    {"CkStatus", text("P")},
                    {"CkVendorID", whole(-1)},
                    {"CkPostTo", nullValue()},
                    {"CkNumber", number},
                    {"CkType", text("D")},
                    {"CkSplit", text("Y")},
                    {"CkPostToText", text("Y")}});
            // The splits are added right after their entry. The writer gives each split the rowid
            // of the latest entry, so this order must hold.
            for (const std::size_t i : members) {
                const PaymentRecord& row = rows[i];
                const RowFacts& f = facts[i];
                // The key field comes first and is NULL in the plan; the writer replaces it with
                // the entry's rowid.
                FieldValues fields = {{DepositKeyField, nullValue()}};
                // CkCheckNumber is named only when the row has a check number, so splits come in
                // two shapes, each with its own prepared INSERT.
                if (const std::optional<std::string> check = row.checkNumber())
                    fields.push_back({"CkCheckNumber", criterionNumber(*check)});
                fields.insert(fields.end(),
                              {{"CkAmount", moneyValue(ofReturns ? -f.amount : f.amount)},
                               {"CkAccountID", whole(rent.id)},
                               {"CkPostToID", f.tid},
                               {"CkRemark", text(ofReturns ? f.remark : chosenRemark(choices, row, rent.remark))},
                               {"CkStatus", text("P")},
                               {"CkType", text("D")},
                               {"CkPostTo", text(isExactlyLateFee(row) ? lateFee.status : rent.status)}});
                addRow(plan, ofReturns ? PostingStepKind::ReturnSplit : PostingStepKind::DepositSplit, i,
                       "SplitPrintedChecks", std::move(fields), true);
            }
        };
        // The receipts' entries first, then the returns', each numbered one above the one before.
        FieldValue number = depositNumber;
        bool numbered = false;
        // The first entry gets the user's number, and each entry after it gets one more, across
        // the receipts and then the returns. With number 500, two receipt dates and one return
        // entry, the entries get 500, 501 and 502. A number that is neither an integer nor a real
        // stays the same for every entry.
        auto nextNumber = [&]() {
            if (numbered) {
                if (const auto* n = std::get_if<std::int64_t>(&number)) number = *n + 1;
                else if (const auto* d = std::get_if<double>(&number)) number = *d + 1;
            }
            numbered = true;
            return number;
        };
        for (const bool ofReturns : {false, true}) {
            // By entry date (ISO), in date order; one entry dated today without the choice.
            std::map<std::string, std::vector<std::size_t>> entries;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (returned[i] != ofReturns || leftOut[i]) continue;
                // The entry is dated today unless a deposit per date is chosen and the row's
                // deposit date can be read.
                std::string date = today.isoText();
                if (choices.depositPerDate)
                    if (const auto deposited = CalendarDate::fromText(rows[i].cell(PaymentColumn::DepositDate)))
                        date = deposited->isoText();
                // The map is keyed by ISO date, so entries come out in date order, and rows keep
                // their row order within a date.
                entries[date].push_back(i);
            }
            for (const auto& [date, members] : entries) addEntry(ofReturns, nextNumber(), date, members);
        }
    }
    return plan;
}

}  // namespace

std::string returnRemark(const std::string& paymentDateIso, const std::string& reason) {
    // With no payment date the remark is just "Returned payment". With a reason, its reasonText is
    // added in parentheses.
    std::string remark = paymentDateIso.empty() ? "Returned payment" : "Returned payment of " + shortDateText(paymentDateIso);
    if (!reason.empty()) remark += " (" + reasonText(reason) + ")";
    return remark;
}

PlannedPosting PlanPosting(HostDatabase& db, const std::vector<PaymentRecord>& rows, const AccountDefaults& defaults,
                           const PostingChoices& choices, const CalendarDate& today,
                           const std::vector<ReturnedPayment>& returns) {
    try {
        // The look-ups of every row in one read transaction.
        const ReadSnapshot snapshot(db);
        return {plan(db, rows, defaults, choices, today, returns), std::nullopt};
    } catch (const Stop& stopped) {
        return {PostingPlan{}, stopped.message};
    }
}

}  // namespace tp
