/*
 * Counts and describes the steps of a PostingPlan as text. summary turns the counts for each step
 * kind into one sentence, and describeStep renders each step as either a row to add or a balance
 * change, with its values written by describeValue and appendDescribedText.
 */
#include "PostingPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tp {
namespace {

// A REAL: an amount in its shortest plain form; a number too large for currency (a key number
// that no amount could be) in its shortest round-trip form.
std::string realText(double value) {
    // Below 1e14 in magnitude the value goes through Money; a larger value uses to_chars, whose
    // shortest form reads back as the same double.
    if (std::fabs(value) < 1e14) return Money::fromReal(value).toPlainText();
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

// A linear scan of the steps, so summary walks the steps once for each count it asks for.
std::size_t PostingPlan::count(PostingStepKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(steps.begin(), steps.end(), [&](const PostingStep& step) { return step.kind == kind; }));
}

std::string PostingPlan::summary() const {
    // Only a count of 1 takes the singular; 0 and any other count take the plural: "0 splits", "1
    // split", "3 splits".
    auto counted = [](std::size_t n, const std::string& one, const std::string& many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = counted(count(PostingStepKind::Payment), "ledger transaction", "ledger transactions") + ", " +
                       counted(count(PostingStepKind::PaymentBalance) + count(PostingStepKind::FeeBalance),
                               "balance change", "balance changes") +
                       ", " + counted(count(PostingStepKind::Fee), "management fee", "management fees");
    // For example, 2 Payment steps, 1 PaymentBalance, 1 FeeBalance, no Fee and a deposit with 2
    // splits give "2 ledger transactions, 2 balance changes, 0 management fees and a deposit with
    // 2 splits".
    text += count(PostingStepKind::Deposit) == 0
                ? " and no deposit"
                : " and a deposit with " + counted(count(PostingStepKind::DepositSplit), "split", "splits");
    // The returns clause appears only when there are Return steps, and the register-entry clause
    // only when there are also ReturnEntry steps.
    if (count(PostingStepKind::Return) == 0) return text;
    text += "; " + counted(count(PostingStepKind::Return), "returned payment", "returned payments") + " reversed (" +
            counted(count(PostingStepKind::FeeReversal), "management fee", "management fees") + " reversed, " +
            counted(count(PostingStepKind::ReturnBalance) + count(PostingStepKind::FeeReversalBalance),
                    "balance change", "balance changes") + ")";
    if (count(PostingStepKind::ReturnEntry) == 0) return text;
    return text + ", in a register entry of its own with " +
           counted(count(PostingStepKind::ReturnSplit), "split", "splits");
}

std::string describeValue(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // An empty value reads NULL, an integer is written in decimal, a double goes through
            // realText, and every other alternative is quoted as text.
            if constexpr (std::is_same_v<V, std::monostate>) return "NULL";
            else if constexpr (std::is_same_v<V, std::int64_t>) return std::to_string(v);
            else if constexpr (std::is_same_v<V, double>) return realText(v);
            else {
                std::string quoted;
                appendDescribedText(quoted, v);
                return quoted;
            }
        },
        value);
}

// Each single quote inside the text is doubled: it's gives 'it''s'. The reserve covers the text
// and its two outer quotes, but not the doubled quotes.
void appendDescribedText(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '\'';
    for (const char c : text) {
        out += c;
        if (c == '\'') out += '\'';  // the quote doubled
    }
    out += '\'';
}

std::string describeRow(const std::string& table, const FieldValues& fields, bool takesDepositKey) {
    std::string line = table + ":";
    for (const auto& [name, value] : fields) {
        // When the row takes the deposit key, its DepositKeyField value is written as
        // DepositKeyPlaceholder rather than the value it holds.
        const bool depositKey = takesDepositKey && name == DepositKeyField;
        line += " " + name + "=" + (depositKey ? std::string(DepositKeyPlaceholder) : describeValue(value));
    }
    return line;
}

std::string describeStep(const PostingStep& step) {
    if (const auto* row = std::get_if<RowToAdd>(&step.action))
        return describeRow(row->table, row->fields, row->takesDepositKey);
    const auto& change = std::get<BalanceChange>(step.action);
    // Only a non-negative amount gets a "+" in front; a negative amount is written by toPlainText
    // alone.
    const std::string sign = change.amount < Money() ? "" : "+";
    return change.table + " " + change.keyField + "=" + describeValue(change.key) + ": " + change.balanceField + " " +
           sign + change.amount.toPlainText();
}

}  // namespace tp
