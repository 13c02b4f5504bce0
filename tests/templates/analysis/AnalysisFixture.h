// A project type with albums of single templates written by the project class, the template
// analysis sheet run modally with the answers a user would give (report files, message boxes,
// the shell opening a report), and the reports and templates read back.
#pragma once

#include "project/ProjectFixture.h"
#include "support/WindowTestKit.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/base/MessageBox.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/FileDialog.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "templates/analysis/AnalyseTemplatesPropSheet.h"

#include <QTimer>

#include <deque>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

class AnalysisFixture : public ProjectFixture
{
protected:
    std::vector<std::string> boxes;
    std::deque<std::string> chosenFiles; // what the file dialogs answer; cancelled when empty
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> opened; // what the shell was asked to open
    bool shellOpens = true;
    MessageBoxHandler oldBoxes;
    FileDialogHandler oldFiles;
    ShellOpenHandler oldShell;

    void SetUp() override
    {
        ProjectFixture::SetUp();
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return DefaultMessageBoxAnswer(r.type);
        });
        oldFiles = SetFileDialogHandler([this](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            fileDialogs.push_back(r);
            if (chosenFiles.empty()) return std::nullopt;
            FileDialogAnswer a;
            a.paths.push_back(chosenFiles.front());
            chosenFiles.pop_front();
            return a;
        });
        oldShell = SetShellOpenHandler([this](const std::string& url) {
            opened.push_back(url);
            return shellOpens;
        });
    }

    void TearDown() override
    {
        SetShellOpenHandler(oldShell);
        SetFileDialogHandler(oldFiles);
        SetMessageBoxHandler(oldBoxes);
        ProjectFixture::TearDown();
    }

    fs::path TypeFolder() const { return DataFolder() / "Karten"; }
    // The file of a template entry ("\gruss\a").
    fs::path TemplateFile(const std::string& entry) const
    {
        std::string rel = entry.substr(1);
        for (char& c : rel)
            if (c == '\\') c = '/';
        return TypeFolder() / (rel + ".tpl");
    }

    CTplAlbum* AddAlbum(CCategory* category, const char* name)
    {
        auto* album = new CTplAlbum;
        album->SetName(name);
        album->SetCategory(category);
        category->GetAlbumList().AddTail(album);
        return album;
    }

    // A single-template entry of the album; with a builder its file is written through the project
    // class from a new project of the album's category.
    void AddTemplate(CTplAlbum* album, const std::string& entry,
                     const std::function<void(CXmlProject&)>& build = nullptr)
    {
        album->AddFamily(entry.c_str(), TRUE);
        if (!build) return;
        fs::path file = TemplateFile(entry);
        fs::create_directories(file.parent_path());
        CXmlProject project(nullptr, album->GetCategory());
        build(project);
        ASSERT_TRUE(project.SaveAs(file.c_str(), FALSE, FALSE)) << file;
    }

    static CDrawText* Text(const char* text) { return new CDrawText(CRect(100, 100, 400, 200), text); }
    static CDrawClipart* Clipart(const char* path)
    {
        // Stored relative to the clipart folder, as the albums place them.
        auto* clipart = new CClipart(path);
        clipart->SetRelativePath(TRUE);
        return new CDrawClipart(CRect(100, 250, 300, 450), clipart);
    }
    static CDrawUserData* Field(int id) { return new CDrawUserData(CRect(100, 300, 400, 350), id); }

    // The template read back: what its objects hold, page by page.
    struct Contents
    {
        std::vector<std::string> texts, cliparts;
        std::vector<int> fields;
    };
    Contents Read(const std::string& entry)
    {
        Contents out;
        CXmlProject project;
        bool quiet = true;
        EXPECT_TRUE(project.Load(TemplateFile(entry).c_str(), FALSE, &quiet)) << entry;
        for (int i = 0; i < project.GetPageCount(); ++i)
            for (POSITION pos = project.GetPage(i)->GetObjects().GetHeadPosition(); pos;) {
                CDrawObj* obj = project.GetPage(i)->GetObjects().GetNext(pos);
                if (auto* t = dynamic_cast<CDrawText*>(obj)) out.texts.push_back(t->GetText().GetString());
                if (auto* c = dynamic_cast<CDrawClipart*>(obj); c && c->GetClipart())
                    out.cliparts.push_back(c->GetClipart()->GetUrl().GetString());
                if (auto* f = dynamic_cast<CDrawUserData*>(obj)) out.fields.push_back(f->GetFieldId());
            }
        return out;
    }

    static std::string Bytes(const fs::path& p) { return Slurp(p); }
    static void MakeReadOnly(const fs::path& p) { chmod(p.c_str(), 0444); }

    // Runs the sheet modally on the page; act sees it shown, and the sheet is closed after it.
    void RunSheet(int nPage, const std::function<void(CAnalyseTemplatesPropSheet&, HWND page)>& act)
    {
        CAnalyseTemplatesPropSheet sheet("Analyse templates", nullptr, 0);
        QTimer::singleShot(0, [&] {
            sheet.SetActivePage(nPage);
            act(sheet, sheet.GetActivePage()->GetSafeHwnd());
            ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
        });
        sheet.DoModal();
    }

    static void Select(HWND page, int id, int index) { ::SendDlgItemMessage(page, id, CB_SETCURSEL, WPARAM(index), 0); }
    static void Press(HWND page, int id) { ::SendMessage(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    static std::string Shown(HWND page, int id) { return DlgText(page, id); }
    static std::string DlgText(HWND page, int id)
    {
        char buf[1024] = {};
        ::GetDlgItemText(page, id, buf, sizeof buf);
        return buf;
    }
    // Chooses the report file through "..." and starts the page.
    void ChooseAndStart(HWND page, const std::string& report)
    {
        chosenFiles.push_back(report);
        Press(page, IDC_AT_CHOOSE_REPORT);
        Press(page, IDC_AT_START);
    }
    std::string Report(const std::string& path) { return Slurp(path); }
    std::string ReportPath(const char* name) const { return (root / name).string(); }
    bool AnyBox(const std::string& part) const
    {
        for (const auto& b : boxes)
            if (b.find(part) != std::string::npos) return true;
        return false;
    }

    // The resource types as the lists name them, by number.
    static std::string TypeName(int type)
    {
        static const std::map<int, std::string> names = {{6, "Hintergrundmotive"}, {11, "DesignPapier Hintergründe"},
                                                         {7, "Umrandungen"},       {0, "Fotos"},
                                                         {3, "Clipart"},           {1, "Passepartouts"},
                                                         {2, "Fotorahmen"},        {8, "Elfen Umrissz."}};
        return names.at(type);
    }

    // One block of a report as it reaches the disk.
    static std::string Block(const std::vector<std::string>& header, const std::string& body)
    {
        std::string s = "REPORT START: \r\n";
        std::string closing = "REPORT END: (";
        for (size_t i = 0; i < header.size(); ++i) {
            s += "\t" + header[i] + "\r\n";
            closing += (i ? "," : "") + header[i];
        }
        return s + body + closing + ")\r\n\r\n";
    }
};
