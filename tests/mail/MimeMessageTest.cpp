// The MIME message: its layout for HTML and text mail, the recipient list, line wrapping, the
// encoded header words and the agents' registry.
#include "mail/MimeAgentRegistry.h"
#include "mail/MimeMessage.h"
#include "mail/MimeTextPart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Checks composed mail line by line against literal expected text. A test fills a message's fields
// and parts and calls Compose, which writes the header to m_headerText and replaces the plain text
// in m_body with the finished multipart body; linesOf then splits both at CR LF for comparison.
// Attachments are read from disk during Compose, so the temporary files must still exist then.
// Further tests take the recipient parser, the line wrapping, the quoted-printable encoding and
// the agent registry on their own.
std::vector<std::string> linesOf(const std::string& s)
{
    std::vector<std::string> out;
    size_t start = 0;
    // Splits at the CR LF pair, so a lone LF stays inside its line. "a\r\n\r\n" gives "a" and "".
    for (size_t at; (at = s.find("\r\n", start)) != std::string::npos; start = at + 2)
        out.push_back(s.substr(start, at - start));
    // A tail after the last CR LF is not returned; it is reported here, and the caller carries on
    // with the complete lines.
    EXPECT_EQ(start, s.size()) << "the text does not end with CR LF";
    return out;
}

