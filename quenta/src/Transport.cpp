// Transport: one libcurl handle per operation (see Transport.h).
#include "Transport.h"

#include "Log.h"
#include "NetworkError.h"
#include "OperationStop.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <sstream>

namespace quenta {
namespace {

constexpr const char* kUserAgent = "QuentaUploadLibrary/0.3";
constexpr long kConnectSeconds = 30;
constexpr long kStallSeconds = 60;
// An answer that trickles in (a byte every few seconds never stalls for a whole minute) is a stall
// too: less than this many bytes a second for kStallSeconds ends the request.
constexpr long kLeastBytesPerSecond = 100;

// For the tests only: QUENTA_TEST_STALL_SECONDS, a whole number of seconds from 1 to 60, shortens
// the time a stall takes to end the request, so that a test of a trickling answer takes seconds.
// Anything else (or nothing) keeps kStallSeconds.
long stallSeconds() {
    const char* text = std::getenv("QUENTA_TEST_STALL_SECONDS");
    if (text == nullptr) {
        return kStallSeconds;
    }
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && seconds >= 1 && seconds <= kStallSeconds ? seconds : kStallSeconds;
}

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small");

// Where an answer goes while it arrives; past its limit the transfer stops.
struct Sink {
    std::string* body;
    bool* tooLarge;
};

size_t collect(char* data, size_t size, size_t count, void* userdata) {
    const Sink& sink = *static_cast<Sink*>(userdata);
    if (sink.body->size() + size * count > kMaxAnswerBytes) {
        *sink.tooLarge = true;
        return 0;
    }
    sink.body->append(data, size * count);
    return size * count;
}

// Called when the connection is made or reused, just before the request goes out.
int requestGoesOut(void* wentOut, char*, char*, int, int) {
    *static_cast<bool*>(wentOut) = true;
    return CURL_PREREQFUNC_OK;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

void ensureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

Transport::Transport(const SplitUrl& url, OperationControl& control)
    : control_(control), origin_(url.origin()) {
    ensureGlobalInit();
    handle_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (handle_ == nullptr || multi_ == nullptr) {
        curl_easy_cleanup(handle_);
        curl_multi_cleanup(multi_);
        throw NetworkError("The HTTP client could not be created.");
    }
    const char* headerLines[] = {"Connection: keep-alive",
                                 "Content-Type: application/x-www-form-urlencoded", "Expect:"};
    for (const char* line : headerLines) {
        curl_slist* next = curl_slist_append(headers_, line);
        if (next == nullptr) {
            curl_slist_free_all(headers_);
            curl_easy_cleanup(handle_);
            curl_multi_cleanup(multi_);
            throw std::bad_alloc();
        }
        headers_ = next;
    }
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, "GET");
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, kLeastBytesPerSecond);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, stallSeconds());
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle_, CURLOPT_PREREQFUNCTION, requestGoesOut);
    curl_easy_setopt(handle_, CURLOPT_PREREQDATA, &requestWentOut_);
    try {
        trustExtraAuthority();
        control_.setWaker([multi = multi_] { curl_multi_wakeup(multi); });
    } catch (...) {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(handle_);
        curl_multi_cleanup(multi_);
        throw;
    }
}

Transport::~Transport() {
    control_.setWaker({});
    curl_easy_cleanup(handle_);
    curl_multi_cleanup(multi_);
    curl_slist_free_all(headers_);
}

// Setting a CA file replaces the default bundle, so the default bundle and the
// extra file are handed over together as one in-memory bundle.
void Transport::trustExtraAuthority() {
    const char* extra = std::getenv("QUENTA_CA_FILE");
    if (extra == nullptr || *extra == '\0') {
        return;
    }
    std::string extraText;
    if (!readFile(extra, extraText)) {
        throw NetworkError(std::string("The certificate authority file \"") + extra +
                           "\" cannot be read.");
    }
    char* defaultBundle = nullptr;
    if (curl_easy_getinfo(handle_, CURLINFO_CAINFO, &defaultBundle) == CURLE_OK &&
        defaultBundle != nullptr) {
        readFile(defaultBundle, caBundle_);
    }
    if (!caBundle_.empty() && caBundle_.back() != '\n') {
        caBundle_.push_back('\n');
    }
    caBundle_ += extraText;
    curl_blob blob{};
    blob.data = caBundle_.data();
    blob.len = caBundle_.size();
    blob.flags = CURL_BLOB_NOCOPY;
    curl_easy_setopt(handle_, CURLOPT_CAINFO_BLOB, &blob);
}

Reply Transport::send(const std::string& target, const std::string& body, bool abortable) {
    Reply reply;
    errorText_[0] = '\0';
    const std::string address = origin_ + target;
    curl_easy_setopt(handle_, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Sink sink{&reply.body, &answerTooLarge_};
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &sink);
    answerTooLarge_ = false;
    requestWentOut_ = false;
    partial_.clear();
    CURLcode rc = CURLE_OK;
    try {
        rc = static_cast<CURLcode>(perform(abortable));
    } catch (...) {
        partial_ = std::move(reply.body);
        throw;
    }
    if (rc != CURLE_OK) {
        partial_ = std::move(reply.body);
        if (answerTooLarge_) {
            throw NetworkError("The answer is larger than " + std::to_string(kMaxAnswerBytes >> 20) +
                               " MB, far more than any payment file: it was not read to its end.");
        }
        std::string message = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(rc);
        throw NetworkError(message);
    }
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

// Runs the transfer of the easy handle until it is done, waiting in
// curl_multi_poll, which a cancel wakes. The connection stays in the multi
// handle's cache for the next request.
int Transport::perform(bool abortable) {
    if (curl_multi_add_handle(multi_, handle_) != CURLM_OK) {
        throw NetworkError("The request could not be started.");
    }
    struct Detach {
        CURLM* multi;
        CURL* handle;
        ~Detach() { curl_multi_remove_handle(multi, handle); }
    } detach{multi_, handle_};
    std::optional<std::chrono::steady_clock::time_point> cancelSeen;
    while (true) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle_) {
                return message->data.result;
            }
        }
        if (mc == CURLM_OK) {
            int waitMs = 1000;
            if (control_.cancelRequested()) {
                if (abortable) {
                    throw CancelRequested();
                }
                // The service may be handing out payments or taking a bill: its answer is given a
                // short grace, then abandoned (at once at a second cancel).
                const auto now = std::chrono::steady_clock::now();
                if (!cancelSeen) {
                    cancelSeen = now;
                    Log::writeLog("Cancel asked: waiting up to " + std::to_string(kCancelGraceSeconds) +
                                  " s for the answer in flight");
                }
                if (control_.cancelCount() > 1 || now - *cancelSeen >= std::chrono::seconds(kCancelGraceSeconds)) {
                    Log::writeLog("The answer in flight was abandoned");
                    throw CancelRequested();
                }
                waitMs = 100;
            }
            mc = curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
        }
        if (mc != CURLM_OK) {
            throw NetworkError(curl_multi_strerror(mc));
        }
    }
}

} // namespace quenta
