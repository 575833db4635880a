// Server is the stand-in's HTTP front: it listens on 127.0.0.1 only, serves
// each connection it accepts on a thread of its own, and answers every request
// of that connection for as long as the client keeps it alive (HTTP/1.0
// keep-alive included). With a certificate and key it speaks https. It counts
// the TCP connections it accepts.
#pragma once

#include "Options.h"
#include "Service.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

namespace pelwin {

class Server {
public:
    Server(const Options& options, Service& service);
    // Binds, prints "listening on 127.0.0.1:PORT" and serves until killed.
    int run();

private:
    using tcp = boost::asio::ip::tcp;
    void serveConnection(tcp::socket socket, boost::asio::ssl::context* tls,
                         unsigned long connection);

    const Options& options_;
    Service& service_;
};

} // namespace pelwin
