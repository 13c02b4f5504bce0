// Host names: the local one for the greeting, and whether a server name resolves.
#pragma once

#include <string>

// The local host name, empty when it cannot be read.
std::string NetLocalHostName();
// True when the host resolves to at least one address for a stream connection to the port.
bool NetHostResolves(const std::string& host, int port);
