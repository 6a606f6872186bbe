// A small HTTP server on 127.0.0.1 and an ephemeral port, started and stopped by the test: nothing leaves
// the machine.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform_test {

// Answers every GET with the status and the text "counted", and remembers the request targets.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 200) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener, 8), 0);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this, status] { Serve(status); });
    }
    ~LocalHttpServer() {
        shutdown(listener, SHUT_RDWR);
        close(listener);
        worker.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex);
        return targets;
    }

private:
    void Serve(int status) {
        while (true) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            const auto first = request.find(' ');
            const auto second = request.find(' ', first + 1);
            {
                std::lock_guard lock(mutex);
                targets.push_back(request.substr(first + 1, second - first - 1));
            }
            const std::string answer =
                "HTTP/1.0 " + std::to_string(status) + " Status\r\nContent-Type: text/plain\r\n\r\ncounted";
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    int listener = -1;
    int port = 0;
    std::thread worker;
    mutable std::mutex mutex;
    std::vector<std::string> targets;
};

}  // namespace platform_test
