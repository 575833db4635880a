// quenta_upload_bench: the throughput of the uploader component against the
// pelwin-sim stand-in on 127.0.0.1. It uploads 10,000 setup lines with one
// UploadTenants call (10,000 "s" requests and the closing "p" request) and
// reports requests per second and the TCP connections the stand-in accepted.
// As the reference, the same 10,000 requests are then sent by one curl
// process that reuses its connection, against a fresh stand-in.
//
// usage: quenta_upload_bench [LINES]
#include "SimServer.h"
#include "encoding/Base64.h"
#include "quenta.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A setup line short enough (under 57 bytes) that its Base64 has no line break.
std::string setupLine(int i) {
    // With i = 9999 the line is 44 bytes. The CR is part of the line; main adds the LF after it,
    // and the curl requests encode it without the LF.
    return "O" + std::to_string(i) + "|Owner|Ann Lee|12 Oak St|Town|ST|12345\r";
}

// Stops the stand-in and returns its "requests connections" counts.
std::pair<long, long> stopAndCount(tp::test::SimServer& sim) {
    // Built once for all calls. When the stop text does not match, the zeros are reported as they
    // are.
    static const std::regex stopped(R"(stopped: requests=(\d+) connections=(\d+))");
    const std::string text = sim.stop();
    std::smatch m;
    if (std::regex_search(text, m, stopped)) {
        return {std::stol(m[1]), std::stol(m[2])};
    }
    return {0, 0};
}

// The three entry points, looked up by name with dlsym after the library is loaded.
struct Library {
    QuentaDllGetClassObjectFn getClassObject;
    QuentaStringAllocFn alloc;
    QuentaStringFreeFn free;
};

// Each byte becomes one 16-bit unit, so the input must be ASCII, as every caller's is. The result
// is released with lib.free.
QuentaString text(const Library& lib, const std::string& ascii) {
    std::vector<uint16_t> units(ascii.begin(), ascii.end());
    return lib.alloc(units.data(), static_cast<uint32_t>(units.size()));
}

// The rate uses the server's request count, so 10,001 requests in 2.5 s prints 4000 requests/s.
void report(const char* who, long requests, double seconds, long connections) {
    std::printf("%-28s %6ld requests in %7.3f s = %8.0f requests/s, TCP connections opened: %ld\n",
                who, requests, seconds, static_cast<double>(requests) / seconds, connections);
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which leaves the setup text empty.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The folder name contains the process id, so runs at the same time do not share it. Making it
    // the working directory puts anything written to a relative path there.
    const fs::path folder = fs::temp_directory_path() / ("quenta-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);

    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here with the
    // dlerror text.
    void* handle = dlopen(QUENTA_LIBRARY_PATH, RTLD_NOW);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    Library lib{reinterpret_cast<QuentaDllGetClassObjectFn>(dlsym(handle, "DllGetClassObject")),
                reinterpret_cast<QuentaStringAllocFn>(dlsym(handle, "QuentaStringAlloc")),
                reinterpret_cast<QuentaStringFreeFn>(dlsym(handle, "QuentaStringFree"))};

    std::string setup;
    for (int i = 0; i < lines; ++i) {
        setup += setupLine(i) + "\n";
    }

    // The component.
    {
        // Each run gets a fresh server, so the counts read when it stops cover that run only.
        tp::test::SimServer sim({"--user", "bench"});
        QuentaClassFactory* factory = nullptr;
        IUploader* u = nullptr;
        // The factory is needed only to create the instance and is released once the instance
        // exists.
        lib.getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory,
                           reinterpret_cast<void**>(&factory));
        factory->lpVtbl->CreateInstance(factory, nullptr, &QUENTA_IID_IUploader,
                                        reinterpret_cast<void**>(&u));
        factory->lpVtbl->Release(factory);
        const std::string url = "http://127.0.0.1:" + std::to_string(sim.port()) + "/";
        // The same variable is reused for each setter, and each text is freed right after its call
        // returns.
        QuentaString s = text(lib, url);
        u->lpVtbl->put_URL(u, s);
        lib.free(s);
        s = text(lib, "bench");
        u->lpVtbl->put_User(u, s);
        lib.free(s);
        s = text(lib, "secret");
        u->lpVtbl->put_Password(u, s);
        lib.free(s);
        QuentaString setupText = text(lib, setup);
        QuentaBool result = 0;
        int32_t status = 0;
        // Only UploadTenants is timed; building the text and stopping the server are outside the
        // measurement.
        const auto start = Clock::now();
        u->lpVtbl->UploadTenants(u, setupText, nullptr, &result);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        u->lpVtbl->get_Status(u, &status);
        lib.free(setupText);
        u->lpVtbl->Release(u);
        // The server is stopped before the result is checked, so it is stopped on both paths. Its
        // count includes the closing "p" request.
        const auto [requests, connections] = stopAndCount(sim);
        if (!result || status != 200) {
            std::fprintf(stderr, "upload failed: status %d\n", status);
            return 1;
        }
        report("libquenta UploadTenants", requests, seconds, connections);
    }

    // The reference: one curl process, the same requests, connection reuse.
    {
        tp::test::SimServer sim({"--user", "bench"});
        // Base64 of user, password and a trailing colon, the same credentials the component was
        // given.
        const std::string token = tp::base64::encode("bench:secret:");
        const std::string base =
            "http://127.0.0.1:" + std::to_string(sim.port()) + "/integration/upload.php?";
        std::ofstream config(folder / "curl.cfg");
        // "next" starts a new transfer in the same curl process, so connections can be reused.
        // Leaving it out after the last block avoids an empty final transfer.
        for (int i = 0; i < lines; ++i) {
            const std::string parameters =
                "op=s&data=" + tp::base64::encode(setupLine(i)) + "&token=" + token;
            // The parameters go into both the query string and the body of a request forced to
            // GET. Under HTTP/1.0 the keep-alive header is what asks the server to keep the
            // connection open.
            config << "url = \"" << base << parameters << "\"\n"
                   << "request = \"GET\"\n"
                   << "data-binary = \"" << parameters << "\"\n"
                   << "http1.0\npath-as-is\nsilent\n"
                   << "header = \"Connection: keep-alive\"\n"
                   << "header = \"Content-Type: application/x-www-form-urlencoded\"\n"
                   << "output = \"/dev/null\"\n";
            if (i + 1 < lines) {
                config << "next\n";
            }
        }
        config.close();
        const std::string command = "curl -K " + (folder / "curl.cfg").string();
        const auto start = Clock::now();
        // A nonzero status means the shell or curl failed. It is checked only after the server has
        // been stopped.
        const int rc = std::system(command.c_str());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto [requests, connections] = stopAndCount(sim);
        if (rc != 0) {
            std::fprintf(stderr, "curl failed (%d)\n", rc);
            return 1;
        }
        report("curl -K (reference)", requests, seconds, connections);
    }
    // Moves out of the folder before removing it, because it is still the working directory.
    fs::current_path("/");
    fs::remove_all(folder);
    return 0;
}
