// FTP listings as a server may send them, read both as MLSD and as LIST replies. Every name
// kept must stand as one path component.
#include "platform/net/FtpSession.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& entries : {CFtpSession::ParseMlsd(text), CFtpSession::ParseList(text)})
        for (const FtpEntry& e : entries)
            if (!CFtpSession::IsSafeName(e.name) || e.name.find('\n') != std::string::npos) std::abort();
    return 0;
}
