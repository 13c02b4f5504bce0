// The main window's category action and picture sources: albums, files, scanner, drives.

#include "app/MainWnd.h"
#include "core/PathUtils.h"
#include "app/MainWndImpl.h"

// Reacts to the album chosen in the main window and, in mode 5, treats certain album titles as
// commands that fetch a picture. ApplyCategorySelection leads to ApplySourceAlbum, which matches
// the title against the sources of the selected resource type and runs the matching import. Photos
// end in InsertImportedPicture and backgrounds in PlaceBackgroundFile, which put them on the
// current project's page. An import that returns true, even after a cancelled choice, lets
// g_bSkipSourceAction be cleared, while false leaves that flag standing. StartAlbumTimer is the
// shared way out of an import.
CListCtrl* CMainWnd::GetAlbumList()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    auto* categ = group ? dynamic_cast<CCategWnd*>(group->GetCategWnd()) : nullptr;
    return categ ? categ->GetSecondList() : nullptr;
}

bool CMainWnd::IsSourceAlbumTitle(const CString& strTitle)
{
    // A title global that is still empty is passed over, because otherwise an album without a
    // title would count as a source. Upper and lower case make no difference.
    for (const CString* t : {&g_strAlbumFromDisk, &g_strAlbumFromInternet, &g_strAlbumFromScanner,
                             &g_strAlbumFromTwainCamera, &g_strAlbumFromUsbCamera, &g_strAlbumFromWiaCamera})
        if (!t->IsEmpty() && strTitle.CompareNoCase(*t) == 0) return true;
    return false;
}

// Walks the rows from the top and stops at the first whose title is no source. If the list holds
// source albums alone, the selection stays as it is.
void CMainWnd::SelectFirstOrdinaryAlbum(CListCtrl* pList)
{
    if (!pList) return;
    for (int i = 0, n = pList->GetItemCount(); i < n; ++i) {
        if (IsSourceAlbumTitle(pList->GetItemText(i, 0))) continue;
        // The same bits serve as state and as mask, so the row's other state bits are left
        // untouched.
        pList->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
}

void CMainWnd::ApplyCategorySelection()
{
    // Counted before the mode is looked at, so the number also rises in modes where nothing else
    // happens.
    ++m_nCategoryActions;
    switch (currentMode()) {
    case 2: {
        // The template view shows the album for the side, the front of a one-sided category.
        auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
        if (!group) return;
        // The running load is stopped before ShowAlbum gives the group another album.
        if (CSelectTplView* view = group->GetTplView()) view->StopLoading();
        // The verso flag counts only together with a two-sided category, so a flag left set from
        // an earlier category has no effect on a one-sided one.
        group->ShowAlbum(m_pSelectedTplAlbum, m_pCurrentCategory && m_pCurrentCategory->IsVerso() && m_bVersoSide);
        return;
    }
    case 5: ApplySourceAlbum(); return;
    default: return;
    }
}

namespace {

// ---- the category action's picture sources --------------------------------------------------



enum class Source { Web, File, Twain, Usb, Wia };

// The source titles each resource type tests, in order.
std::vector<Source> SourcesOfType(int nType)
{
    // Types not listed, and the -1 that stands for no selected type, get an empty list, so
    // ApplySourceAlbum starts no import for them.
    switch (nType) {
    case 0:
    case 6: return {Source::Web, Source::File, Source::Twain, Source::Usb, Source::Wia};
    case 3:
    case 8: return {Source::Web, Source::File};
    case 1:
    case 2:
    case 7:
    case 11:
    case 12: return {Source::Web};
    default: return {};
    }
}

bool TitleOfSource(Source source, const CString& strTitle)
{
    // An empty source title matches nothing. This matters because ApplySourceAlbum passes an empty
    // title when no album is current.
    auto is = [&](const CString& t) { return !t.IsEmpty() && strTitle.CompareNoCase(t) == 0; };
    switch (source) {
    case Source::Web: return is(g_strAlbumFromInternet);
    case Source::File: return is(g_strAlbumFromDisk);
    // Two titles share this source: the scanner album and the TWAIN camera album both lead to
    // ImportFromTwain.
    case Source::Twain: return is(g_strAlbumFromScanner) || is(g_strAlbumFromTwainCamera);
    case Source::Usb: return is(g_strAlbumFromUsbCamera);
    case Source::Wia: return is(g_strAlbumFromWiaCamera);
    }
    return false;
}

// Label and pattern alternate between the bars, and a double bar ends the list. ChooseImportFile
// also compares this array's address to decide which dialog to open.
const char kPictureFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png| BMP Dateien "
                              "(*.bmp)|*.bmp|GIF Dateien (*.gif)|*.gif|JPEG Dateien (*.jpg)|*.jpg|PNG Dateien "
                              "(*.png)|*.png||";

const char kClipartFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png,*.wmf)|*.bmp;*.gif;*.jpg;*.png;*.wmf|Windows "
                              "metafile (*.wmf)|*.wmf|PNG Datei(*.png)|*.png|GIF Datei(*.gif)|*.gif|BMP "
                              "Datei(*.bmp)|*.bmp|JPG Datei(*.jpg)|*.jpg||";

const char kOutlineFilter[] = "Windows bitmap (*.bmp)|*.bmp||";

// Gives 100 to 119. Callers draw it separately for left and top, so pictures imported one after
// another seldom lie exactly on top of each other.
int RandomOffset() { return rand() % 20 + 100; }

// Null when the application, the project or the page is missing, so callers test the result before
// they place anything.
CXmlPage* CurrentPage()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    return project ? project->GetCurrentPage() : nullptr;
}

