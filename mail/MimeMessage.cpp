#include "mail/MimeMessage.h"

#include "mail/MimeAgentRegistry.h"

#include <new>

CMimeMessage::CMimeMessage()
    : m_preamble("This is a multi-part message in MIME format."), m_boundary("Ornil_MAIL_PaRt_BoUnDaRy_05151998"),
      m_contentType("multipart/mixed")
{}

CMimeMessage::~CMimeMessage() = default;

void CMimeMessage::SetContentType(const char* pszType) { m_contentType = pszType ? pszType : ""; }

BOOL CMimeMessage::AddPart(const char* pszContent, int nType, const char* pszParam, int nPass1, int nPass2)
{
    MimePart part;
    part.passThrough1 = nPass1;
    part.type = nType;
    part.param = pszParam ? pszParam : "";
    part.passThrough2 = nPass2;
    part.content = pszContent ? pszContent : "";
    part.content.Trim(" \t\r\n\v\f");
    if (nType == TEXT_PLAIN || nType == TEXT_HTML)
        m_parts.push_front(part);
    else
        m_parts.push_back(part);
    return TRUE;
}

void CMimeMessage::WriteHeaders()
{
    CMailMessage::WriteHeaders();
    AddHeaderLine("MIME-Version: 1.0");
    CString line;
    line.Format("Content-Type: %s; boundary=%s", MailText::HeaderSafe(m_contentType).GetString(),
                MailText::HeaderSafe(m_boundary).GetString());
    AddHeaderLine(line);
}

BOOL CMimeMessage::WriteBody()
{
    if (!m_body.IsEmpty())
        AddPart(m_body, m_contentType.CompareNoCase("multipart/related") == 0 ? TEXT_HTML : TEXT_PLAIN, "", 0, 0);
    m_body = m_preamble + "\r\n\r\n";
    const BOOL ok = AppendParts();
    if (m_body.Right(2) != "\r\n") m_body += "\r\n";
    m_body += "--" + m_boundary + "--\r\n";
    return CMailMessage::WriteBody() && ok;
}

BOOL CMimeMessage::AppendParts()
{
    size_t room = m_body.str().size();
    for (const MimePart& part : m_parts)
        if (CMimeContentAgent* agent = g_mimeAgentRegistry.FindAgent(part.type))
            room += agent->GetLengthHint(part.content) + size_t(m_boundary.GetLength()) + 8;
    try {
        m_body.str().reserve(room + size_t(m_boundary.GetLength()) + 8);
    } catch (const std::bad_alloc&) {
        // The parts then grow the text as they come; one too large fails on its own.
    }
    for (const MimePart& part : m_parts) {
        CMimeContentAgent* agent = g_mimeAgentRegistry.FindAgent(part.type);
        if (!agent) continue;
        if (m_body.Right(2) != "\r\n") m_body += "\r\n";
        m_body += "--" + m_boundary + "\r\n";
        if (!agent->AppendPart(part.content, part.param, part.passThrough1, part.passThrough2, m_body)) {
            // No mail leaves without one of its parts.
            m_composeError = part.content;
            return FALSE;
        }
    }
    return TRUE;
}
