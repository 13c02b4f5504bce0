#include "platform/net/SmtpDialogueRecord.h"

#include <cctype>

namespace {

// A reply line longer than this is cut; only its code matters.
const size_t kMaxLine = 4096;

} // namespace

void CSmtpDialogueRecord::OnCommandSent(const char* data, size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) return;
    if (m_exchanges.empty()) m_exchanges.push_back({"", "", 0});
    // A line that answers the login's challenge stays a step of the login; its text is never kept.
    const SmtpExchange& prev = m_exchanges.back();
    if (prev.command == "AUTH" && prev.code == 334) {
        m_exchanges.push_back({"AUTH", "", 0});
        return;
    }
    const size_t blank = line.find(' ');
    SmtpExchange e;
    e.command = line.substr(0, blank);
    for (char& c : e.command) c = char(std::toupper((unsigned char)c));
    if ((e.command == "MAIL" || e.command == "RCPT") && blank != std::string::npos) {
        const size_t lt = line.find('<'), gt = line.rfind('>');
        if (lt != std::string::npos && gt != std::string::npos && gt > lt)
            e.argument = line.substr(lt + 1, gt - lt - 1);
    }
    if (e.command == "DATA") m_dataCommandSent = true;
    m_exchanges.push_back(e);
}

void CSmtpDialogueRecord::OnReplyReceived(const char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
            OnReplyLine(m_line);
            m_line.clear();
        } else if (m_line.size() < kMaxLine) {
            m_line += data[i];
        }
    }
}

void CSmtpDialogueRecord::OnReplyLine(const std::string& line)
{
    if (line.size() < 3) return;
    int code = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return;
        code = code * 10 + (line[i] - '0');
    }
    if (line.size() > 3 && line[3] == '-') return; // a continuation line
    if (m_exchanges.empty()) {
        m_exchanges.push_back({"", "", code}); // the greeting
        m_pending = 1;
        return;
    }
    // A reply that no command asked for ends the data.
    if (m_pending >= m_exchanges.size()) m_exchanges.push_back({".", "", 0});
    SmtpExchange& e = m_exchanges[m_pending++];
    e.code = code;
    if ((e.command == "EHLO" || e.command == "HELO") && code == 250 && m_exchanges[0].code == 220) m_greeted = true;
}