// A folder that lives as long as the object. The process id keeps parallel test programs apart,
// but two objects alive in one process would share the folder, and the first destructor would
// empty it for both.
struct TempFiles
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mimetest-" + std::to_string(getpid()));
    TempFiles() { std::filesystem::create_directories(dir); }
    ~TempFiles() { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const auto p = dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps them unchanged.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST(MimeMessage, HtmlMailLayout)
{
    TempFiles files;
    // Forty bytes make 56 base64 characters, enough to show the break after 52: 39 bytes fill the
    // first line and the last byte becomes "YQ==".
    const std::string a = files.write("Karte1.jpg", std::string(40, 'a')), b = files.write("Karte2.jpg", "xyz");
    CMimeMessage m;
    m.SetContentType("MULTIPART/RELATED"); // any case makes the body HTML
    ASSERT_TRUE(m.AddRecipientList("anna@example.org"));
    m.m_from = "me@example.org";
    m.m_subject = "Karten";
    m.m_body = "<html><body>Hallo <img src=\"cid:1234567\"> <img src=\"cid:1234568\"></body></html>\r\n";
    // The 3 picks the registry's agent for image/jpeg, and the third argument becomes the part's
    // Content-ID, which the cid: reference in the body has to match.
    m.AddPart(a.c_str(), 3, "1234567", 4, 1);
    m.AddPart(b.c_str(), 3, "1234568", 4, 1);
    ASSERT_TRUE(m.Compose());

    const auto head = linesOf(m.m_headerText.str());
    // Has to be an ASSERT, since the lines below index up to head[7].
    ASSERT_EQ(head.size(), 8u);
    EXPECT_EQ(head[0], "From: me@example.org");
    EXPECT_EQ(head[1], "To: <anna@example.org>");
    // The date comes from the clock, so just its form can be checked.
    EXPECT_TRUE(std::regex_match(head[2], std::regex(R"(Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d )"
                                                     R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                                                     R"(\d{4} \d\d:\d\d:\d\d [+-]\d{4})")))
        << head[2];
    EXPECT_EQ(head[3], "Subject: Karten");
    EXPECT_EQ(head[4], "X-Mailer: Ornil Mail");
    EXPECT_EQ(head[5], "MIME-Version: 1.0");
    EXPECT_EQ(head[6], "Content-Type: MULTIPART/RELATED; boundary=Ornil_MAIL_PaRt_BoUnDaRy_05151998");
    EXPECT_EQ(head[7], "");

    // The body text is wrapped too: the blank between "<img" and "src" of the second picture turns
    // into a line end, which HTML treats alike. The last boundary carries two more hyphens to
    // close the message.
    const std::vector<std::string> want = {
        "This is a multi-part message in MIME format.",
        "",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: text/html; charset=UTF-8",
        "Content-Transfer-Encoding: 7Bit",
        "",
        "<html><body>Hallo <img src=\"cid:1234567\"> <img",
        "src=\"cid:1234568\"></body></html>",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: image/jpeg; name=Karte1.jpg",
        "Content-Transfer-Encoding: base64",
        "Content-Disposition: attachment; filename=Karte1.jpg",
        "Content-ID: <1234567>",
        "",
        std::string(52, 'Y').replace(0, 52, "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh"),
        "YQ==",
        "",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: image/jpeg; name=Karte2.jpg",
        "Content-Transfer-Encoding: base64",
        "Content-Disposition: attachment; filename=Karte2.jpg",
        "Content-ID: <1234568>",
        "",
        "eHl6",
        "",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998--",
    };
    EXPECT_EQ(linesOf(m.m_body.str()), want);
}

TEST(MimeMessage, TextMailLayoutAndChangedLines)
{
    TempFiles files;
    const std::string a = files.write("Grüße Karte.jpg", "abc");
    CMimeMessage m;
    // Entries are separated by semicolons, so the comma in the quoted name does not split it. The
    // quotes belong to the name and come out escaped inside a new pair.
    ASSERT_TRUE(m.AddRecipientList("Jörg Müller <j@example.org>; \"Smith, J.\" <s@example.org>"));
    m.m_subject = "Grüße aus Köln";
    m.m_body = "Viele Grüße\r\n" + CString(std::string(80, 'x').c_str());
    // Agent 2 sends the file as application/octet-stream, and with an empty id the part gets no
    // Content-ID line.
    m.AddPart(a.c_str(), 2, "", 4, 1);
    m.AddPart("later text", 0, "", 0, 0); // text parts go first whatever the order of adding
    ASSERT_TRUE(m.Compose());
    const auto head = linesOf(m.m_headerText.str());
    EXPECT_EQ(head[1], "To: =?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <j@example.org>,");
    // The second recipient continues the To field on a line that starts with a blank. That moves
    // the later fields down by one, so Subject is head[4] here and head[3] in the HTML test.
    EXPECT_EQ(head[2], " \"\\\"Smith, J.\\\"\" <s@example.org>");
    EXPECT_EQ(head[4], "Subject: =?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4=?=");
    // No content type was set, and the message falls back to multipart/mixed with a text/plain
    // body.
    EXPECT_EQ(head[7], "Content-Type: multipart/mixed; boundary=Ornil_MAIL_PaRt_BoUnDaRy_05151998");

    const auto body = linesOf(m.m_body.str());
    // Two limits meet here: the 80 x have no blank to wrap at, so quoted-printable cuts them after
    // 75 characters, adds "=" to reach 76, and puts the other five on the next line. Plain ASCII
    // such as "later text" stays 7Bit.
    const std::vector<std::string> want = {
        "This is a multi-part message in MIME format.",
        "",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: quoted-printable",
        "",
        // The break goes to the last blank seen, even one on an earlier line.
        "Viele",
        "Gr=C3=BC=C3=9Fe",
        std::string(75, 'x') + "=",
        "xxxxx",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: 7Bit",
        "",
        "later text",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998",
        "Content-Type: application/octet-stream; file*=UTF-8''Gr%C3%BC%C3%9Fe%20Karte.jpg",
        "Content-Transfer-Encoding: base64",
        "Content-Disposition: attachment; filename*=UTF-8''Gr%C3%BC%C3%9Fe%20Karte.jpg",
        "",
        "YWJj",
        "",
        "--Ornil_MAIL_PaRt_BoUnDaRy_05151998--",
    };
    EXPECT_EQ(body, want);
}

TEST(MimeMessage, EmptyMessageAndMissingFile)
{
    CMimeMessage empty;
    ASSERT_TRUE(empty.Compose());
    // Without text and parts just the introduction and the closing boundary remain, and Compose
    // still succeeds.
    EXPECT_EQ(empty.m_body,
              "This is a multi-part message in MIME format.\r\n\r\n--Ornil_MAIL_PaRt_BoUnDaRy_05151998--\r\n");

    // A picture that cannot be read stops the mail and names the file.
    CMimeMessage m;
    m.m_body = "x";
    m.AddPart("/nonexistent/Seite1.jpg", 3, "1234567", 4, 1);
    EXPECT_FALSE(m.Compose());
    EXPECT_EQ(m.GetComposeError(), "/nonexistent/Seite1.jpg");

    // A folder opens but cannot be read: the part's headers written so far are taken back.
    TempFiles files;
    const std::string picture = files.write("Seite1.jpg", "abc");
    const std::string folder = files.dir.string();
    CMimeMessage f;
    f.AddPart(picture.c_str(), 3, "1234567", 4, 1);
    f.AddPart(folder.c_str(), 3, "1234568", 4, 1);
    EXPECT_FALSE(f.Compose());
    EXPECT_EQ(f.GetComposeError(), folder.c_str());
    // The part finished before the failure stays in the body, so a false result does not mean that
    // m_body is unchanged.
    EXPECT_NE(f.m_body.Find("Content-ID: <1234567>\r\n\r\nYWJj\r\n"), -1);
    EXPECT_EQ(f.m_body.Find("1234568"), -1);
}

TEST(MimeMessage, RecipientList)
{
    struct Case
    {
        const char* list;
        bool ok;
        std::vector<std::pair<std::string, std::string>> recipients; // address, name
        // Entry the parser stopped at, empty when the list was accepted.
        const char* bad;
    } cases[] = {
        {"", true, {}, ""},
        {"a@x.de; b@x.de", true, {{"a@x.de", ""}, {"b@x.de", ""}}, ""},
        {"; b@x.de ;;", true, {{"b@x.de", ""}}, ""},
        {"Anna Berg <a@x.de>", true, {{"a@x.de", "Anna Berg"}}, ""},
        {"  Anna  < a@x.de >  ", true, {{"a@x.de", "Anna"}}, ""},
        {"a@x.de; Bert <b@x.de; c@x.de", false, {{"a@x.de", ""}}, "Bert <b@x.de"},
        {"Bert >b@x.de<", false, {}, "Bert >b@x.de<"},
        {"a@x.de\r\nBcc: evil@x.de", true, {{"a@x.de  Bcc: evil@x.de", ""}}, ""},
        {"<>", true, {}, ""},
    };
    for (const Case& c : cases) {
        CMailMessage m;
        EXPECT_EQ(bool(m.AddRecipientList(c.list)), c.ok) << c.list;
        EXPECT_EQ(m.GetBadRecipientEntry(), c.bad) << c.list;
        // Stops the test on a wrong count, because the loop below fetches recipients by index.
        ASSERT_EQ(m.GetRecipientCount(), int(c.recipients.size())) << c.list;
        for (size_t i = 0; i < c.recipients.size(); ++i) {
            CString address, name;
            ASSERT_TRUE(m.GetRecipient(address, name, int(i)));
            EXPECT_EQ(address.str(), c.recipients[i].first) << c.list;
            EXPECT_EQ(name.str(), c.recipients[i].second) << c.list;
        }
        CString address, name;
        // Indexes just past the end and below zero are refused instead of being read.
        EXPECT_FALSE(m.GetRecipient(address, name, int(c.recipients.size())));
        EXPECT_FALSE(m.GetRecipient(address, name, -1));
    }
    // Nothing a caller puts into a header field can start a header line of its own.
    CMimeMessage m;
    m.AddRecipient("a@x.de", "");
    m.m_from = "me@x.de\r\nBcc: evil@x.de";
    m.m_subject = "Hi\nBcc: evil@x.de";
    ASSERT_TRUE(m.Compose());
    EXPECT_EQ(m.m_headerText.Find("\nBcc"), -1);
    EXPECT_EQ(m.m_headerText.Find("\rBcc"), -1);
}

TEST(MimeMessage, WrapLines)
{
    // A width of 76 lets a word of 77 characters pass and breaks at 78. With no blank seen so far,
    // that break lands at the very start, which is why the second case begins with an empty line.
    CMimeTextPart part(0, 76);
    const std::string word200(200, 'w');
    struct Case
    {
        std::string in, out;
    } cases[] = {
        {std::string(77, 'a'), std::string(77, 'a')},
        {std::string(78, 'a'), "\r\n" + std::string(78, 'a')},
        {std::string(70, 'a') + " " + std::string(10, 'b'), std::string(70, 'a') + "\r\n" + std::string(10, 'b')},
        {"kurz " + word200, "kurz\r\n" + word200},
        {std::string(40, 'a') + "\r\n" + std::string(40, 'b'), std::string(40, 'a') + "\r\n" + std::string(40, 'b')},
    };
    for (const Case& c : cases) EXPECT_EQ(part.WrapLines(c.in.c_str()).str(), c.out) << c.in;
    EXPECT_EQ(part.WrapLines(nullptr), "");

    // Pasted texts of megabytes wrap in one pass: a word of a million characters, and 200 000
    // words each break of which turns one blank into a line end.
    const std::string word(1000000, 'w');
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both megabyte strings on a
    // failure.
    EXPECT_TRUE(part.WrapLines(("kurz " + word).c_str()) == "kurz\r\n" + word);
    std::string words;
    for (int i = 0; i < 200000; ++i) words += i ? " Wort" : "Wort";
    const std::string wrapped = part.WrapLines(words.c_str()).str();
    std::string joined;
    size_t breaks = 0;
    // Undoes the wrapping by turning CR LF back into one blank. Equality with the input then
    // proves that breaks replaced blanks and that nothing was lost or added.
    for (size_t i = 0; i < wrapped.size(); ++i) {
        if (wrapped.compare(i, 2, "\r\n") == 0) {
            joined += ' ';
            ++breaks;
            ++i;
        } else {
            joined += wrapped[i];
        }
    }
    // The text has 4 + 199999 * 5 = 999999 characters, so more than 12499 breaks are required, a
    // line of about 80 characters or less on average.
    EXPECT_GT(breaks, words.size() / 80);
    EXPECT_TRUE(joined == words);
}

TEST(MimeMessage, QuotedPrintableKeepsTheText)
{
    // Gathers the awkward inputs: blanks before a line end, a literal "=", a line far over the
    // limit, a lone dot and a tab at the very end.
    const std::string text = "Grüße = 100 %  \r\n" + std::string(200, 'z') + " \r\n.\r\nEnde\t";
    const std::string qp = CMimeTextPart::QuotedPrintable(CString(text)).str();
    std::string back;
    // linesOf expects a final CR LF, so one is added here; it comes back in the decoded text and
    // is allowed for in the last comparison.
    for (const std::string& line : linesOf(qp + "\r\n")) {
        EXPECT_LE(line.size(), 76u) << line;
        EXPECT_TRUE(line.empty() || (line.back() != ' ' && line.back() != '\t')) << line;
        std::string decoded;
        // A "=" at the end of a line marks a break the encoder inserted, so the next line is
        // joined without CR LF.
        bool soft = !line.empty() && line.back() == '=';
        for (size_t i = 0; i < line.size() - (soft ? 1 : 0); ++i) {
            if (line[i] == '=') {
                // Two hex digits give one byte. "ü" arrives as =C3=BC and is whole again after two
                // rounds.
                decoded += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                decoded += line[i];
            }
        }
        back += decoded + (soft ? "" : "\r\n");
    }
    EXPECT_EQ(back, text + "\r\n");
}

TEST(MimeAgentRegistry, FourAgentsRegisteredOnce)
{
    const int before = g_mimeAgentRegistry.GetAgentCount();
    {
        // Two messages are created and destroyed; neither may add its agents to the shared
        // registry again.
        CMimeMessage a, b;
    }
    EXPECT_EQ(g_mimeAgentRegistry.GetAgentCount(), before);
    EXPECT_EQ(before, 4);
    // The position is the number AddPart takes as its second argument, so reordering the agents
    // would change the type of attachments.
    EXPECT_EQ(g_mimeAgentRegistry.FindAgent(0)->GetContentType(), "text/plain");
    EXPECT_EQ(g_mimeAgentRegistry.FindAgent(1)->GetContentType(), "text/html");
    EXPECT_EQ(g_mimeAgentRegistry.FindAgent(2)->GetContentType(), "application/octet-stream");
    EXPECT_EQ(g_mimeAgentRegistry.FindAgent(3)->GetContentType(), "image/jpeg");
    EXPECT_EQ(g_mimeAgentRegistry.FindAgent(4), nullptr);
}

} // namespace
