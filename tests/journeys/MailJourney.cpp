// Mail: a business card sent as an HTML mail to the loopback mail server, with the server and the
// sender set in the program's own mail settings; the received message is read with Python's email
// package and holds every page as a JPEG embedded by content id, at the size the sheet announces.
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace journey;
namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::optional<Item> ItemNamed(Program& p, const Win& w, const std::string& text)
{
    for (const Item& i : p.Items(w))
        if (i.text == text) return i;
    return std::nullopt;
}

// Clicks into an edit field and types its text.
void Fill(Program& p, const Win& dialog, int id, const std::string& text)
{
    auto edit = p.Find("Edit", id, "", dialog.hwnd);
    ASSERT_TRUE(edit) << "no field " << id;
    Click(edit->rect);
    Type(text);
}

// The received messages, oldest first.
std::vector<fs::path> Received(const std::string& maildir)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(maildir))
        if (e.path().extension() == ".eml") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Journey, Mail)
{
    Smtp& server = MailServer();
    ASSERT_GT(server.port, 0);
    const size_t before = Received(server.maildir).size();
    Program p("Mail");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitForMainWindow(p));

    // The "Geschäftlich" business card in the editing view.
    auto types = p.WaitFor("AfxWnd", 101);
    ASSERT_TRUE(types);
    ASSERT_TRUE(p.WaitIdle());
    Click(types->rect.x + 180, types->rect.y + 347); // "Visitenkarten", first of the fourth row
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1009)->rect); // "Vorlagen"
    auto families = p.WaitFor("SysListView32", 1054);
    ASSERT_TRUE(families);
    ASSERT_TRUE(p.WaitIdle());
    auto business = ItemNamed(p, *families, "Geschäftlich");
    ASSERT_TRUE(business);
    Click(business->rect);
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1012)->rect); // "Bearbeiten"
    ASSERT_TRUE(p.WaitFor("Button", 1228));
    ASSERT_TRUE(p.WaitIdle());

    // "E-Mail senden..." of the toolbar: the send-mail sheet.
    Click(p.Find("Button", 3006)->rect);
    auto sheet = p.WaitFor("#32770", -1, "E-Mail versenden");
    ASSERT_TRUE(sheet) << "no send-mail sheet";
    ASSERT_TRUE(p.WaitIdle());

    // The mail settings through the sheet's own button: sender and the loopback server.
    Click(p.Find("Button", 3, "E-Mail Einstellungen", sheet->hwnd)->rect);
    auto settings = p.WaitFor("#32770", -1, "Mail Settings");
    ASSERT_TRUE(settings) << "no mail settings dialog";
    ASSERT_TRUE(p.WaitIdle());
    Fill(p, *settings, 1235, "erika.mustermann@example.org");
    Fill(p, *settings, 1236, "127.0.0.1:" + std::to_string(server.port));
    p.Screenshot("mail-settings");
    Click(p.Find("Button", 1, "OK", settings->hwnd)->rect);
    ASSERT_TRUE(p.WaitGone(settings->hwnd));
    ASSERT_TRUE(p.WaitIdle());

    // Recipient, subject and text of an HTML mail at full picture size.
    Fill(p, *sheet, 1234, "Max Muster <max.muster@example.org>");
    Fill(p, *sheet, 1235, "Meine neue Visitenkarte");
    Fill(p, *sheet, 1286, "Hallo Max, hier ist sie!");
    Click(p.Find("Button", 1443, "HTML-Mail", sheet->hwnd)->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto size = p.Find("Static", 1493, "", sheet->hwnd);
    ASSERT_TRUE(size);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(size->text.c_str(), "%d x %d", &w, &h), 2) << size->text;
    // A card of 85 x 54 mm at 96 dots per inch.
    EXPECT_EQ(w, 850 * 96 / 254);
    EXPECT_EQ(h, 540 * 96 / 254);
    p.Screenshot("send-mail-sheet");
    const double sendStart = p.Seconds();
    Click(p.Find("Button", 1492, "Senden", sheet->hwnd)->rect);
    auto done = p.WaitFor("QLabel", -1, "Die E-Mail wurde erfolgreich versandt !", 60000);
    ASSERT_TRUE(done) << "no success message";
    Timing("sending the card as HTML mail", p.Seconds() - sendStart);
    p.Screenshot("mail-sent");
    auto box = p.Find("QMessageBox");
    ASSERT_TRUE(box);
    Click(p.Find("QPushButton", -1, "OK", box->hwnd)->rect);
    ASSERT_TRUE(p.WaitGone(box->hwnd));
    EXPECT_TRUE(p.WaitFor("Static", 1287, "Fertig", 5000, sheet->hwnd)) << "the status line does not end with Fertig";

    // The one message the server received, read by Python's email package.
    std::vector<fs::path> mails;
    for (int waited = 0; waited < 10000 && (mails = Received(server.maildir)).size() <= before; waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(mails.size(), before + 1);
    const std::string check = std::string(ORVIK_SOURCE_DIR) + "/tests/journeys/data/mail/check_html_mail.py";
    const std::string cmd = "/usr/bin/python3 " + Quote(check) + " " + Quote(mails.back().string()) + " " +
                            Quote("Hallo&nbsp;Max,&nbsp;hier&nbsp;ist&nbsp;sie!") + " " + std::to_string(w) + "x" +
                            std::to_string(h) + " 2>&1";
    std::string out;
    int rc = -1;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, f)) out += buf;
        rc = pclose(f);
    }
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out.rfind("ok\n", 0), 0u) << out;

    // Closing the sheet, then the program; a question to save the card is answered with No.
    Click(p.Find("Button", 2, "Schließen", sheet->hwnd)->rect);
    ASSERT_TRUE(p.WaitGone(sheet->hwnd));
    ASSERT_TRUE(p.WaitIdle());
    Key("alt+F4");
    if (auto question = p.WaitFor("QMessageBox", -1, "", 3000)) {
        p.Screenshot("closing");
        if (auto no = p.Find("QPushButton", -1, "Nein", question->hwnd)) Click(no->rect);
    }
    int code = -1;
    const bool ended = p.WaitExit(30000, &code);
    if (!ended) p.Screenshot("not-closed");
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, 0);
}
