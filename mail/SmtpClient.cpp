/*
 * Carries one mail through a single SMTP transfer and turns its outcome into a return value and an
 * error text. Connect only checks that the host name resolves; the whole dialogue, up to QUIT,
 * happens inside Transmit, which SendMessage calls after CheckRecipients has composed the mail.
 * Transmit keeps the refused recipients and the answer to QUIT, and Disconnect later judges the
 * session by that answer. m_connected therefore marks the allowed order of calls, not an open
 * socket.
 */
#include "mail/SmtpClient.h"

#include "mail/MailMessage.h"
#include "platform/net/NetApi.h"
#include "platform/net/SmtpTransfer.h"
#include "res/resource.h"

#include <cstdlib>

namespace {

// An envelope address without the characters that would end or split a command.
std::string envelopeAddress(const CString& s)
{
    std::string out;
    // The cast keeps bytes above 0x7f: where char is signed they would be negative and fail the
    // test against 0x20.
    for (char c : s.str())
        if ((unsigned char)c >= 0x20 && c != 0x7f && c != '<' && c != '>') out += c;
    return out;
}

CString codeText(int nCode, const char* pszText)
{
    CString s;
    s.Format("%d:%s", nCode, pszText);
    return s;
}

CString failureText(const SmtpTransferResult& r)
{
    // Failures with a known cause are named first; the remaining ones are worked out from the
    // recorded exchanges.
    switch (r.failure) {
    case SmtpFailure::Resolve:
    case SmtpFailure::Connect: return "Cannot connect to mail server";
    case SmtpFailure::Certificate: return "The mail server's certificate could not be verified";
    case SmtpFailure::TlsRequired: return "The mail server offers no encryption; the password was not sent";
    case SmtpFailure::Tls: return "Secure connection to mail server failed";
    default: break;
    }
    // The first exchange is taken as the server's greeting, for which SMTP uses code 220. Without
    // it no later step is worth examining.
    if (r.exchanges.empty() || r.exchanges[0].code != 220)
        return r.connected ? "Mail server is not responding" : "Cannot connect to mail server";
    // The step that failed is the last one before QUIT.
    const SmtpExchange* failed = nullptr;
    for (const SmtpExchange& e : r.exchanges)
        if (e.command != "QUIT") failed = &e;
    // A login can fail before any AUTH was exchanged; the text then carries code 0 instead of the
    // code of an unrelated command.
    if (r.failure == SmtpFailure::Login || (failed && failed->command == "AUTH"))
        return codeText(failed && failed->command == "AUTH" ? failed->code : 0, "SMTP server refused the login");
    // Code 0 is treated as a step that got no answer. Otherwise the code leads the text: a RCPT
    // answered with 550 as the last step gives "550:SMTP server error".
    if (!failed || failed->code == 0) return "Socket Error";
    if (failed->command == "DATA") return codeText(failed->code, "SMTP server not ready for data");
    if (failed->command == "STARTTLS") return "Secure connection to mail server failed";
    return codeText(failed->code, "SMTP server error");
}

} // namespace

CSmtpClient::CSmtpClient(const char* pszServer, int nPort) { SetServer(pszServer, nPort); }

CSmtpClient::~CSmtpClient() { Disconnect(); }

void CSmtpClient::SetServer(const char* pszServer, int nPort)
{
    if (!pszServer) return;
    std::string s = pszServer;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
    int port = nPort;
    const size_t colon = s.rfind(':');
    const bool bracketed = !s.empty() && s.front() == '[';
    // A port is split off only when digits alone follow the last colon and that colon cannot
    // belong to an IPv6 address: either it is the sole colon or the host is in brackets.
    // "host:587" gives port 587, while an unbracketed address with several colons stays whole.
    if (colon != std::string::npos && colon + 1 < s.size() && (bracketed || s.find(':') == colon) &&
        s.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        const long p = std::strtol(s.c_str() + colon + 1, nullptr, 10);
        // A number outside 1 to 65535 is not taken as a port: "host:70000" keeps its full text as
        // the server name and nPort stays in force.
        if (p > 0 && p < 65536) {
            port = int(p);
            s.resize(colon);
        }
    }
    // Brackets are removed after the port, since they enclose the host only.
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    m_server = CString(s);
    m_port = port;
}

void CSmtpClient::SetLogin(const char* pszUser, const char* pszPassword)
{
    m_user = pszUser ? pszUser : "";
    m_password = pszPassword ? pszPassword : "";
}

void CSmtpClient::SetTimeouts(int nConnect, int nIdle)
{
    // Zero or negative seconds select the defaults of 30 and 60, not an endless wait.
    m_connectTimeout = nConnect > 0 ? nConnect : 30;
    m_idleTimeout = nIdle > 0 ? nIdle : 60;
}

BOOL CSmtpClient::Connect()
{
    if (m_connected) return TRUE;
    // The dialogue itself runs in the one transfer of SendMessage; here the server must resolve.
    if (!NetHostResolves(m_server.str(), m_port)) {
        m_lastError = "Cannot connect to mail server";
        return FALSE;
    }
    m_connected = TRUE;
    // With -1 a Disconnect that follows without any transfer counts as success.
    m_quitCode = -1;
    return TRUE;
}

