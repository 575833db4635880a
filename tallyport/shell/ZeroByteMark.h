// ZeroByteMark: how the component shows a zero byte of the service's answer in the text it hands
// out (the answer kept whole, each zero byte replaced), and so how the payment file and the reply
// to a payment run keep it: visible, and never part of a valid record.
#pragma once

#include "quenta.h"

namespace tp {

inline constexpr const char* ZeroByteMark = QUENTA_ZERO_BYTE_TEXT;

}  // namespace tp
