// Server: Boost.Beast accept loop (see Server.h).
#include "Server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <iostream>
#include <sstream>
#include <memory>
#include <thread>

namespace pelwin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Reads requests one after another on a single stream, plain or TLS. The buffer is reused, so
// bytes read past one request start the next, and any read error, a closing client included, ends
// the loop.
template <class Stream>
void serveRequests(Stream& stream, Service& service, unsigned long connection) {
    beast::flat_buffer buffer;
    while (true) {
        http::request<http::string_body> request;
        beast::error_code ec;
        http::read(stream, buffer, request, ec);
        if (ec) {
            return;
        }
        // The target is passed with its query string. handle may sleep through a stall before it
        // returns.
        const Outcome outcome =
            service.handle(connection, std::string(request.target()), request.body());
        // A dropped request gets no bytes at all; the caller then shuts the connection.
        if (outcome.drop) {
            return;
        }
        // The response repeats the request's HTTP version, and keep-alive follows what the request
        // asked, so an HTTP/1.0 client asking for it keeps its connection. prepare_payload sets
        // the Content-Length from the body.
        http::response<http::string_body> response{static_cast<http::status>(outcome.status),
                                                   request.version()};
        response.set(http::field::server, "pelwin-sim");
        response.set(http::field::content_type, "text/plain");
        response.body() = outcome.body;
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        if (outcome.trickle) {
            // The whole answer, headers too, a byte a second, until it is sent or the client
            // gives up on it.
            std::ostringstream text;
            // The full response is serialized first so that it can go out one byte at a time.
            // After a trickled answer the loop always ends, whatever keep-alive said.
            text << response;
            for (const char byte : text.str()) {
                asio::write(stream, asio::buffer(&byte, 1), ec);
                if (ec) {
                    return;
                }
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            return;
        }
        http::write(stream, response, ec);
        // Without keep-alive each connection carries one answer.
        if (ec || !response.keep_alive()) {
            return;
        }
    }
}

} // namespace

Server::Server(const Options& options, Service& service) : options_(options), service_(service) {}

int Server::run() {
    asio::io_context io;
    tcp::acceptor acceptor(io);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), options_.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();

    // The TLS context is made once and reached by every connection's thread through a raw pointer.
    // It lives as long as run, which never leaves its loop. The key file is read as PEM.
    std::unique_ptr<asio::ssl::context> tls;
    if (!options_.certFile.empty()) {
        tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        tls->use_certificate_chain_file(options_.certFile);
        tls->use_private_key_file(options_.keyFile, asio::ssl::context::pem);
    }

    // Printing the bound port shows the real one when --port 0 let the system pick it.
    std::cout << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
    while (true) {
        tcp::socket socket(io);
        beast::error_code ec;
        acceptor.accept(socket, ec);
        // A failed accept is skipped and the loop waits for the next connection.
        if (ec) {
            continue;
        }
        // The counter is a shared atomic, so each connection gets its own number, starting at 1.
        const unsigned long connection = ++Service::connections;
        // Each connection is served on its own thread, so a client that keeps its connection
        // open without sending holds up no one else. The process ends with its signal handler.
        std::thread([this, context = tls.get(), connection, socket = std::move(socket)]() mutable {
            serveConnection(std::move(socket), context, connection);
        }).detach();
    }
}

// no_delay sends small answers and single trickled bytes at once, and an error setting it is
// ignored. The TLS stream holds the socket by reference. After a failed handshake the function
// only logs and returns, and the socket closes when it goes out of scope.
void Server::serveConnection(tcp::socket socket, asio::ssl::context* tls,
                             unsigned long connection) {
    beast::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    if (tls != nullptr) {
        asio::ssl::stream<tcp::socket&> stream(socket, *tls);
        stream.handshake(asio::ssl::stream_base::server, ec);
        if (ec) {
            std::cout << "conn=" << connection << " tls handshake failed: " << ec.message()
                      << std::endl;
            return;
        }
        serveRequests(stream, service_, connection);
        stream.shutdown(ec);
    } else {
        serveRequests(socket, service_, connection);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }
}

} // namespace pelwin
