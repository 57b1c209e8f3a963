#pragma once

#include "platform/core/TimeInterval.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace support {

// The data server of tests: HTTP on 127.0.0.1 with an ephemeral port, serving the files of a
// folder and answering scripted paths the way a test says. Every request is recorded.
class FixtureServer final {
public:
    enum class Behaviour {
        answer,             // status, headers and body as given
        truncatedBody,      // announces the body's length, sends half of it and closes
        closeWithoutAnswer, // closes the connection before any byte of an answer
        noAnswer,           // keeps the connection open and silent until the server stops
    };

    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0}; // before the behaviour starts
        Behaviour behaviour = Behaviour::answer;
    };

    struct Request {
        std::string path;                           // as sent: still percent-encoded, with any query
        platform::TimeInterval time = 0;            // the platform clock at arrival
        std::map<std::string, std::string> headers; // names in lower case
        int remotePort = 0;                         // tells the client's connections apart
    };

    // Connections are closed after each answer unless kept alive: the client's process-wide pool
    // keeps idle connections open, and each one holds the server's stop for a keep-alive timeout
    // (one second here).
    enum class Connections { closeAfterEachAnswer, keepAlive };

    explicit FixtureServer(Connections connections = Connections::closeAfterEachAnswer);
    // Releases silent, delayed and held answers, then stops the server.
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    int port() const { return boundPort; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

    // The folder whose files answer unscripted paths (404 when missing or outside it).
    void setFolder(std::filesystem::path folder);
    // Answers the path (as sent) this way until scripted again or unscripted.
    void script(const std::string& path, Answer answer);
    void unscript(const std::string& path);
    // Holds the answers to the path (as sent) back until released; requests are still recorded
    // as they arrive. Tests order a reply after what they check without waiting for a delay.
    void hold(const std::string& path);
    void release(const std::string& path);

    std::vector<Request> requests() const;
    int count(const std::string& path) const;
    // Forgets the recorded requests.
    void clear();

private:
    void respond(const httplib::Request& request, httplib::Response& response);
    void serveFile(const std::string& decodedPath, httplib::Response& response) const;
    // Waits for the time or until the server stops; answers whether it stops.
    bool waitOrStop(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server;
    int boundPort = 0;
    std::thread listener;

    mutable std::mutex mutex;
    std::condition_variable changed; // stopping, or a path released
    bool stopping = false;
    std::filesystem::path folder;
    std::map<std::string, Answer> scripts;
    std::set<std::string> held;
    std::vector<Request> recorded;
};

} // namespace support
