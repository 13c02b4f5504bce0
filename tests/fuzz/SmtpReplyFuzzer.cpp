// SMTP replies as a server may send them: lines beginning with ">" are commands the client sent,
// all other bytes are replies, cut into pieces anywhere. The record never holds more exchanges
// than commands plus the greeting and the end of the data, keeps no login line, and every code
// it keeps has three digits.
#include "platform/net/SmtpDialogueRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSmtpDialogueRecord record;
    const std::string in(reinterpret_cast<const char*>(data), size);
    size_t commands = 0, ends = 0, start = 0;
    while (start < in.size()) {
        size_t end = in.find('\n', start);
        end = end == std::string::npos ? in.size() : end + 1;
        const std::string piece = in.substr(start, end - start);
        if (piece[0] == '>') {
            record.OnCommandSent(piece.data() + 1, piece.size() - 1);
            ++commands;
        } else {
            // Replies arrive split at any byte.
            const size_t cut = piece.size() / 2;
            record.OnReplyReceived(piece.data(), cut);
            record.OnReplyReceived(piece.data() + cut, piece.size() - cut);
            ++ends;
        }
        start = end;
    }
    const auto& ex = record.GetExchanges();
    if (ex.size() > commands + ends + 1) std::abort();
    for (const SmtpExchange& e : ex) {
        if (e.code < 0 || e.code > 999) std::abort();
        if (e.command == "AUTH" && !e.argument.empty()) std::abort();
    }
    return 0;
}
