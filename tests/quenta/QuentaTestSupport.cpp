// Test support for the uploader component (see QuentaTestSupport.h).
#include "QuentaTestSupport.h"

#include "encoding/Base64.h"
#include "encoding/Utf16.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qt {

// ---- library ----------------------------------------------------------------

const Library& Library::get() {
    // Loads the library once per process, on first use. The function-local static is built under
    // the language's thread-safe initialisation, and if the lambda throws, no object is stored and
    // the next call tries again. RTLD_NOW resolves every symbol at load time, so an unresolved
    // dependency fails here and not inside a later call.
    static const Library library = [] {
        void* handle = dlopen(QUENTA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            throw std::runtime_error(std::string("dlopen: ") + dlerror());
        }
        Library l;
        l.getClassObject =
            reinterpret_cast<QuentaDllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
        l.canUnloadNow = reinterpret_cast<QuentaDllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
        l.stringAlloc = reinterpret_cast<QuentaStringAllocFn>(dlsym(handle, "QuentaStringAlloc"));
        l.stringFree = reinterpret_cast<QuentaStringFreeFn>(dlsym(handle, "QuentaStringFree"));
        l.stringLength = reinterpret_cast<QuentaStringLengthFn>(dlsym(handle, "QuentaStringLength"));
        // All five exports are required, and a single null pointer rejects the whole library, so
        // callers of get() may use any member without checking it.
        if (!l.getClassObject || !l.canUnloadNow || !l.stringAlloc || !l.stringFree ||
            !l.stringLength) {
            throw std::runtime_error("libquenta.so lacks an export");
        }
        return l;
    }();
    return library;
}

// Hands the UTF-16 units and their count, cut to 32 bits, to the library's allocator; the
// resulting string belongs to this object until the destructor passes it to stringFree.
Text::Text(const std::u16string& units)
    : s_(Library::get().stringAlloc(reinterpret_cast<const uint16_t*>(units.data()),
                                    static_cast<uint32_t>(units.size()))) {}

Text::~Text() { Library::get().stringFree(s_); }

// The handle is read directly as UTF-16 units, and the count comes from stringLength rather than
// from a terminating zero.
std::string Text::str() const {
    const uint32_t n = Library::get().stringLength(s_);
    return tp::utf16::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(s_), n));
}

// ---- Uploader -----------------------------------------------------------------

Uploader::Uploader() {
    QuentaClassFactory* factory = nullptr;
    const QuentaStatus got = Library::get().getClassObject(
        &QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (got != QUENTA_S_OK) {
        throw std::runtime_error("no class factory");
    }
    const QuentaStatus made = factory->lpVtbl->CreateInstance(
        factory, nullptr, &QUENTA_IID_IUploader, reinterpret_cast<void**>(&p_));
    // The factory reference is dropped before the result is checked, so it is released whether or
    // not CreateInstance succeeded; p_ keeps the only reference the wrapper holds.
    factory->lpVtbl->Release(factory);
    if (made != QUENTA_S_OK) {
        throw std::runtime_error("no Uploader");
    }
}

Uploader::~Uploader() { release(); }

// Releases the progress interface before the object it was queried from. Each pointer is nulled,
// so a second call does nothing, including the one the destructor makes after an explicit
// release().
void Uploader::release() {
    if (progress_ != nullptr) {
        progress_->lpVtbl->Release(progress_);
        progress_ = nullptr;
    }
    if (p_ != nullptr) {
        p_->lpVtbl->Release(p_);
        p_ = nullptr;
    }
}

// Queried lazily and cached: later calls return the same pointer without another QueryInterface,
// and release() drops it.
IUploaderProgress* Uploader::progress() {
    if (progress_ == nullptr) {
        const QuentaStatus got = p_->lpVtbl->QueryInterface(p_, &QUENTA_IID_IUploaderProgress,
                                                            reinterpret_cast<void**>(&progress_));
        if (got != QUENTA_S_OK) {
            throw std::runtime_error("no IUploaderProgress");
        }
    }
    return progress_;
}

std::string Uploader::counts() {
    // Both start at -1, so a GetProgress that writes nothing shows as "-1 of -1" rather than as a
    // plausible count.
    int32_t answered = -1;
    int32_t total = -1;
    EXPECT_EQ(progress()->lpVtbl->GetProgress(progress(), &answered, &total), QUENTA_S_OK);
    return std::to_string(answered) + " of " + std::to_string(total);
}

QuentaStatus Uploader::cancel() { return progress()->lpVtbl->Cancel(progress()); }

void Uploader::connect(const std::string& url, const std::string& user,
                       const std::string& password) {
    // The three strings live until connect returns, so each stays allocated while its put_ call
    // runs and is freed afterwards.
    Text u(url), n(user), p(password);
    EXPECT_EQ(p_->lpVtbl->put_URL(p_, u.get()), QUENTA_S_OK);
    EXPECT_EQ(p_->lpVtbl->put_User(p_, n.get()), QUENTA_S_OK);
    EXPECT_EQ(p_->lpVtbl->put_Password(p_, p.get()), QUENTA_S_OK);
}

Outcome Uploader::current() {
    Outcome o;
    EXPECT_EQ(p_->lpVtbl->get_Status(p_, &o.status), QUENTA_S_OK);
    // Starts as null. get_Payments writes a library string through out(); this object then owns
    // and frees that string, and str() turns it into UTF-8.
    Text payments;
    EXPECT_EQ(p_->lpVtbl->get_Payments(p_, payments.out()), QUENTA_S_OK);
    o.payments = payments.str();
    return o;
}

Outcome Uploader::tenants(const std::string& setup, const std::string& tenant) {
    Text s(setup), t(tenant);
    // 7 is neither 0 nor 1, so a call that never writes the result leaves a value the tests can
    // tell apart from a real answer.
    QuentaBool result = 7;
    EXPECT_EQ(p_->lpVtbl->UploadTenants(p_, s.get(), t.get(), &result), QUENTA_S_OK);
    // Status and payments are read only after the upload returns, so they reflect this call.
    Outcome o = current();
    o.result = result;
    return o;
}

Outcome Uploader::bills(const std::string& recipients, const std::string& payments,
                        const std::string& pending) {
    Text r(recipients), p(payments), q(pending);
    QuentaBool result = 7;
    EXPECT_EQ(p_->lpVtbl->UploadBills(p_, r.get(), p.get(), q.get(), &result), QUENTA_S_OK);
    Outcome o = current();
    o.result = result;
    return o;
}

// ---- folder fixture -----------------------------------------------------------

void FolderTest::SetUp() {
    // The old directory is saved first so that TearDown can go back to it before it deletes the
    // folder.
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "quenta-test-XXXXXX").string();
    // mkdtemp replaces XXXXXX in the string's own buffer, so pattern becomes the created path. On
    // failure, ASSERT_NE returns from SetUp before the working directory changes.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Files named by relative paths, such as the QuentaDLL.log that logText reads, land in this
    // folder.
    fs::current_path(folder_);
}

