// PostingRecord: what a posting about to commit has done, handed to whoever keeps a record of it
// (the posting journal) inside the posting's own transaction, so that the ledgers and the record
// commit together or not at all.
#pragma once

#include "PaymentRecord.h"
#include "PostingChoices.h"
#include "PostingPlan.h"
#include "PostingService.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tp {

class HostDatabase;

// What a posting about to commit has done: enough for a record of it written in the same
// transaction. The steps of the plan point to the rows by their index.
struct PostingRecord {
    const PostingPlan& plan;
    const AppliedPosting& applied;
    const std::vector<PaymentRecord>& rows;
    const PostingChoices& choices;
    std::string paymentFileSha256;
    std::filesystem::path paymentFileCopy;  // the dated copy in the archive folder
};

// Runs inside the posting's transaction just before it commits; an error it throws rolls the
// posting back.
using PostingRecorder = std::function<void(HostDatabase&, const PostingRecord&)>;

}  // namespace tp
