// WriteVendorListFile: the vendor participant file, one line for every row of the Vendors table in
// the order the database keeps them: 14 fields joined by "|" ("V" and the vendor's number,
// "Vendor", name, street (its two lines joined by a comma and a blank), city, state, zip, two
// empty fields, contact, phones, e-mail, action). CR LF after every line; written atomically; an
// empty table gives an empty file.
#pragma once

#include <string>

namespace tp {

struct Globals;
class ResultSet;

// The line of one Vendors row, ending with CR LF.
std::string vendorLine(const ResultSet& vendor);

void WriteVendorListFile(Globals& g);

}  // namespace tp
