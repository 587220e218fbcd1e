// A loopback TCP server that never finishes an answer: silent after the request, or dripping one byte at a
// time, for the slow-server cases of the remote configuration.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class StallingServer {
public:
    enum class Mode {
        /// Accepts and reads the request, then says nothing until stopped.
        Silent,
        /// Sends a status line and headers promising a long body, then one byte every 200 ms.
        Dripping
    };

    explicit StallingServer(Mode mode);
    /// Closes every connection and stops.
    ~StallingServer();
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    /// "http://127.0.0.1:<port>" + path; empty when the server could not start.
    std::string Url(const std::string& path) const;
    /// Connections accepted so far.
    int connections() const { return connections_; }

private:
    void AcceptLoop();
    void Serve(int fd);

    Mode mode_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};
