// The management fee an owner charges on a rent payment, from the owner's fee text (OMgmtFee): no
// fee when the text is absent or blank; a percentage of the payment when the text holds "%" (the
// number before the first "%", so "8%" charges 8 percent); otherwise a fixed amount. The fee is
// negative (it is charged to the owner), exact to four decimals, rounded half to even, never to
// cents: 8% of 1234.56 is -98.7648.
#pragma once

#include "Money.h"

#include <optional>
#include <string>

namespace tp {

// The fee on `payment` (its absolute value counts); 0 for no fee; nothing when the fee text (or its
// part before "%") is not a number. Error 6 when the fee is too large for currency.
std::optional<Money> managementFeeOf(const std::optional<std::string>& ownerFee, Money payment);

}  // namespace tp
