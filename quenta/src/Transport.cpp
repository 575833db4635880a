// Transport: one libcurl handle per operation (see Transport.h).
#include "Transport.h"

#include "NetworkError.h"
#include "OperationStop.h"

#include <curl/curl.h>

#include <cstdlib>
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

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small");

size_t collect(char* data, size_t size, size_t count, void* userdata) {
    static_cast<std::string*>(userdata)->append(data, size * count);
    return size * count;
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
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, collect);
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
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply.body);
    const auto rc = static_cast<CURLcode>(perform(abortable));
    if (rc != CURLE_OK) {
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
            if (abortable && control_.cancelRequested()) {
                throw CancelRequested();
            }
            mc = curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        if (mc != CURLM_OK) {
            throw NetworkError(curl_multi_strerror(mc));
        }
    }
}

} // namespace quenta
