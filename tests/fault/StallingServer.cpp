// The stalling server: plain sockets, polled with short timeouts so that stopping never waits long.
#include "tests/fault/StallingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

/// Waits up to `ms` for `fd` to become readable.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and an error (-1) both count as not readable.
    return poll(&p, 1, ms) > 0;
}

}  // namespace

StallingServer::StallingServer(Mode mode) : mode_(mode) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still zero, so the system picks a free one and getsockname writes it
    // back for port_.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

StallingServer::~StallingServer() {
    // The acceptor is joined before the handlers because it appends to handlers_; the listening
    // socket closes last, when no thread polls it.
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : handlers_)
        t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string StallingServer::Url(const std::string& path) const {
    if (port_ == 0) return "";
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void StallingServer::AcceptLoop() {
    while (!stopping_) {
        // Wakes at least every 50 ms to see stopping_.
        if (!Readable(listenFd_, 50)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        handlers_.emplace_back([this, fd] { Serve(fd); });
    }
}

void StallingServer::Serve(int fd) {
    char buffer[4096];
    // Takes what one read gives of the request and ignores it.
    if (Readable(fd, 2000)) (void)::recv(fd, buffer, sizeof buffer, 0);
    // The head promises 1000000 bytes, but the body gets one brace and then a space every 200 ms,
    // about 55 hours in all. Otherwise nothing is sent and the connection just stays open.
    if (mode_ == Mode::Dripping) {
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n{";
        (void)::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    }
    auto next = std::chrono::steady_clock::now();
    while (!stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (mode_ != Mode::Dripping || std::chrono::steady_clock::now() < next) continue;
        // Counting from the previous due time keeps the 20 ms sleeps from stretching the interval.
        next += std::chrono::milliseconds(200);
        // MSG_NOSIGNAL makes a closed connection a failed send instead of a SIGPIPE that would end
        // the test process.
        if (::send(fd, " ", 1, MSG_NOSIGNAL) != 1) break;  // the client went away
    }
    ::close(fd);
}
