/*
 * Runs an httplib server on a loopback port and answers each request in one handler, without any
 * routes. A request is recorded, waits while its path is held, and then gets the script for its
 * path or, failing that, a file of the folder. One mutex guards the folder, scripts, held paths,
 * records and stop flag, which tests change while the server's threads read them. One condition
 * variable wakes the waiting handlers, on a release or on the stop.
 */
#include "support/FixtureServer.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <netinet/in.h>
#include <sys/socket.h>

namespace support {

namespace {

// The character is taken as unsigned because tolower is undefined for negative values other than
// EOF.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// httplib hands a handler no socket: the connection is the one between the server's port and
// the client's port, found among the process's open descriptors.
int connectionSocket(int serverPort, int clientPort) {
    // Client and server may share this process, so both ports must match in the right direction.
    // With the server on 8000 and the client on 50000, the wanted descriptor has local 8000 and
    // peer 50000; the client's own has them reversed, and the listening socket has no peer.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = int(std::strtol(entry.path().filename().c_str(), nullptr, 10));
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == serverPort &&
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
            ntohs(peer.sin_port) == clientPort)
            return fd;
    }
    return -1;
}

// The answer's own content type, or plain bytes.
std::string contentType(const FixtureServer::Answer& answer) {
    for (const auto& [name, value] : answer.headers)
        if (lowerCase(name) == "content-type") return value;
    return "application/octet-stream";
}

} // namespace

FixtureServer::FixtureServer(Connections connections) : server(std::make_unique<httplib::Server>()) {
    // Enough threads that silent answers never keep another request from being served.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // A maximum of one request per connection is what closes it after each answer.
    if (connections == Connections::keepAlive) {
        server->set_keep_alive_max_count(1000);
        server->set_keep_alive_timeout(1);
    } else {
        server->set_keep_alive_max_count(1);
    }
    // Headers and body go out in separate writes: without this each answer waits for a delayed ack.
    server->set_tcp_nodelay(true);
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        respond(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Binding comes before the thread starts, so the port is known when the constructor returns.
    // If it fails, no listener is started, which is why the destructor asks whether it is
    // joinable.
    boundPort = server->bind_to_any_port("127.0.0.1");
    if (boundPort <= 0) {
        ADD_FAILURE() << "the fixture server cannot bind a loopback port";
        return;
    }
    listener = std::thread([this] { server->listen_after_bind(); });
    // stop() only ends a server that is already running.
    while (!server->is_running())
        std::this_thread::yield();
}

FixtureServer::~FixtureServer() {
    {
        // Set under the mutex, so a handler between its check and its wait cannot miss the
        // wake-up. The handlers must be woken before the server stops, since it waits for its
        // threads to finish.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    if (listener.joinable()) listener.join();
}

std::string FixtureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(boundPort) + path;
}

void FixtureServer::setFolder(std::filesystem::path newFolder) {
    std::lock_guard lock(mutex);
    folder = std::move(newFolder);
}

void FixtureServer::script(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex);
    scripts[path] = std::move(answer);
}

void FixtureServer::unscript(const std::string& path) {
    std::lock_guard lock(mutex);
    scripts.erase(path);
}

void FixtureServer::hold(const std::string& path) {
    std::lock_guard lock(mutex);
    held.insert(path);
}

void FixtureServer::release(const std::string& path) {
    {
        std::lock_guard lock(mutex);
        held.erase(path);
    }
    changed.notify_all();
}

std::vector<FixtureServer::Request> FixtureServer::requests() const {
    std::lock_guard lock(mutex);
    return recorded;
}

int FixtureServer::count(const std::string& path) const {
    std::lock_guard lock(mutex);
    // Compares the whole target as sent, so "/a" and "/a?x=1" are counted apart.
    return int(
        std::count_if(recorded.begin(), recorded.end(), [&](const Request& r) { return r.path == path; }));
}

void FixtureServer::clear() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

void FixtureServer::respond(const httplib::Request& request, httplib::Response& response) {
    std::optional<Answer> scripted;
    {
        std::unique_lock lock(mutex);
        // The reference is good only until the wait below: that releases the mutex, and another
        // request may then grow the vector and move its entries.
        Request& entry =
            recorded.emplace_back(Request{request.target, platform::Clock::now(), {}, request.remote_port});
        for (const auto& [name, value] : request.headers)
            entry.headers[lowerCase(name)] = value;
        // A held answer is the one scripted when it is released.
        changed.wait(lock, [&] { return stopping || !held.contains(request.target); });
        if (stopping) return;
        // Copied out, so the delay and the answer need no lock and the test may change the script
        // meanwhile.
        if (const auto found = scripts.find(request.target); found != scripts.end()) scripted = found->second;
    }
    if (!scripted) {
        // Scripts are looked up by the target as sent, files by the decoded path.
        serveFile(request.path, response);
        return;
    }
    const Answer& answer = *scripted;
    if (waitOrStop(answer.delay)) return;
    switch (answer.behaviour) {
    case Behaviour::noAnswer: {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return stopping; });
        return;
    }
    case Behaviour::closeWithoutAnswer:
        // Shut down, not closed: the server still owns the descriptor and closes it itself.
        ::shutdown(connectionSocket(request.local_port, request.remote_port), SHUT_RDWR);
        return;
    case Behaviour::truncatedBody:
        response.status = answer.status;
        // The full size is announced but half is written, 5 bytes of 10 for instance, and
        // returning false ends the transfer. The body is captured by copy because httplib calls
        // this after respond() has returned.
        response.set_content_provider(answer.body.size(), contentType(answer),
                                      [body = answer.body](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
        return;
    case Behaviour::answer:
        response.status = answer.status;
        // The content type is left out here because set_content supplies it below.
        for (const auto& [name, value] : answer.headers)
            if (lowerCase(name) != "content-type") response.set_header(name, value);
        response.set_content(answer.body, contentType(answer));
        return;
    }
}

void FixtureServer::serveFile(const std::string& decodedPath, httplib::Response& response) const {
    std::filesystem::path file;
    {
        std::lock_guard lock(mutex);
        file = folder;
    }
    // Without a folder set, every unscripted path answers 404.
    bool inside = !file.empty();
    for (const auto& segment : std::filesystem::path(decodedPath)) {
        if (segment == "." || segment == "..") inside = false;
        // The leading "/" is skipped because appending an absolute path would replace the folder.
        // "/Photos/a b.jpg" thus adds "Photos" and then "a b.jpg".
        if (segment != "/") file /= segment;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!inside || !std::filesystem::is_regular_file(file) || !stream) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    response.status = 200;
    response.set_content(std::string(std::istreambuf_iterator<char>(stream), {}), "application/octet-stream");
}

bool FixtureServer::waitOrStop(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // The predicate's value is returned, so a delay of 0 answers at once whether the server is
    // stopping.
    return changed.wait_for(lock, delay, [this] { return stopping; });
}

} // namespace support
