// The editing view's file commands: new, open and save.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

#include "core/PathUtils.h"
#include "platform/base/FileApi.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"

namespace {

bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }

CPrjType* typeOfProject(CXmlProject* pProject)
{
    CCategory* category = pProject ? pProject->GetCategory() : nullptr;
    return category ? category->GetPrjType() : nullptr;
}

CPrjType* selectedType()
{
    CMainWnd* main = mainWindow();
    return main ? main->GetCurrentPrjType() : nullptr;
}

CString typeFilter(CPrjType* pType, LPCTSTR lpszWord, const CString& strExt)
{
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s|", pType ? pType->GetName().GetString() : "", lpszWord, strExt.GetString(),
                  strExt.GetString());
    return filter;
}

void stampModified(CXmlProject* pProject) { pProject->SetModifiedTime(int64_t(std::time(nullptr))); }

// The type's templates folder as the user's paths name it, without a separator at its end.
CString templatesFolder(CPrjType* pType)
{
    CString folder = g_pDataManager ? BackslashesToSlashes(NormalizePath(g_pDataManager->GetPrjTypeFolder(pType)))
                                    : CString();
    while (folder.GetLength() > 1 && folder.Right(1) == "/") folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// The template list's entry of a file below the type's templates folder ("\karten\rot" for
// <folder>/karten/rot.tcl); empty for a file elsewhere.
CString templateEntry(CPrjType* pType, const CString& strPath)
{
    CString entry = PathBelowFolder(templatesFolder(pType), strPath);
    if (entry.IsEmpty()) return CString();
    entry = "/" + entry;
    entry.Replace('/', '\\');
    const int dot = entry.ReverseFind('.');
    if (dot > entry.ReverseFind('\\')) entry = entry.Left(dot);
    return entry;
}

bool isListed(CCategory* pCategory, const CString& strEntry)
{
    for (POSITION pos = pCategory->GetAlbumList().GetHeadPosition(); pos;)
        if (!pCategory->GetAlbumList().GetNext(pos)->IsFamilyPathUnique(strEntry)) return true;
    return false;
}

// The album a template saved into the list goes to: the one the user chose in the template step,
// else the album of the template being edited, else the category's first; each only when it
// belongs to the project's category.
CTplAlbum* listAlbumFor(CCategory* pCategory)
{
    CTplAlbumList& albums = pCategory->GetAlbumList();
    if (CMainWnd* main = mainWindow()) {
        if (CTplAlbum* chosen = main->GetSelectedTplAlbum(); chosen && albums.Find(chosen)) return chosen;
        if (CXmlTplFamily* family = main->GetCurrentFamily())
            if (CTplAlbum* own = family->GetAlbum(); own && albums.Find(own)) return own;
    }
    return albums.IsEmpty() ? nullptr : albums.GetHead();
}

void tell(UINT nFormat, const CString& strArgument)
{
    CString text;
    text.Format(nFormat, strArgument.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

} // namespace

void CTemplatesView::SetSaveAsFolders(CSaveProjectDlg& dlg, CPrjType* pType, const CString& strProjects)
{
    dlg.m_ofn.lpstrInitialDir = strProjects.IsEmpty() ? nullptr : strProjects.GetString();
    if (extendedMode() && !g_bPublishMode && pType && !pType->GetTplExt().IsEmpty())
        dlg.SetTemplateFolder(templatesFolder(pType), pType->GetTplExt());
}

CString CTemplatesView::SaveAsFilter(CPrjType* pType)
{
    CString filter = typeFilter(pType, g_ProjectFilesWord, pType ? pType->GetPrjExt() : CString());
    if (extendedMode()) filter += typeFilter(pType, g_TemplateFilesWord, pType ? pType->GetTplExt() : CString());
    return filter + "BMP-Format (*.bmp)|*.bmp|JPEG-Format (*.jpg)|*.jpg|HTML-Format (*.htm)|*.htm||";
}

bool CTemplatesView::SaveAsProjectOrTemplate(CXmlProject* pProject, CPrjType* pType, const CString& strPath,
                                             const CString& strExt, CSaveProjectDlg& dlg)
{
    const CString ext = pType ? pType->GetPrjExt() : CString(), tplExt = pType ? pType->GetTplExt() : CString();
    const bool asProject = !ext.IsEmpty() && strExt.CompareNoCase(ext) == 0;
    // In the extended mode the template extension saves a template; the option box then asks
    // for its entry in the template list.
    if (!asProject && extendedMode() && pType && !tplExt.IsEmpty() && strExt.CompareNoCase(tplExt) == 0) {
        SaveAsTemplate(pProject, pType, strPath, dlg.GetOption() != 0);
        return true;
    }
    if (!asProject) return false;
    pProject->SetEmbedObjects(dlg.GetOption() != 0);
    if (!pProject->SaveAs(strPath, TRUE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return true;
    }
    pProject->SetModified(FALSE);
    // Only a file that was written is listed.
    if (dlg.GetTitleDatabase() && g_pProjectList) g_pProjectList->AddProject(strPath, TRUE);
    return true;
}

void CTemplatesView::SaveAsTemplate(CXmlProject* pProject, CPrjType* pType, const CString& strPath, bool bList)
{
    const CString entry = templateEntry(pType, strPath);
    CCategory* category = pProject->GetCategory();
    CTplAlbum* album = nullptr;
    if (bList) {
        // The list names its files in the stored form, which a "\" inside a name would break.
        if (!CheckStorablePath(strPath)) return;
        if (entry.IsEmpty() || !category) {
            tell(IDS_SP_TEMPLATE_OUTSIDE, PathForMessage(templatesFolder(pType)));
            return;
        }
        if (!isListed(category, entry) && !(album = listAlbumFor(category))) {
            tell(IDS_SP_TEMPLATE_NO_ALBUM, category->GetName());
            return;
        }
    }
    const DWORD attributes = GetFileAttributes(strPath);
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    const CString previousFile = pProject->GetFilePath();
    // A template that goes into the list is written beside its place and takes it only once the
    // list is written: a list that cannot be written leaves the file that was there as it was. A
    // file that may not be written is left to the save, which refuses it.
    CString target = strPath;
    if (album && !(existed && (attributes & FILE_ATTRIBUTE_READONLY))) {
        // The name is taken for a fresh file, which gets the old one's permissions with its copy.
        const int slash = strPath.ReverseFind('/');
        const CString side(CreateTempFileIn(slash > 0 ? strPath.Left(slash).GetString() : ".", "tpl").c_str());
        if (side.IsEmpty() || !DeleteFile(side) || (existed && !CopyFile(strPath, side, TRUE))) {
            if (!side.IsEmpty()) DeleteFile(side);
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        target = side;
    }
    auto giveUp = [&] {
        if (target != strPath) DeleteFile(target);
        pProject->SetFilePath(previousFile);
    };
    if (!pProject->SaveAs(target, FALSE, TRUE)) {
        giveUp();
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (album) {
        CXmlTplFamily* family = album->AddFamily(entry, TRUE);
        if (!category->SaveHoldingList()) {
            album->RemoveFamily(family, FALSE);
            giveUp();
            const BOOL blanko = pType->IsBlankoCategory(category);
            tell(IDS_SP_TEMPLATE_LIST_FAILED,
                 PathForMessage(g_pDataManager ? g_pDataManager->GetPrjTypeSubFolder(pType, blanko) : CString()));
            return;
        }
        if (target != strPath && !MoveFileEx(target, strPath, MOVEFILE_REPLACE_EXISTING)) {
            // The template did not take its place: the list goes back to what it was.
            album->RemoveFamily(family, FALSE);
            category->SaveHoldingList();
            giveUp();
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        pProject->SetFilePath(strPath);
    }
    if (!entry.IsEmpty()) pProject->SetTemplatePath(entry);
    pProject->SetModified(FALSE);
}

void CTemplatesView::OnUpdateSave(CCmdUI* pCmdUI)
{
    CXmlProject* project = GetProject();
    pCmdUI->Enable(project && project->IsModified());
}

void CTemplatesView::OnUpdateSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(GetProject() != nullptr); }

void CTemplatesView::Save()
{
    CXmlProject* project = GetProject();
    if (!project) return;
    const bool extended = extendedMode();
    if ((extended ? project->GetTemplatePath() : project->GetProjectPath()).IsEmpty()) {
        SaveAs();
        return;
    }
    // Only a file that was written gets the time of the save.
    if (!project->Save(extended ? FALSE : TRUE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    project->SetModified(FALSE);
    stampModified(project);
}

void CTemplatesView::ExportPagesAs(CXmlProject* pProject, const CString& strPath, int nDpi)
{
    bool told = false;
    if (!pProject->ExportPages(strPath, nDpi, &told) && !told) AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
}

void CTemplatesView::SaveAs()
{
    CXmlProject* project = GetProject();
    if (!project) return;
    CPrjType* type = typeOfProject(project);
    if (!type) type = selectedType();
    const CString ext = type ? type->GetPrjExt() : CString();
    const CString filter = g_bPublishMode ? CString("HTML-Format (*.htm)|*.htm||") : SaveAsFilter(type);
    CSaveProjectDlg dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    CMainApp* app = GetMainApp();
    const CString folder = app ? app->GetSaveProjectPath() : CString();
    SetSaveAsFolders(dlg, type, folder);
    dlg.SetPageSize(project->GetPageSize());
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    const CString name = dlg.GetFileName();
    const int dot = name.ReverseFind('.');
    if (dot < 0) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        return;
    }
    const CString e = name.Mid(dot + 1);
    if (SaveAsProjectOrTemplate(project, type, path, e, dlg)) return;
    if (e.CompareNoCase("bmp") == 0 || e.CompareNoCase("jpg") == 0 || e.CompareNoCase("htm") == 0) {
        ExportPagesAs(project, path, dlg.GetDpi());
        return;
    }
    // Neither a project nor a picture format the export writes.
    AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
}

CString CTemplatesView::projectFilter() const
{
    CPrjType* type = selectedType();
    return typeFilter(type, g_ProjectFilesWord, type ? type->GetPrjExt() : CString()) + "|";
}

bool CTemplatesView::askSaveFirst(UINT nQuestion)
{
    CXmlProject* project = GetProject();
    const int answer = AfxMessageBox(nQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer != IDYES) return true;
    CPrjType* type = selectedType();
    const CString ext = type ? type->GetPrjExt() : CString();
    CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    projectFilter(), nullptr);
    if (dlg.DoModal() != IDOK) return false;
    // A save that fails stops the command: the changes are not lost unasked.
    if (!project->SaveAs(dlg.GetPathName(), TRUE, FALSE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    project->SetModified(FALSE);
    return true;
}

void CTemplatesView::Open()
{
    EndGesture();
    CPrjType* type = selectedType();
    if (!type) return;
    CXmlProject* current = GetProject();
    if (current && current->IsModified() && !askSaveFirst(IDS_OPEN_SAVE_FIRST)) return;
    const CString ext = type->GetPrjExt();
    CFileDialog dlg(TRUE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    projectFilter(), this);
    if (dlg.DoModal() != IDOK) return;
    if (type->GetId() < 0 || type->GetId() > 12) return;
    const CString path = dlg.GetPathName();
    auto* project = new CXmlProject;
    if (!project->Load(path, TRUE, nullptr)) {
        // The current project stays as it was.
        project->TellLoadFailure();
        delete project;
        Invalidate(TRUE);
        return;
    }
    // History and selection belong to the project that goes.
    if (CUndoManager* undo = GetUndoManager()) undo->Clear();
    m_selection.RemoveAll();
    project->SetProjectPath(path);
    if (CMainApp* app = GetMainApp()) app->SetCurrentProject(project);
    Invalidate(TRUE);
}

void CTemplatesView::NewProject()
{
    EndGesture();
    CPrjType* type = selectedType();
    if (!type) return;
    if (GetProject() && !askSaveFirst(IDS_NEW_SAVE_FIRST)) return;
    CMainWnd* main = mainWindow();
    CCategory* category = main ? main->GetCurrentCategory() : nullptr;
    CMainApp* app = GetMainApp();
    if (!category || !app) return;
    CXmlProject* project = category->CreateProject();
    if (!project) return;
    if (g_pUserDataStore && g_pUserDataStore->GetCurrentUser())
        project->SetUserCopy(g_pUserDataStore->GetCurrentUser());
    if (CUndoManager* undo = GetUndoManager()) undo->Clear();
    m_selection.RemoveAll();
    app->SetCurrentProject(project);
    OnZoomMessage(0, ViewGeometry::kWholePage);
    UpdateScrollSizes();
    Invalidate(TRUE);
}
