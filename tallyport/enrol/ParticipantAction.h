// The action word a participant line ends with, from the participant's service flag: "delete" for
// "D", "activate" for "Y", "deactivate" for anything else (the trimmed flag, compared exactly), and
// the owner and vendor rules that send "delete" for a row without a name.
#pragma once

#include <string>
#include <string_view>

namespace tp {

class ResultSet;

// The flag rule on the flag's text (trimmed here; absent reads as "").
std::string flagAction(std::string_view flag);
// "delete" when the first owner's names, trimmed and joined, are empty; otherwise the flag rule on
// OACH.
std::string ownerAction(const ResultSet& owner);
// "delete" when the trimmed VenName is empty; otherwise the flag rule on VACH.
std::string vendorAction(const ResultSet& vendor);

}  // namespace tp
