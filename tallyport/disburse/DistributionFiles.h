// DistributionFiles: the reply kept in the response file and the disbursement file kept as the
// last upload. The reply is written atomically and flushed before the run is marked answered, so
// that a run can be posted from it after a crash; a response file from an earlier run goes to the
// archive first. The response file holds the reply and a closing CR LF.
#pragma once

#include <optional>
#include <string>

namespace tp {

struct Globals;

// Writes the reply to the response file; returns its SHA-256. Errors propagate.
std::string KeepReplyFile(Globals& g, const std::string& reply);
// The reply kept in the response file, when its SHA-256 is `sha256`; nothing otherwise.
std::optional<std::string> KeptReply(Globals& g, const std::string& sha256);
// The disbursement file becomes the last upload; the one before goes to the archive.
void KeepLastUpload(Globals& g);

}  // namespace tp
