#include "mail/ProjectMail.h"

#include "mail/MailPictures.h"
#include "mail/MailSender.h"
#include "mail/MailSettingsDlg.h"
#include "mail/MimeMessage.h"
#include "platform/user/WaitCursor.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <cstdio>
#include <sys/stat.h>
#include <vector>

CString MailTextToHtml(const CString& strText)
{
    const std::string text = strText.GetString();
    std::string html;
    html.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            html += "<br>";
            ++i;
        } else if (c == ' ')
            html += "&nbsp;";
        else if (c == '&')
            html += "&amp;";
        else if (c == '<')
            html += "&lt;";
        else if (c == '>')
            html += "&gt;";
        else
            html += c;
    }
    return CString(html.c_str());
}

CString MailContentId(int k)
{
    CString id;
    id.Format("%d", 1234567 + k);
    return id;
}

CString MailHtmlBody(const CString& strHtmlText, int nPictures)
{
    CString body = "<html><body>" + strHtmlText + "<br> ";
    for (int k = 0; k < nPictures; ++k) {
        if (k > 0) body += "<br><br><br> ";
        body += "<img src=\"cid:" + MailContentId(k) + "\">";
    }
    return body + "</body></html>";
}

namespace {

bool IsReadablePicture(const CString& path)
{
    struct stat st;
    if (::stat(path.GetString(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    FILE* f = std::fopen(path.GetString(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

} // namespace

std::unique_ptr<CMimeMessage> ComposeProjectMail(CXmlProject* pProject, const ProjectMailForm& form, CString& strError)
{
    strError.Empty();
    if (!pProject) return nullptr;
    auto message = std::make_unique<CMimeMessage>();
    if (form.html) message->SetContentType("multipart/related");
    for (const CString& list : {form.to, form.cc})
        if (!message->AddRecipientList(list)) {
            strError.Format("Die Empfängerangabe \"%s\" ist fehlerhaft: zu \"<\" fehlt das \">\".\n"
                            "Die E-Mail wurde nicht gesendet.",
                            message->GetBadRecipientEntry().GetString());
            return nullptr;
        }
    message->m_subject = form.subject;

    std::vector<int> mailed; // the non-empty pages, in page order
    for (int i = 0; i < pProject->GetPageCount(); ++i)
        if (CXmlPage* page = pProject->GetPage(i); page && !page->IsEmpty()) mailed.push_back(i);
    message->m_body = form.html ? MailHtmlBody(MailTextToHtml(form.message), int(mailed.size())) : form.message;

    const CString folder = MailPictureFolder();
    const CString base = MailPictureBaseName(pProject->GetTemplatePath());
    if (folder.IsEmpty()) {
        strError = "Der Ordner für die Bilder der E-Mail konnte nicht angelegt werden.\n"
                   "Die E-Mail wurde nicht gesendet.";
        return nullptr;
    }
    // The pictures of the last send are replaced without asking: they are the program's own.
    for (int i = 0; i < pProject->GetPageCount(); ++i) ::remove(MailPictureFile(folder, base, i).GetString());
    const bool exported = pProject->ExportPages(folder + "/" + base + ".jpg", MailPictureDpi(form.percent));
    for (size_t k = 0; k < mailed.size(); ++k) {
        const CString file = MailPictureFile(folder, base, mailed[k]);
        if (!exported || !IsReadablePicture(file)) {
            strError.Format("Die Seite %d konnte nicht als Bild gespeichert werden.\n"
                            "Die E-Mail wurde nicht gesendet.",
                            mailed[k] + 1);
            return nullptr;
        }
        message->AddPart(file, form.html ? 3 : 2, MailContentId(int(k)), 4, 1);
    }
    return message;
}

bool SendProjectMail(CXmlProject* pProject, const ProjectMailForm& form, void (*progress)(void*, void*, const char*),
                     void* pContext1, void* pContext2)
{
    if (form.to.IsEmpty()) {
        AfxMessageBox(IDS_MAIL_TO_EMPTY, MB_OK);
        return false;
    }
    std::unique_ptr<CMimeMessage> message;
    CString error;
    {
        CWaitCursor wait;
        message = ComposeProjectMail(pProject, form, error);
    }
    if (!message) {
        if (!error.IsEmpty()) AfxMessageBox(error, MB_OK | MB_ICONSTOP);
        return false;
    }
    CWaitCursor wait;
    if (!theMailSender || !theMailSender->Send(message.get(), progress, pContext1, pContext2)) return false;
    AfxMessageBox(IDS_MAIL_SENT, MB_OK);
    return true;
}

int MailProgressSteps() { return theMailSender ? theMailSender->GetProgressSteps() : 20; }

void EditMailSettings()
{
    CMailSettingsDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK && theMailSender) theMailSender->LoadSettings();
}

void OpenMailHelp(CWnd* pParent)
{
    if (theMailSender) theMailSender->OpenHelpFile(pParent);
}
