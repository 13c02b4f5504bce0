// The record of an SMTP dialogue as libcurl reports it: the commands sent and the code of each
// final reply line, from which the client learns which step failed and which recipients the
// server refused. What the server sends is outside input; a login's lines are never kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One command ("EHLO", "MAIL", "RCPT", "DATA", "." for the end of the data, "QUIT", ...) with the
// address for MAIL and RCPT, and the code of its final reply line (0 while none came). The
// greeting is the first entry, with an empty command.
struct SmtpExchange
{
    std::string command;
    std::string argument;
    int code = 0;
};

class CSmtpDialogueRecord
{
public:
    void OnCommandSent(const char* data, size_t size);
    // Reply bytes as they come, lines ended by LF, in pieces of any size.
    void OnReplyReceived(const char* data, size_t size);

    const std::vector<SmtpExchange>& GetExchanges() const { return m_exchanges; }
    bool DataCommandSent() const { return m_dataCommandSent; }
    // The server greeted with 220 and took EHLO or HELO: the session stands.
    bool Greeted() const { return m_greeted; }

private:
    void OnReplyLine(const std::string& line);

    std::vector<SmtpExchange> m_exchanges;
    size_t m_pending = 0; // the first exchange still waiting for its reply
    std::string m_line;
    bool m_dataCommandSent = false;
    bool m_greeted = false;
};
