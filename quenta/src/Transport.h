// Transport is the HTTP client of one operation: one libcurl easy handle, and
// so one kept-alive connection, for all of the operation's requests. Each
// request is a GET with version HTTP/1.0, the headers "Connection: keep-alive"
// and "Content-Type: application/x-www-form-urlencoded", the request target
// as given (it holds only characters that need no escaping) and a body. Through
// an HTTP proxy the target goes out in absolute form (scheme, host and port
// before it); https goes through a tunnel. Redirects are not followed. TLS certificates and host names are verified; the file
// named by QUENTA_CA_FILE is trusted in addition to the system's authorities.
// A connection that cannot be made in 30 s, an answer that stalls for 60 s, or
// an answer larger than 64 MB (far more than any payment file) is a network
// error. The usual proxy environment variables apply. While a request waits, a
// cancel of the operation wakes it: an abortable request is then abandoned at
// once (its connection closed); any other is given 5 s more to finish, and is
// abandoned after them, or at once at a second cancel.
#pragma once

#include "OperationControl.h"
#include "UrlSplitter.h"

#include <cstddef>
#include <string>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace quenta {

constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;
constexpr int kCancelGraceSeconds = 5;

struct Reply {
    long status = 0;
    std::string body; // raw bytes of the answer
};

class Transport {
public:
    Transport(const SplitUrl& url, OperationControl& control);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Sends one request for target, an origin-form target ("/path?query");
    // throws NetworkError when it cannot be made or answered, and
    // CancelRequested when an abortable request is abandoned.
    Reply send(const std::string& target, const std::string& body, bool abortable);
    // After a send that threw: whether its request went out on a connection (the service may
    // have acted on it), and the part of its answer that had arrived.
    bool requestWentOut() const { return requestWentOut_; }
    const std::string& partialAnswer() const { return partial_; }

private:
    void trustExtraAuthority();
    int perform(bool abortable); // the CURLcode of the finished transfer

    OperationControl& control_;
    std::string origin_; // scheme://host:port
    CURLM* multi_ = nullptr;
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string caBundle_;
    std::string partial_;
    bool answerTooLarge_ = false;
    bool requestWentOut_ = false;
    char errorText_[256] = {};
};

} // namespace quenta
