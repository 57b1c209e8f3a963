/*
 * Reserves a loopback port by binding a TCP socket without ever listening on it, and holds the
 * descriptor until destruction.
 */
#include "support/ClosedPort.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

ClosedPort::ClosedPort() : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so the system picks a free one and getsockname reads it
    // back.
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        ADD_FAILURE() << "cannot reserve a loopback port";
    else
        boundPort = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    if (socket >= 0) ::close(socket);
}

} // namespace support