void FolderTest::TearDown() {
    // Leaves the folder before removing it. The error_code overload keeps a failed removal from
    // throwing out of TearDown.
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string FolderTest::logText() const { return readFile(folder_ + "/QuentaDLL.log"); }

std::vector<std::string> FolderTest::logLines() const {
    // A stamp is a bracketed date and time with an EST or EDT zone, followed by one space. Only a
    // stamp at the very start of a line is removed; a line without one is kept whole, so a
    // malformed stamp shows up when the lines are compared.
    static const std::regex stamp(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(EST|EDT)\] )");
    std::vector<std::string> lines;
    std::istringstream in(logText());
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, stamp)) {
            lines.push_back(m.suffix());
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// ---- recorded requests and answers --------------------------------------------

namespace {

// Splits the text at each '&' and returns the value of the first pair that begins with name and
// '='. A missing name and an empty value both give "". For "op=s&data=QQ" and the name "data", the
// second pair gives "QQ". The loop runs while start <= size, so the empty pair after a final '&'
// is checked too.
std::string paramOf(const std::string& text, const std::string& name) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t amp = text.find('&', start);
        // When no '&' is left, npos as the count takes the rest of the text.
        const std::string pair = text.substr(start, amp == std::string::npos ? amp : amp - start);
        if (pair.compare(0, name.size() + 1, name + "=") == 0) {
            return pair.substr(name.size() + 1);
        }
        if (amp == std::string::npos) {
            break;
        }
        start = amp + 1;
    }
    return "";
}

// Only the upper-case escapes %0D and %0A are turned back; any other percent sequence stays as it
// is. Moving past the inserted character keeps a replacement from being matched again.
std::string unescapeLineBreaks(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"%0D", "\r"}, {"%0A", "\n"}}) {
        std::size_t pos = 0;
        while ((pos = text.find(from, pos)) != std::string::npos) {
            text.replace(pos, from.size(), to);
            pos += to.size();
        }
    }
    return text;
}

} // namespace

std::string RecordedRequest::param(const std::string& name) const {
    const std::size_t q = target.find('?');
    // Reads the query of the raw target, where the Base64 line breaks travel escaped. bodyParam
    // does no unescaping because the body carries those breaks raw.
    return q == std::string::npos ? "" : unescapeLineBreaks(paramOf(target.substr(q + 1), name));
}

std::string RecordedRequest::query() const {
    const std::size_t q = target.find('?');
    return q == std::string::npos ? "" : unescapeLineBreaks(target.substr(q + 1));
}

std::string RecordedRequest::bodyParam(const std::string& name) const {
    return paramOf(body, name);
}

std::string RecordedRequest::dataLine() const { return tp::base64::decode(param("data")); }

