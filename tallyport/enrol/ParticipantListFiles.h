// The owner and vendor participant files: every row of the Owners or Vendors table in the order
// the database keeps them, participants or not, as lines of 14 fields joined by "|", CR LF after
// every line, written atomically (an empty table gives an empty file).
//
// Owner line: "O" and the owner's number, "Owner", name, street (its two lines joined by a blank),
// city, state, zip, three empty fields, the two phones, e-mail, action (owner rule). Right after
// it, when the owner has a named second owner whose share (the number at the start of OPercent2)
// lies from 1 to 100, a second-owner line: "O%" and the same number, "Owner", the second owner's
// name, the owner's street, city, state and zip, six empty fields, action (flag rule).
//
// Vendor line: "V" and the vendor's number, "Vendor", name, street (its two lines joined by a
// comma and a blank), city, state, zip, two empty fields, contact, the two phones, e-mail, action
// (vendor rule).
#pragma once

#include <string>

namespace tp {

struct Globals;
class ResultSet;

// The owner line of one Owners row, and its second-owner line when that is due; each ends with
// CR LF.
std::string ownerLines(const ResultSet& owner);
// The line of one Vendors row, ending with CR LF.
std::string vendorLine(const ResultSet& vendor);

void WriteOwnerListFile(Globals& g);
void WriteVendorListFile(Globals& g);

}  // namespace tp
