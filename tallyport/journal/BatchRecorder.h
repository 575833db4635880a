// The journal rows of one posting, written inside the posting's own transaction just before it
// commits (the posting's recorder): the batch, every payment posted, and every row added and
// balance changed, each added row read back as it now stands so that an undo can tell whether it
// was changed since. An error rolls the whole posting back. The journal must be attached.
#pragma once

#include <cstdint>

namespace tp {

class HostDatabase;
struct PostingRecord;
struct JournalStamp;

// Returns the new batch's BatchID.
std::int64_t recordPostingBatch(HostDatabase& db, const PostingRecord& record, const JournalStamp& stamp);

}  // namespace tp
