/*
 * Collects sender, recipients, subject and body and turns them into mail text. Compose runs the
 * virtual steps in a fixed order: empty the header block, write its lines, end it with a blank
 * line, then finish the body. Header values pass through MailText first, which removes line breaks
 * and encodes what is not plain ASCII, so that one value cannot spill into another header line.
 * Recipients are cleaned when they are added, not when they are written.
 */
#include "mail/MailMessage.h"

#include "core/Base64.h"

#include <cstring>
#include <ctime>
#include <string>

namespace {

const char kBlanks[] = " \t";

bool isPlainAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    // Plain text containing "=?" is encoded as well, since a mail reader could take it for an
    // encoded word.
    return s.find("=?") == std::string::npos;
}

std::string base64Of(const std::string& bytes)
{
    std::string out;
    // The extra byte keeps the block from having size zero when the input is empty.
    HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!src) return out;
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(src), bytes.data(), bytes.size());
        GlobalUnlock(src);
    }
    DWORD n = 0;
    // One line: the width is larger than the text.
    if (HGLOBAL coded = Base64EncodeGlobal(src, DWORD(bytes.size()), &n, int(bytes.size() * 2 + 8))) {
        out.assign(static_cast<const char*>(GlobalLock(coded)), n);
        GlobalUnlock(coded);
        GlobalFree(coded);
    }
    GlobalFree(src);
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
}

// A display name as a header word: as it stands, quoted when it holds specials, or encoded.
CString displayName(const CString& strName)
{
    const std::string& s = strName.str();
    if (!isPlainAscii(s)) return MailText::EncodeWord(strName);
    if (s.find_first_of("()<>[]:;@\\,.\"") == std::string::npos) return strName;
    // A comma outside quotes would split the name into two recipients. Inside the quotes, a quote
    // or backslash gets a backslash in front.
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    q += '"';
    return CString(q);
}

} // namespace

namespace MailText {

CString HeaderSafe(const CString& strText)
{
    std::string s = strText.str();
    for (char& c : s)
        if ((unsigned char)c < 0x20 || c == 0x7f) c = ' ';
    return CString(s);
}

CString EncodeWord(const CString& strText)
{
    const std::string s = HeaderSafe(strText).str();
    if (isPlainAscii(s)) return CString(s);
    // Words of at most 45 bytes (60 Base64 characters), cut between UTF-8 characters.
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // If a three-byte character covers bytes 44 to 46, the cut at 45 lands on a continuation
        // byte and moves back to 44, so the whole character opens the next word. The test against
        // i + 1 keeps at least one byte per word, so the loop ends even on malformed text.
        size_t end = std::min(s.size(), i + 45);
        while (end < s.size() && end > i + 1 && ((unsigned char)s[end] & 0xc0) == 0x80) --end;
        // The line break and blank fold the header; readers drop such a gap between two encoded
        // words. A full word has 60 + 12 = 72 characters, within the 75 that RFC 2047 allows.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64Of(s.substr(i, end - i)) + "?=";
        i = end;
    }
    return CString(out);
}

CString DateHeader(int64_t tTime)
{
    // Mail dates use English names whatever the locale, hence the fixed tables.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const time_t t = time_t(tTime);
    struct tm lt;
    if (!localtime_r(&t, &lt)) return CString();
    const long offset = lt.tm_gmtoff / 60;
    // The sign is printed apart, because dividing a negative offset would put a minus into both
    // parts. An offset of -12600 seconds is -210 minutes and prints as "-0330".
    const long absOffset = offset < 0 ? -offset : offset;
    CString s;
    s.Format("%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[lt.tm_wday % 7], lt.tm_mday, kMonths[lt.tm_mon % 12],
             lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec, offset < 0 ? '-' : '+', absOffset / 60,
             absOffset % 60);
    return s;
}

} // namespace MailText

CMailMessage::CMailMessage() : m_mailer("Ornil Mail") { SetLineLength(76); }

CMailMessage::~CMailMessage() = default;

