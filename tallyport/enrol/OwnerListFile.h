// WriteOwnerListFile: the owner participant file, every row of the Owners table in the order the
// database keeps them, participants or not: one owner line of 14 fields joined by "|" ("O" and the
// owner's number, "Owner", name, street, city, state, zip, three empty fields, phones, e-mail,
// action), and right after it a second-owner line ("O%" and the same number) when the owner has a
// named second owner with a share from 1 to 100 percent. CR LF after every line; written
// atomically; an empty table gives an empty file.
#pragma once

#include <string>

namespace tp {

struct Globals;
class ResultSet;

// The owner line of one Owners row, followed by its second-owner line when that is due; each line
// ends with CR LF.
std::string ownerLines(const ResultSet& owner);

void WriteOwnerListFile(Globals& g);

}  // namespace tp
