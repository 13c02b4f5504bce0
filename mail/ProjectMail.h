// Sending a project as an e-mail, shared by the send-mail page and the e-mail send dialog: the
// pages exported as JPEG pictures into the user's mail folder, a MIME message with the text and
// one part per non-empty page, handed to the mail sender.
#pragma once

#include "platform/Afx.h"
#include "platform/mfc/String.h"

#include <memory>

class CMimeMessage;
class CXmlProject;

struct ProjectMailForm
{
    CString to;
    CString cc;
    CString subject;
    CString message;
    bool html = false;
    int percent = 100; // already in 10 to 300
};

// "&", "<" and ">" escaped, CR LF as "<br>", blanks as "&nbsp;".
CString MailTextToHtml(const CString& strText);

// The body of an HTML mail with n pictures: the text, then one reference per picture.
CString MailHtmlBody(const CString& strHtmlText, int nPictures);
// The content id of the k-th picture (from 0): "1234567" + k.
CString MailContentId(int k);

// Exports the pages and composes the message. Null, with a German text in strError, when a page
// that is mailed could not be exported or read, or a recipient entry is malformed; the user has
// not been told yet.
std::unique_ptr<CMimeMessage> ComposeProjectMail(CXmlProject* pProject, const ProjectMailForm& form, CString& strError);

// The whole send: an empty "An" field shows 407; a composing failure shows its text; then the
// mail sender sends with the progress callback and its two contexts, and 408 shows after a
// successful send. True when the mail left.
bool SendProjectMail(CXmlProject* pProject, const ProjectMailForm& form, void (*progress)(void*, void*, const char*),
                     void* pContext1, void* pContext2);

// The mail sender's number of progress steps (20 without a mail sender).
int MailProgressSteps();
// The mail settings dialog; after OK the mail sender reads its settings again.
void EditMailSettings();
// Opens the mail help file (a regular file inside the program's "doc" folder), else 31304.
void OpenMailHelp(CWnd* pParent);
