/*
 * Looks up the local host name and checks through the system resolver whether a server name
 * resolves, and both functions report failure by an empty string or false, not by an error code.
 */
#include "platform/net/NetApi.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

std::string NetLocalHostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

bool NetHostResolves(const std::string& host, int port)
{
    if (host.empty()) return false;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) return false;
    freeaddrinfo(list);
    return true;
}