BOOL CSmtpClient::Disconnect()
{
    if (!m_connected) return TRUE;
    m_connected = FALSE;
    // 221 is the SMTP answer that confirms the end of a session. Any other answer makes the call
    // fail, yet the client is disconnected by then, so a second call returns TRUE.
    if (m_quitCode < 0 || m_quitCode == 221) return TRUE;
    m_lastError = codeText(m_quitCode, "SMTP server didn't terminate session");
    return FALSE;
}

BOOL CSmtpClient::SendMessage(CMailMessage& message, int nChunks, MailProgressCallback pCallback, void* pContext1,
                              void* pContext2)
{
    if (!m_connected) {
        m_lastError = "Must be connected";
        return FALSE;
    }
    // The order matters: CheckRecipients composes the message, and Transmit then takes the header
    // and body texts from that same object without composing them itself.
    return CheckRecipients(message) && Transmit(message, nChunks, pCallback, pContext1, pContext2);
}

BOOL CSmtpClient::SendMessage(CMailMessage* pMessage, int nChunks, MailProgressCallback pCallback, void* pContext1,
                              void* pContext2)
{
    if (!pMessage) {
        m_lastError = "No Recipients";
        return FALSE;
    }
    return SendMessage(*pMessage, nChunks, pCallback, pContext1, pContext2);
}

BOOL CSmtpClient::CheckRecipients(CMailMessage& message)
{
    if (message.GetRecipientCount() == 0) {
        m_lastError = "No Recipients";
        return FALSE;
    }
    if (!message.Compose()) {
        m_lastError.Format("Cannot read the file %s", message.GetComposeError().GetString());
        return FALSE;
    }
    return TRUE;
}

BOOL CSmtpClient::Transmit(CMailMessage& message, int nChunks, MailProgressCallback pCallback, void* pContext1,
                           void* pContext2)
{
    if (!m_connected) {
        m_lastError = "Must be connected";
        return FALSE;
    }
    SmtpTransferRequest request;
    request.host = m_server.str();
    request.port = m_port;
    request.heloName = NetLocalHostName();
    request.from = envelopeAddress(message.m_from);
    for (int i = 0; i < message.GetRecipientCount(); ++i) {
        CString address, name;
        message.GetRecipient(address, name, i);
        request.recipients.push_back(envelopeAddress(address));
    }
    // The request holds pointers into the message, not copies, so the message must stay unchanged
    // until Run returns.
    request.header = &message.m_headerText.str();
    request.body = &message.m_body.str();
    request.user = m_user.str();
    request.password = m_password.str();
    request.allowUnencrypted = m_allowUnencrypted;
    request.caFile = m_caFile.str();
    request.connectTimeout = m_connectTimeout;
    request.idleTimeout = m_idleTimeout;

    // The header goes in one piece, the body in N; each piece done is one step of progress.
    const size_t headerSize = request.header->size();
    const size_t bodySize = request.body->size();
    const int pieces = nChunks > 0 ? nChunks : 1;
    // The division rounds down and the last piece takes the rest: 1003 bytes in 10 pieces end at
    // 100, 200 and so on to 900, then at 1003.
    const size_t pieceSize = bodySize / size_t(pieces);
    // These counters live outside the lambda, so however often report runs, each status text and
    // each step is passed on at most once.
    int stepsReported = 0;
    bool connectedReported = false, sendingReported = false;
    auto report = [&](const SmtpTransferProgress& p) {
        if (!pCallback) return;
        // Each stage is told once it has happened: the server's greeting and its answer to HELO
        // make the connection, not the name lookup before.
        if (p.greeted && !connectedReported) {
            connectedReported = true;
            CString text;
            text.LoadString(IDS_MAIL_CONNECTED);
            pCallback(pContext1, pContext2, text);
        }
        if (p.dataCommandSent && !sendingReported) {
            sendingReported = true;
            CString text;
            text.LoadString(IDS_MAIL_SENDING);
            pCallback(pContext1, pContext2, text);
        }
        if (p.bytesDelivered < headerSize) return;
        const size_t bodySent = p.bytesDelivered - headerSize;
        // One report may complete several pieces: with pieces of 100 bytes, 350 delivered body
        // bytes yield three steps at once. A body shorter than the number of pieces has a piece
        // size of 0, so all steps but the last come as soon as the header is through.
        while (stepsReported < pieces) {
            const size_t end = stepsReported + 1 < pieces ? size_t(stepsReported + 1) * pieceSize : bodySize;
            if (bodySent < end) break;
            ++stepsReported;
            pCallback(pContext1, pContext2, "");
        }
    };
    const SmtpTransferResult result = CSmtpTransfer::Run(request, report);

    // Results of an earlier transfer are dropped first; a stale QUIT code would otherwise mislead
    // Disconnect.
    m_refused.clear();
    m_quitCode = -1;
    for (const SmtpExchange& e : result.exchanges) {
        // 250 and 251 both accept a recipient. The list is filled before the failure check, so it
        // can be read after a failed transfer too.
        if (e.command == "RCPT" && e.code != 250 && e.code != 251) m_refused.push_back(CString(e.argument));
        if (e.command == "QUIT") m_quitCode = e.code;
    }
    if (result.failure != SmtpFailure::None) {
        m_lastError = failureText(result);
        return FALSE;
    }
    // Every piece reached the server.
    report({true, true, headerSize + bodySize});
    m_lastError = "OK";
    return TRUE;
}