// A file brought in from elsewhere is kept in the user's data folder of its type and the object
// names that copy, so that the saved project names a file its reader accepts. False, told, when
// it cannot be copied there.
bool StoreImportedFile(CResType* pType, COVObj* pObj, const CString& strPath)
{
    // Stays empty unless the import names a target, and the message then falls back to the source
    // path. On failure pObj is not freed here: the callers delete it.
    CString stored;
    if (g_pDataManager && g_pDataManager->ImportIntoUserData(pType, strPath, stored)) {
        pObj->SetUrl(stored);
        pObj->SetRelativePath(FALSE);
        return true;
    }
    CString text;
    text.Format(IDS_WIA_SAVE_FAILED, ToNativeSeparators((stored.IsEmpty() ? strPath : stored).GetString()).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return false;
}

void TellUnreadablePicture(const CString& strPath)
{
    CString text;
    text.Format(IDS_PICTURE_UNREADABLE, ToNativeSeparators(strPath.GetString()).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

} // namespace

// Fits the picture into half the page's width and height and keeps its proportions. A 2000 x 1000
// picture on a 1000 x 1000 page gives factors 0.25 and 0.5; the smaller one wins and the result is
// 500 x 250. Small pictures are enlarged by the same rule.
CSize CMainWnd::ImportedPictureSize(CSize picture, CSize page)
{
    // Guards the divisions below. Callers must also expect a zero side from valid input: 1 x 4000
    // on a 1000 x 1000 page scales by 0.125, and the width is cut to 0.
    if (picture.cx <= 0 || picture.cy <= 0 || page.cx <= 0 || page.cy <= 0) return CSize(0, 0);
    const double sx = page.cx / (double)picture.cx / 2.0, sy = page.cy / (double)picture.cy / 2.0;
    const double scale = sx < sy ? sx : sy;
    return CSize((int)(picture.cx * scale), (int)(picture.cy * scale));
}

// Setting a timer whose id is already running replaces it, so an import that passes here twice, as
// one without a current page does, still has a single timer.
void CMainWnd::StartAlbumTimer() { SetTimer(kAlbumTimer, 100, nullptr); }

void CMainWnd::ApplySourceAlbum()
{
    // Read once at the start, since the flag decides twice: here for photos, and below for the
    // sources other than files.
    const bool skip = g_bSkipSourceAction != 0;
    const int type = m_pSelectedResType ? (int)m_pSelectedResType->GetTypeId() : -1;
    // Photos chosen while the sources are to be skipped show nothing at all.
    if (type == 0 && skip) {
        g_bSkipSourceAction = 0;
        return;
    }
    // With the lists above this holds for types 1, 2, 3, 6, 7, 8, 11 and 12. Photos, type 0, are
    // left out by the test itself.
    if (m_pCurrentAlbum && type != 0 && type != 9 && SourcesOfType(type).size() + (type == 11 ? 1 : 0) > 0)
        m_pCurrentAlbum->LoadThumbnails(nullptr, 0);
    const CString title = m_pCurrentAlbum ? m_pCurrentAlbum->GetTitle() : CString();
    for (Source source : SourcesOfType(type)) {
        if (!TitleOfSource(source, title)) continue;
        bool whole = true;
        // The file source is tested apart from the others because it runs even when the sources
        // are to be skipped; web, scanner, drive and WIA are then passed over.
        if (source == Source::File)
            whole = ImportFromFile(m_pSelectedResType);
        else if (!skip)
            switch (source) {
            // Opening the web address reports nothing back, so whole stays true and the flag is
            // cleared afterwards.
            case Source::Web: OpenWebSource(); break;
            case Source::Twain: whole = ImportFromTwain(m_pSelectedResType); break;
            case Source::Usb: whole = ImportFromDrive(m_pSelectedResType); break;
            case Source::Wia: whole = ImportFromWia(m_pSelectedResType); break;
            default: break;
            }
        // A placing that failed ends everything here, the flag kept.
        if (!whole) return;
        break;
    }
    // Also reached when no title matched, so a pending skip lasts for one action at most unless a
    // placing fails.
    g_bSkipSourceAction = 0;
}

// Takes over pPicture: it is deleted here, handed to the selected photo or put into a new drawing
// object, so callers must not use it afterwards. True also covers the case without a page. With
// bChecks false, a selected photo is not replaced and a failed display refresh is ignored.
bool CMainWnd::InsertImportedPicture(CPicture* pPicture, bool bChecks)
{
    CTemplatesView* view = EditingView();
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!page) {
        // Without a page there is nothing to place on.
        delete pPicture;
        StartAlbumTimer();
        return true;
    }
    if (bChecks) {
        // A file that is no picture is told; the page stays as it was, a selected photo too, and
        // the album list goes back to an ordinary album so that the source can be chosen again.
        auto unreadable = [&] {
            // The message reads the path from the picture, so it has to come before the delete.
            TellUnreadablePicture(pPicture->GetUrl());
            delete pPicture;
            StartAlbumTimer();
            return false;
        };
        if (pPicture->GetWidth() < 1 || pPicture->GetHeight() < 1) return unreadable();
        // A selected photo takes the new picture, keeping its frame and passe-partout.
        if (view && view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawPicture)))
            return view->ChangeSelectedPicture(pPicture) || unreadable();
    }
    // A size with a zero side means the picture cannot be placed, and it is given up before a
    // drawing object exists.
    const CSize size = ImportedPictureSize(CSize(pPicture->GetWidth(), pPicture->GetHeight()), project->GetPageSize());
    if (size.cx <= 0 || size.cy <= 0) {
        delete pPicture;
        return false;
    }
    CRect rect(RandomOffset(), RandomOffset(), 0, 0);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    auto* obj = new CDrawPicture(rect, pPicture);
    // The refresh stands first in the condition so that it runs in both cases; bChecks decides
    // merely whether its failure counts.
    if (!obj->RefreshDisplayDib(false) && bChecks) {
        delete obj;
        return false;
    }
    // With an undo manager the object reaches the page through the command; without one it is
    // added directly.
    if (g_pUndoManager)
        g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
    else
        page->AddObject(obj);
    if (view && view->GetSafeHwnd()) view->InvalidateObject(obj);
    return true;
}

