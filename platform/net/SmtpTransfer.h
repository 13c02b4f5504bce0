// One SMTP transfer over libcurl: greeting, EHLO (HELO as fall-back), STARTTLS when offered or
// TLS from the start on port 465, the login, MAIL, RCPT for each recipient, DATA and QUIT. The
// dialogue runs on a worker thread while the calling thread keeps painting its windows.
#pragma once

#include "platform/net/SmtpDialogueRecord.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct SmtpTransferRequest
{
    std::string host;
    int port = 25;
    std::string heloName;
    std::string from;
    std::vector<std::string> recipients;
    // The data as it stands: libcurl stuffs the dots and ends it.
    const std::string* header = nullptr;
    const std::string* body = nullptr;
    std::string user;     // empty: no login
    std::string password; // sent only over TLS unless allowUnencrypted
    bool allowUnencrypted = false;
    std::string caFile; // empty: the system's certificate store
    int connectTimeout = 30;
    int idleTimeout = 60;
};

enum class SmtpFailure { None, Resolve, Connect, Timeout, TlsRequired, Tls, Certificate, Login, Protocol, Network };

struct SmtpTransferResult
{
    SmtpFailure failure = SmtpFailure::None;
    std::string detail;     // libcurl's own text of the failure
    bool connected = false; // the stream connection stood
    std::vector<SmtpExchange> exchanges;
};

struct SmtpTransferProgress
{
    bool greeted = false; // greeting and EHLO/HELO answered: the session stands
    bool dataCommandSent = false;
    size_t bytesDelivered = 0;
};

class CSmtpTransfer
{
public:
    // Blocks until the transfer has ended; progress is called on the calling thread.
    static SmtpTransferResult Run(const SmtpTransferRequest& request,
                                  const std::function<void(const SmtpTransferProgress&)>& progress);
};