BOOL CMailMessage::AddRecipient(const char* pszAddress, const char* pszName)
{
    MailRecipient r;
    r.address = MailText::HeaderSafe(CString(pszAddress ? pszAddress : ""));
    r.name = MailText::HeaderSafe(CString(pszName ? pszName : ""));
    m_recipients.push_back(r);
    return TRUE;
}

BOOL CMailMessage::AddRecipientList(const char* pszList)
{
    // Forgets the bad entry of an earlier call, but the recipients already added stay and new ones
    // follow them.
    m_badEntry.Empty();
    const std::string list = MailText::HeaderSafe(CString(pszList ? pszList : "")).str();
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        // The last entry needs no ";": end becomes the size, start then passes it, and the loop
        // stops.
        if (end == std::string::npos) end = list.size();
        CString entry(list.substr(start, end - start));
        entry.Trim(kBlanks);
        start = end + 1;
        if (entry.IsEmpty()) continue;
        const int lt = entry.Find('<');
        if (lt >= 0) {
            const int gt = entry.Find('>', lt);
            if (gt < 0) {
                m_badEntry = entry;
                return FALSE;
            }
            CString name = entry.Left(lt);
            // In "Bob <x>" the brackets stand at 4 and 6, so one character is taken from position
            // 5. Anything after ">" is ignored.
            CString address = entry.Mid(lt + 1, gt - lt - 1);
            name.Trim(kBlanks);
            address.Trim(kBlanks);
            // A name without an address is skipped like an empty entry.
            if (address.IsEmpty()) continue;
            AddRecipient(address, name);
        } else {
            AddRecipient(entry, "");
        }
    }
    return TRUE;
}

int CMailMessage::GetRecipientCount() const { return int(m_recipients.size()); }

BOOL CMailMessage::GetRecipient(CString& strAddress, CString& strName, int nIndex) const
{
    // Outside the range, both output strings keep their old values.
    if (nIndex < 0 || nIndex >= GetRecipientCount()) return FALSE;
    strAddress = m_recipients[size_t(nIndex)].address;
    strName = m_recipients[size_t(nIndex)].name;
    return TRUE;
}

void CMailMessage::SetLineLength(int nLength) { m_lineLength = nLength; }

int CMailMessage::GetLineLength() const { return m_lineLength; }

BOOL CMailMessage::Compose()
{
    m_composeError.Empty();
    BeginHeaders();
    WriteHeaders();
    EndHeaders();
    return WriteBody();
}

void CMailMessage::BeginHeaders() { m_headerText.Empty(); }

void CMailMessage::WriteHeaders()
{
    AddHeaderLine("From: " + MailText::HeaderSafe(m_from));
    CString to = "To: ";
    for (size_t i = 0; i < m_recipients.size(); ++i) {
        // Each further recipient goes on a line of its own; the leading blank marks it as a
        // continuation of the To header.
        if (i) to += ",\r\n ";
        if (!m_recipients[i].name.IsEmpty()) to += displayName(m_recipients[i].name) + " ";
        to += "<" + m_recipients[i].address + ">";
    }
    AddHeaderLine(to);
    m_date = int64_t(time(nullptr));
    AddHeaderLine("Date: " + MailText::DateHeader(m_date));
    AddHeaderLine("Subject: " + MailText::EncodeWord(m_subject));
    AddHeaderLine("X-Mailer: " + MailText::HeaderSafe(m_mailer));
}

// The blank line separates headers from body, so every header must be added before this step.
void CMailMessage::EndHeaders() { m_headerText += "\r\n"; }

BOOL CMailMessage::WriteBody()
{
    // The body is changed in place, but composing again adds no second line break. An empty body
    // becomes a single one.
    if (m_body.Right(2) != "\r\n") m_body += "\r\n";
    return TRUE;
}

// The line comes without its final line break; breaks inside it must be followed by a blank.
void CMailMessage::AddHeaderLine(const char* pszLine)
{
    m_headerText += pszLine;
    m_headerText += "\r\n";
}
