// The mail a project is sent as: its pictures, content ids, body and the failures that stop it.
#include "project/ProjectFixture.h"

#include "mail/MailPictures.h"
#include "mail/MimeMessage.h"
#include "mail/ProjectMail.h"

#include <sys/stat.h>

namespace {

// Follows a project from its pages to a composed mail: the message text is turned into HTML, pages
// become JPEG files in a private folder, and the message refers to them by content id or attaches
// them. ComposeProjectMail returns a message whose m_body is still the bare text; calling Compose
// on it builds the transfer form. On failure it returns null and leaves the reason in error.
TEST(ProjectMailText, HtmlEscapesMarkupAndKeepsLineBreaksAndBlanks)
{
    struct Case
    {
        const char* text;
        const char* html;
    } cases[] = {{"a b\r\nc", "a&nbsp;b<br>c"},
                 {"<b>Tom & Jerry</b>", "&lt;b&gt;Tom&nbsp;&amp;&nbsp;Jerry&lt;/b&gt;"},
                 {"x\ny\rz", "x\ny\rz"},
                 {"Grüße\r\n\r\n", "Grüße<br><br>"}};
    // A CR LF pair becomes one <br>, while a lone CR or LF passes unchanged. An ampersand from the
    // text has to be escaped before new entities are written, or "&lt;" would turn into
    // "&amp;lt;".
    for (const Case& c : cases) EXPECT_EQ(MailTextToHtml(c.text), c.html) << c.text;
}

TEST(ProjectMailText, BaseNameComesFromTheTemplateFileElseProjekt)
{
    struct Case
    {
        const char* path;
        const char* base;
    } cases[] = {{"C:\\Vorlagen\\Geburtstag.tpl", "Geburtstag"},
                 {"/home/u/Karte.tpl", "Karte"},
                 {"", "Projekt"},
                 {"\\a.tp", "Projekt"},
                 {"\\ab.tpl", "ab"}};
    // Both slash kinds end the folder part. An empty path and "\a.tp" fall back to "Projekt".
    for (const Case& c : cases) EXPECT_EQ(MailPictureBaseName(c.path), c.base) << c.path;
}

class ProjectMailTest : public ProjectFixture
{
protected:
    // The folded card with four pages; the first stays empty.
    std::unique_ptr<CXmlProject> FourPagesFirstEmpty()
    {
        // Two pages come with the card and two are added. Page 0 gets no colour, which is what
        // makes it count as empty.
        auto project = std::make_unique<CXmlProject>(nullptr, folded);
        project->AddPage(new CXmlPage);
        project->AddPage(new CXmlPage);
        project->GetPage(1)->SetColor(RGB(200, 0, 0));
        project->GetPage(2)->SetColor(RGB(0, 0, 200));
        project->GetPage(3)->SetColor(RGB(0, 150, 0));
        return project;
    }
    // A valid form with one recipient; cc stays unset, so a test can break just that field.
    static ProjectMailForm Form(bool html)
    {
        ProjectMailForm form;
        form.to = "Anna <anna@example.org>";
        form.subject = "Karte";
        form.message = "a b\r\nc";
        form.html = html;
        form.percent = 50;
        return form;
    }
};

TEST_F(ProjectMailTest, EveryNonEmptyPageTravelsAsAPictureWithItsOwnContentIdAndReference)
{
    auto project = FourPagesFirstEmpty();
    CString error;
    auto message = ComposeProjectMail(project.get(), Form(true), error);
    ASSERT_NE(message, nullptr) << error.GetString();
    // Checked before Compose, which overwrites m_body. The ids count pictures, not pages: page 1
    // is the first non-empty one and takes 1234567.
    EXPECT_EQ(message->m_body, "<html><body>a&nbsp;b<br>c<br> <img src=\"cid:1234567\"><br><br><br> "
                               "<img src=\"cid:1234568\"><br><br><br> <img src=\"cid:1234569\"></body></html>")
        << "three pictures, three references, the text kept";
    const CString folder = MailPictureFolder();
    struct stat st;
    ASSERT_EQ(::stat(folder.GetString(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "readable by the user only";
    // The empty page gets a file as well; it is left out of the mail, not out of the folder.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(fs::exists(std::string(MailPictureFile(folder, "Projekt", i).GetString())));
    ASSERT_TRUE(message->Compose());
    const std::string body = message->m_body.GetString();
    for (const char* id : {"Content-ID: <1234567>", "Content-ID: <1234568>", "Content-ID: <1234569>"})
        EXPECT_NE(body.find(id), std::string::npos) << id;
    // File names count from 1 and MailPictureFile from 0, so index 1 is Projekt_2.jpg.
    EXPECT_NE(body.find("filename=Projekt_2.jpg"), std::string::npos) << "the first non-empty page is page 2";
    EXPECT_EQ(body.find("Projekt_1.jpg"), std::string::npos);

    // A text mail: the text as typed, the same pages as attachments; the next send overwrites.
    auto text = ComposeProjectMail(project.get(), Form(false), error);
    ASSERT_NE(text, nullptr) << error.GetString();
    EXPECT_EQ(text->m_body, "a b\r\nc");
    ASSERT_TRUE(text->Compose());
    const std::string composed = text->m_body.GetString();
    EXPECT_NE(composed.find("application/octet-stream"), std::string::npos);
    // Nothing in a text mail refers to the pictures, so they carry no ids.
    EXPECT_EQ(composed.find("Content-ID"), std::string::npos);
}

TEST_F(ProjectMailTest, APageThatCannotBeWrittenOrAMalformedRecipientStopsTheMail)
{
    auto project = FourPagesFirstEmpty();
    CString error;
    // A folder where page 3's picture should go: the picture cannot be written there.
    const fs::path blocked = std::string(MailPictureFile(MailPictureFolder(), "Projekt", 2).GetString());
    // The subfolder keeps the blocking folder from being empty, so a simple remove could not clear
    // the way for the picture.
    fs::create_directories(blocked / "inside");
    EXPECT_EQ(ComposeProjectMail(project.get(), Form(true), error), nullptr);
    EXPECT_NE(std::string(error.GetString()).find("nicht gesendet"), std::string::npos) << error.GetString();
    // Must go before the next attempt, which would otherwise fail on the picture again instead of
    // on the recipient.
    fs::remove_all(blocked);

    ProjectMailForm form = Form(true);
    // The closing bracket is missing. The error has to quote the entry as typed, so the user can
    // find it.
    form.cc = "Bernd <bernd@example.org";
    EXPECT_EQ(ComposeProjectMail(project.get(), form, error), nullptr);
    EXPECT_NE(std::string(error.GetString()).find("Bernd <bernd@example.org"), std::string::npos) << error.GetString();
}

} // namespace
