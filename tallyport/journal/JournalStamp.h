// JournalStamp: when, by whom and on which machine something in the posting journal was done (a
// posting, an undo): the local time as YYYY-MM-DD HH:MM:SS, the Linux user and the host name. The
// journal keeps times in that form; people read them in the short form of United States settings.
#pragma once

#include <string>
#include <string_view>

namespace tp {

struct JournalStamp {
    std::string at;    // 2026-12-01 14:25:30, local time
    std::string by;    // the Linux user's login name
    std::string host;  // the machine's host name

    static JournalStamp now();
};

// "12/1/2026 2:25 PM" for a journal time ("" stays ""; a text in no known form is returned as it is).
std::string journalTimeText(std::string_view at);
// "12/1/2026": the day of a journal time.
std::string journalDayText(std::string_view at);

}  // namespace tp
