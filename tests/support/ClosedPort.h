#pragma once

namespace support {

// A port on 127.0.0.1 where nothing listens, so that connecting is refused. The port stays
// reserved (bound, never listening) while this object lives.
class ClosedPort final {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return boundPort; }

private:
    int socket = -1;
    int boundPort = 0;
};

} // namespace support