// Uses HTTP/1.0 with keep-alive so that the client may reuse the connection. Each extra header
// must end in CR LF. For example, answer(200, "OK\n") gives "Content-Length: 3".
std::string answer(int status, const std::string& body, const std::string& extraHeaders) {
    return "HTTP/1.0 " + std::to_string(status) + " Status\r\nConnection: keep-alive\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Splits the body into chunks of piece bytes, each headed by its size in hex. piece must be
// non-zero, or i never advances. A 10-byte body with piece 4 gives chunks of 4, 4 and 2, followed
// by the zero-length last chunk.
std::string chunkedAnswer(int status, const std::string& body, std::size_t piece) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << " Status\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t i = 0; i < body.size(); i += piece) {
        const std::string part = body.substr(i, piece);
        out << std::hex << part.size() << "\r\n" << part << "\r\n";
    }
    out << "0\r\n\r\n";
    return out.str();
}

// ---- scripted server ------------------------------------------------------------

ScriptedServer::ScriptedServer(Handler handler) : handler_(std::move(handler)) {
    // Port 0 lets the kernel pick a free loopback port, and getsockname then reads that port back.
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 16) != 0) {
        throw std::runtime_error("cannot listen");
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The thread starts last, after listenFd_ and port_ are set, because run reads them.
    thread_ = std::thread([this] { run(); });
}

ScriptedServer::~ScriptedServer() {
    // run and serve both poll with 50 ms timeouts and test stop_, so the thread notices the flag
    // about one timeout later unless it is inside a handler or a send. The listening socket is
    // closed only after the join, once the thread can no longer use it.
    stop_ = true;
    thread_.join();
    close(listenFd_);
}

std::string ScriptedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> ScriptedServer::requests() const {
    // Returns a copy taken under the lock, because the server thread appends while the test reads.
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> ScriptedServer::ops() const {
    std::vector<std::string> ops;
    for (const auto& r : requests()) {
        ops.push_back(r.op());
    }
    return ops;
}

void ScriptedServer::run() {
    // Connections are served one at a time: while serve runs, a new client waits in the listen
    // backlog. connections_ is incremented before serve, so the first connection is number 1.
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) {
            continue;
        }
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        serve(fd, ++connections_);
        close(fd);
    }
}

void ScriptedServer::serve(int fd, int connection) {
    // The buffer may hold several pipelined requests. After each one is answered, its bytes are
    // erased and the loop parses the next one before it reads again.
    std::string buffer;
    while (!stop_) {
        const std::size_t headEnd = buffer.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            RecordedRequest r;
            r.connection = connection;
            std::istringstream head(buffer.substr(0, headEnd));
            std::string line;
            std::getline(head, line);
            std::istringstream requestLine(line);
            // The request line is split on whitespace, so "GET /integration/upload.php?op=p
            // HTTP/1.0" yields the method, the target and the version.
            requestLine >> r.method >> r.target >> r.version;
            std::size_t length = 0;
            while (std::getline(head, line)) {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                const auto colon = line.find(':');
                if (colon == std::string::npos) {
                    continue;
                }
                // Names are lower-cased so that tests can look up "content-length" and similar
                // keys. A repeated header keeps its last value, and the leading spaces of each
                // value are removed.
                std::string name = line.substr(0, colon);
                for (char& c : name) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                r.headers[name] = value;
                if (name == "content-length") {
                    // Without a Content-Length header, the body is taken as empty.
                    length = std::stoul(value);
                }
            }
            // If the head is complete but the body is still short, control falls through to read
            // more bytes.
            if (buffer.size() >= headEnd + 4 + length) {
                r.body = buffer.substr(headEnd + 4, length);
                buffer.erase(0, headEnd + 4 + length);
                {
                    // The request is recorded before the handler runs, so a request answered with
                    // "" still appears in requests().
                    std::lock_guard<std::mutex> lock(mutex_);
                    requests_.push_back(r);
                }
                const std::string reply = handler_(r);
                if (reply.empty()) {
                    return; // drop the connection
                }
                std::size_t sent = 0;
                while (sent < reply.size()) {
                    // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE. Short
                    // writes loop until the whole reply has gone out.
                    const ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) {
                        return;
                    }
                    sent += static_cast<std::size_t>(n);
                }
                // The whole reply is searched, so this phrase anywhere in it, even in the body,
                // ends the connection once the reply has been sent.
                if (reply.find("Connection: close") != std::string::npos) {
                    return;
                }
                continue;
            }
        }
        pollfd p{fd, POLLIN, 0};
        // A timeout returns to the top of the loop, where stop_ is checked again.
        if (poll(&p, 1, 50) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        // Zero means the peer closed and a negative value means an error; either one ends the
        // connection, and run closes the socket.
        if (n <= 0) {
            return;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Binds to port 0 to obtain a free port number, then closes without listening, so a connection to
// that number is refused.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

int openConnection(int port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // The bytes are sent only if connect succeeds, but the descriptor is returned either way.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    return fd;
}

std::string rawExchange(int port, const std::string& request) {
    const int fd = openConnection(port, request);
    std::string out;
    char chunk[4096];
    ssize_t n;
    // Blocking reads collect everything until the peer closes or an error occurs.
    while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) {
        out.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    return out;
}

std::string readFile(const std::string& path) {
    // A missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    // trunc replaces any earlier content of the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace qt