bool CMainWnd::ChooseImportFile(CResType* pType, const CString& strFolder, CString& strPath)
{
    const int type = pType ? (int)pType->GetTypeId() : -1;
    const char* filter = type == 3 ? kClipartFilter : type == 8 ? kOutlineFilter : kPictureFilter;
    const char* ext = type == 3 ? "wmf" : type == 8 ? "bmp" : nullptr;
    // While a window holds the mouse capture, mouse input goes to it and not to the dialog opened
    // next.
    ReleaseCapture();
    // This compares addresses, not text. It holds for all types except 3 and 8, and also when
    // pType is null.
    if (filter == kPictureFilter) {
        // Photos and backgrounds are chosen among thumbnails.
        CInsertPictureDlg pictures(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
        if (!strFolder.IsEmpty()) pictures.SetFolder(strFolder);
        if (pictures.DoModal() != IDOK) return false;
        strPath = pictures.GetPathName();
        return !strPath.IsEmpty();
    }
    CFileDialog dlg(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    // The dialog structure keeps a bare pointer into strFolder, which must therefore stay
    // unchanged until DoModal returns.
    if (!strFolder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK) return false;
    strPath = dlg.GetPathName();
    return true;
}

// False means the file did not load or there is no page, and telling the user is left to the
// caller. A failed copy into the user's data returns true, because StoreImportedFile has already
// shown its message.
bool CMainWnd::PlaceBackgroundFile(CResType* pType, const CString& strPath, bool bAskTile)
{
    auto* background = new CBackground(strPath);
    background->SetTile(FALSE);
    CXmlPage* page = CurrentPage();
    if (!background->IsLoaded() || !page) {
        delete background;
        return false;
    }
    if (!StoreImportedFile(pType, background, strPath)) {
        delete background;
        return true;
    }
    auto* draw = new CDrawBackground(background);
    if (g_pUndoManager) g_pUndoManager->AddCommand(new CBackgroundImageCommand(page, draw), false);
    RepaintEditingView();
    if (bAskTile) {
        // Asked after the background has been placed and repainted. The answer is set directly on
        // the same background object, outside the undo command, which is why a second repaint
        // follows.
        background->SetTile(AfxMessageBox(IDS_ASK_TILE_BACKGROUND, MB_YESNO | MB_ICONQUESTION) == IDYES);
        RepaintEditingView();
    }
    return true;
}

bool CMainWnd::ImportFromFile(CResType* pType)
{
    CString path;
    // A file the project could not find again is refused before anything is placed.
    if (!ChooseImportFile(pType, CString(), path) || !CheckStorablePath(path)) {
        StartAlbumTimer();
        return true;
    }
    // A file that is no picture is told; the page stays as it was, and the album list goes back to
    // an ordinary album, as after a cancelled choice, so that the source can be chosen again.
    auto unreadable = [&] {
        TellUnreadablePicture(path);
        StartAlbumTimer();
        return false;
    };
    switch (pType ? (int)pType->GetTypeId() : -1) {
    case 0:
        if (!InsertImportedPicture(new CPicture(path), true)) return false;
        break;
    case 3: {
        auto* clipart = new CClipart(path);
        CXmlPage* page = CurrentPage();
        if (!clipart->Load() || !page) {
            // Nothing was placed, so the action ends as after a cancelled choice: the timer runs
            // and a pending skip of the sources is used up.
            delete clipart;
            // Without a page the file itself may be fine, so the message is held back.
            if (page) TellUnreadablePicture(path);
            break;
        }
        if (!StoreImportedFile(pType, clipart, path)) {
            delete clipart;
            break;
        }
        CRect rect;
        rect.left = RandomOffset();
        rect.top = RandomOffset();
        // Right and bottom are positions from 300 to 319, not sizes. With left and top at 100 to
        // 119 the clipart becomes 181 to 219 units wide and high, whatever its own proportions.
        rect.right = rand() % 20 + 300;
        rect.bottom = rand() % 20 + 300;
        auto* obj = new CDrawClipart(rect, clipart);
        if (g_pUndoManager) g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) view->InvalidateObject(obj);
        break;
    }
    case 6:
        // PlaceBackgroundFile returns false for two reasons, and asking for the page again
        // separates them: with a page the file was unreadable and is reported, without one the
        // import ends silently.
        if (!PlaceBackgroundFile(pType, path, true)) return CurrentPage() ? unreadable() : false;
        break;
    case 8:
        if (!ImportOutline(pType, path)) return false;
        break;
    default: break;
    }
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportOutline(CResType* pType, const CString& strPath)
{
    ImageFileInfo info;
    // Refuses a file only when its header was read and shows another depth, such as 8 or 24 bits.
    // If the header cannot be read, the decision falls to LoadPicture below.
    if (ImgGetFileInfo(ResolvePath(strPath.str()).c_str(), &info) == IMG_SUCCESS && info.bitsPerPixel != 1) {
        AfxMessageBox(IDS_OUTLINE_NOT_1BIT, MB_OK);
        return false;
    }
    auto* outline = new COutline(strPath);
    CXmlPage* page = CurrentPage();
    const CPictureInfo* picture = outline->LoadPicture() ? outline->GetPicture() : nullptr;
    if (!picture || !page || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) {
        delete outline;
        return false;
    }
    if (!StoreImportedFile(pType, outline, strPath)) {
        delete outline;
        return true;
    }
    // An outline keeps its own size, one unit per pixel, where a photo is scaled to the page. An
    // 800 x 600 outline placed at 105, 112 reaches to 905, 712.
    CRect rect(RandomOffset(), RandomOffset(), 0, 0);
    rect.right = rect.left + picture->GetWidth();
    rect.bottom = rect.top + picture->GetHeight();
    auto* obj = new CDrawOutline(rect, outline);
    obj->LoadResources();
    // Recorded like every other new object, so it can be undone.
    if (g_pUndoManager)
        g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
    else
        page->AddObject(obj);
    RepaintEditingView();
    return true;
}

bool CMainWnd::ImportFromTwain(CResType* pType)
{
    CTwainAcquire* twain = g_pTwainAcquire;
    // A scanner that does not answer within the wait is told so, and nothing is placed.
    auto silent = [&] {
        if (!twain->TellIfSilent()) return false;
        StartAlbumTimer();
        return true;
    };
    if (!twain || !twain->IsSessionReady()) {
        if (twain && silent()) return true;
        AfxMessageBox(IDS_NO_TWAIN_DRIVER, MB_OK);
        StartAlbumTimer();
        return true;
    }
    if (!twain->EnumerateSources()) {
        if (!silent()) StartAlbumTimer();
        return true;
    }
    if (twain->GetSourceName().IsEmpty()) {
        // The sheet is where a source gets chosen, so the name is read again after it closes
        // instead of relying on OK alone.
        CSetupPropSheet sheet(loadString(IDS_SETUP_CAPTION), this, 0);
        // Cancelled, or still no source chosen: nothing to acquire from.
        if (sheet.DoModal() != IDOK || twain->GetSourceName().IsEmpty()) {
            StartAlbumTimer();
            return true;
        }
    }
    // A failed selection does not end the import by itself: unless the device counts as silent,
    // acquiring is still tried.
    if (!twain->SelectStoredSource() && silent()) return true;
    CPictureInfo* picture = twain->Acquire(3);
    if (!picture && silent()) return true;
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        const CString path = g_pDataManager ? g_pDataManager->MakeNewImagePath(pType, "bmp") : CString();
        // A file that cannot be written is reported by the writer; nothing is placed then.
        if (path.IsEmpty() || !picture->SaveBmpFile(path)) {
            delete picture;
            StartAlbumTimer();
            return true;
        }
        CString text;
        text.Format(loadString(IDS_SCAN_SAVED_AS), ToNativeSeparators(path.GetString()).c_str());
        AfxMessageBox(text, MB_OK);
        if (pType->GetTypeId() == ResTypeId::Photo) {
            auto* photo = new CPicture;
            // The photo takes over the scanned picture, which is why this branch has no delete.
            // The other branch frees it and loads the background from the saved file.
            photo->SetPictureInfo(picture);
            photo->SetUrl(path);
            // Without checks the scan becomes a new object even if a photo is selected, and the
            // result does not change how the import ends.
            InsertImportedPicture(photo, false);
        } else {
            delete picture;
            if (!PlaceBackgroundFile(pType, path, false)) return false;
        }
    } else {
        // Reached with no picture or an empty one. Deleting null is harmless, and the import ends
        // without a message.
        delete picture;
    }
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportFromDrive(CResType* pType)
{
    // The call fills in one root after another, each closed by a zero, with a further zero at the
    // end. A return value above 1024 is the size needed, not a length copied.
    std::vector<char> roots(1025, '\0');
    DWORD length = GetLogicalDriveStrings(1024, roots.data());
    if (length > 1024) {
        // More mount points than the usual buffer holds: all of them are walked.
        roots.assign(length + 1, '\0');
        length = GetLogicalDriveStrings(length, roots.data());
    }
    if (length == 0) {
        StartAlbumTimer();
        return true;
    }
    int number = 0;
    for (const char* root = roots.data(); *root; root += strlen(root) + 1) {
        // Counts skipped drives too, so GetDriveKind receives the position in the full list: the
        // third root gets 3 even if it is the first removable one.
        ++number;
        if (GetDriveType(root) != DRIVE_REMOVABLE || GetDriveKind(root, number) != DRIVE_KIND_REMOVABLE) continue;
        CString path;
        // The first removable drive ends the walk, whether a file was chosen or not; further ones
        // are not offered.
        if (ChooseImportFile(pType, root, path) && CheckStorablePath(path)) {
            if (pType->GetTypeId() == ResTypeId::Photo) {
                if (!InsertImportedPicture(new CPicture(path), true)) return false;
            } else if (!PlaceBackgroundFile(pType, path, true)) {
                return false;
            }
        }
        StartAlbumTimer();
        return true;
    }
    AfxMessageBox(IDS_NO_USB_DRIVE, MB_OK);
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportFromWia(CResType* pType)
{
    IWiaDevMgr* manager = g_pWiaDeviceManager ? g_pWiaDeviceManager->GetDevMgr() : nullptr;
    const bool photo = pType && pType->GetTypeId() == ResTypeId::Photo;
    LONG count = 0;
    IStream** streams = nullptr;
    GUID format = GUID_NULL;
    // Without a device manager the result is set to a failure, so that case shares the message of
    // a failed acquisition.
    const HRESULT result = manager ? WiaGetImage(m_hWnd, StiDeviceTypeDefault, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0,
                                                 manager, nullptr, nullptr, nullptr, &format, &count, &streams)
                                   : E_FAIL;
    // What was received is given back on every way out.
    struct Received
    {
        LONG& count;
        IStream**& streams;
        ~Received() { WiaFreeStreams(count, streams); }
    } received{count, streams};
    // There is no return here: with no streams counted the loop is passed over and the function
    // ends normally through the timer. A success code without pictures shows no message at all.
    if (FAILED(result)) {
        if (photo) WriteLog("WIA: Error: WiaGetImage failed\n");
        AfxMessageBox(IDS_WIA_READ_FAILED, MB_OK | MB_ICONSTOP);
    }
    if (photo) WriteLog("WIA: stream count = %d\n", (int)count);
    CString last;
    bool unreadable = false;
    // Several pictures can arrive. Each readable one is saved to its own file, but only the last
    // one saved is placed on the page.
    for (LONG i = 0; i < count; ++i) {
        if (photo) WriteLog("WIA: Read the streams\n");
        const std::vector<BYTE> bytes = WiaStreamBytes(streams[i]);
        const CString ext = WiaFileExtension(format, bytes.data(), bytes.size());
        // A short picture, or bytes of no known picture format, write no file.
        if (bytes.size() < 8 || ext.IsEmpty()) {
            unreadable = true;
            continue;
        }
        if (photo) WriteLog("WIA: extension for file = %s\n", ext.GetString());
        const CString path = g_pDataManager ? g_pDataManager->MakeNewImagePath(pType, ext) : CString();
        if (photo) WriteLog("WIA:  filename for saving:%s\n", path.GetString());
        // A missing path is turned into an error code so that it takes the same branch as a failed
        // write.
        const int err =
            path.IsEmpty() ? ENOENT : ReplaceFileContents(ResolvePath(path.str()).c_str(), bytes.data(), bytes.size());
        if (err != 0) {
            CString text;
            text.Format(IDS_WIA_SAVE_FAILED, path.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            // One failed save ends the whole import. Pictures saved earlier in the loop stay on
            // disk, but none is placed.
            StartAlbumTimer();
            return true;
        }
        last = path;
        if (photo) {
            WriteLog("WIA:  File saved to HDD\n");
            CString text;
            text.Format(loadString(IDS_SCAN_SAVED_AS), ToNativeSeparators(path.GetString()).c_str());
            AfxMessageBox(text, MB_OK);
        }
    }
    // Unreadable pictures are reported only when no other one could be saved.
    if (unreadable && last.IsEmpty()) AfxMessageBox(IDS_WIA_READ_FAILED, MB_OK | MB_ICONSTOP);
    if (!last.IsEmpty()) {
        if (photo) {
            // The photo is loaded from the saved file and placed with checks, so unlike a TWAIN
            // scan it replaces a selected photo.
            if (!InsertImportedPicture(new CPicture(last), true)) return false;
        } else {
            CString text;
            // For other types the message appears once, for the last file; photos were already
            // announced one by one in the loop.
            text.Format(loadString(IDS_SCAN_SAVED_AS), last.GetString());
            AfxMessageBox(text, MB_OK);
            if (!PlaceBackgroundFile(pType, last, false)) return false;
        }
    }
    StartAlbumTimer();
    return true;
}
