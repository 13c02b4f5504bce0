/*
 * Runs two linked lists, where a choice in the first decides what the second offers and a choice
 * in the second shows an album. The UI mode decides what the rows hold: categories and template
 * albums in mode 2, types or drawing objects with albums in mode 4, CResTypeSel records with
 * albums in mode 5, and effects in mode 6. Rows carry raw pointers, and only the CResTypeSel
 * records are created by this window. Filling ends by selecting a row, and the notification from
 * that runs the same handlers as a click. Modes 2 and 5 fill the second list through a posted
 * message, mode 4 fills it directly.
 */
#include "resmanager/CategWnd.h"

#include "app/AppGlobals.h"
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "core/EffectPluginManager.h"
#include "core/TwainAcquire.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/EditPictureGroupWnd.h"
#include "editor/EditTplProjGroupWnd.h"
#include "pictures/EffTool.h"
#include "plugins/common/Effect.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resmanager/OVObjFrameWnd.h"
#include "resmanager/ResTypeSel.h"
#include "resources/DPBackgroundAlbum.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"
#include "templates/SelTplGroupWnd.h"
#include "templates/SelWizardGroupWnd.h"
#include "templates/SelectWizardView.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLListCtrl.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLUIManager.h"

IMPLEMENT_DYNAMIC(CResTypeSel, CObject)
IMPLEMENT_DYNAMIC(CCategWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CCategWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_ITEMCHANGED, CCategWnd::kFirstList, OnFirstListItemChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CCategWnd::kSecondList, OnSecondListItemChanged)
    ON_MESSAGE(CCategWnd::kFillSecondList, OnFillSecondList)
    ON_MESSAGE(CCategWnd::kSourcesListed, OnSourcesListed)
    ON_COMMAND(2501, OnFrontSide)
    ON_COMMAND(2502, OnBackSide)
    ON_COMMAND(3011, OnBlankPaperFirst)
    ON_COMMAND(3012, OnDesignPaperFirst)
    ON_COMMAND(1305, OnCommitEffect)
    ON_COMMAND(1306, OnBackToProject)
    ON_COMMAND(1062, OnGenerate)
    ON_COMMAND(2562, OnScan)
END_MESSAGE_MAP()

namespace {

// Null when there is no main window or it is of another class; callers have to test for that.
CMainWnd* mainWnd() { return dynamic_cast<CMainWnd*>(AfxGetMainWnd()); }

// Gives 0 without a UI manager, a value that none of the mode switches handles.
int uiMode()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    return ui ? ui->GetMode() : 0;
}

CSelTplGroupWnd* tplGroup()
{
    CMainWnd* main = mainWnd();
    return main ? dynamic_cast<CSelTplGroupWnd*>(main->GetSelTplGroup()) : nullptr;
}

CSelWizardGroupWnd* wizardGroup()
{
    CMainWnd* main = mainWnd();
    return main ? main->wizardGroup() : nullptr;
}

// The missing list and the missing selection both give -1, so callers need only one test.
int selectedRow(CListCtrl* list) { return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1; }

// The handlers read the data back as a CObject pointer, so what is stored here must have CObject
// as its first base. The list does not take ownership of it.
void appendRow(CListCtrl* list, const CString& text, const void* data)
{
    const int at = list->InsertItem(list->GetItemCount(), text);
    list->SetItemData(at, DWORD_PTR(data));
}

// The album frame window among a group's members.
COVObjFrameWnd* frameOfGroup(CXMLGroupWnd* group)
{
    if (!group) return nullptr;
    // A member whose window does not exist is passed over, so the result can be used as a live
    // window.
    for (CObject* m : group->GetMembers())
        if (auto* f = dynamic_cast<COVObjFrameWnd*>(m); f && f->GetSafeHwnd()) return f;
    return nullptr;
}

// The progress control of a group: the category window's own, else the group's bar.
CXMLProgressCtrl* progressOfGroup(CXMLGroupWnd* group)
{
    // Gives null when the group has no live category window or that window has no progress
    // control; showAlbumWithProgress then simply works without a bar.
    CCategWnd* categ = CCategWnd::OfGroup(group);
    return categ ? categ->FindProgressCtrl() : nullptr;
}

void showAlbumWithProgress(COVObjFrameWnd* frame, CXMLProgressCtrl* progress, COVAlbum* album)
{
    if (!frame || !album) return;
    int count = album->GetObjectCount();
    // An album not loaded yet gets its information loaded before the frame receives it.
    if (!album->IsLoaded()) album->LoadInfo(count);
    if (progress && progress->GetSafeHwnd()) {
        // The bar runs from 1 to the object count, so 40 objects give 1 to 40. The lower limit of
        // 1 keeps the range valid for an empty album, which gives 1 to 1.
        progress->SetRange32(1, std::max(1, count));
        progress->SetPos(1);
        progress->SetStep(1);
        progress->ShowWindow(SW_SHOW);
    }
    // The bar travels as the callback parameter and may be null, which StepProgress checks for.
    frame->SetAlbum(album, CCategWnd::StepProgress, LPARAM(progress));
    if (progress && progress->GetSafeHwnd()) progress->ShowWindow(SW_HIDE);
}

} // namespace

CCategWnd::~CCategWnd() = default;

CCategWnd* CCategWnd::OfGroup(CXMLGroupWnd* pGroup)
{
    if (!pGroup) return nullptr;
    // Takes the first category window among the members that has a live window.
    for (CObject* m : pGroup->GetMembers())
        if (auto* c = dynamic_cast<CCategWnd*>(m); c && c->GetSafeHwnd()) return c;
    return nullptr;
}

void CCategWnd::RefillForMode(CMainWnd* pMain, int nMode)
{
    if (!pMain) return;
    CCategWnd* categ = OfGroup(pMain->GetGroup(nMode));
    if (!categ) return;
    switch (nMode) {
    case 2: categ->FillCategoryList(pMain->GetCurrentCategory()); break;
    case 4: categ->FillProjectResTypeList(); break;
    // Passes the type chosen last, so a refill returns to it. While nothing is remembered this is
    // null, and FillResTypeList chooses the photo row.
    case 5: categ->FillResTypeList(categ->GetRememberedResType()); break;
    case 6: categ->FillEffectList(); break;
    default: break;
    }
}

void CCategWnd::StepProgress(LPARAM param, LPCTSTR)
{
    // The parameter comes back as a plain number, so it must be the progress control or 0. A bar
    // whose window is gone is left alone.
    if (auto* progress = reinterpret_cast<CXMLProgressCtrl*>(param); progress && progress->GetSafeHwnd())
        progress->StepIt();
}

int CCategWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The base class must have handled the creation first, as the lists are looked up among the
    // child controls.
    for (CWnd* child : m_children) {
        auto* list = dynamic_cast<CXMLListCtrl*>(child);
        if (!list) continue;
        if (list->GetDlgCtrlID() == kFirstList) m_pFirstList = list;
        if (list->GetDlgCtrlID() == kSecondList) m_pSecondList = list;
        CRect rc;
        list->GetClientRect(&rc);
        // The single column is 5 pixels narrower than the list, so a client width of 200 gives a
        // column of 195.
        list->InsertColumn(0, "Column1", LVCFMT_LEFT, rc.Width() - 5);
    }
    if (GetDlgItem(2562)) {
        // Listing the scanners can take seconds: it runs on a worker thread, which tells this
        // window when it is done. Until then the button is hidden.
        const bool extended = g_pDataManager && g_pDataManager->IsExtendedMode();
        if (!extended && g_pTwainAcquire) g_pTwainAcquire->ListSourcesInBackground(m_hWnd, kSourcesListed);
        // Called in every case, because in the extended mode no listing starts and no message
        // would arrive later to hide the button.
        updateScanButton();
    }
    return 0;
}

void CCategWnd::updateScanButton()
{
    // Scanning is offered only outside the extended mode and with a scanner at hand.
    CWnd* scan = GetDlgItem(2562);
    if (!scan) return;
    const bool extended = g_pDataManager && g_pDataManager->IsExtendedMode();
    const bool offered = !extended && g_pTwainAcquire && g_pTwainAcquire->SourcesOffered(nullptr);
    scan->ShowWindow(offered ? SW_SHOW : SW_HIDE);
}

LRESULT CCategWnd::OnSourcesListed(WPARAM, LPARAM)
{
    // Arrives as a message, so the button is changed on the window's own thread and not by the
    // worker that listed the scanners.
    updateScanButton();
    return 0;
}

void CCategWnd::OnDestroy()
{
    // The records are reachable only through the rows, so they must be freed while the list still
    // exists. After that the list pointers are cleared, and later calls find nothing to work on.
    deleteResTypeRecords();
    m_pFirstList = m_pSecondList = nullptr;
    CXMLDibWnd::OnDestroy();
}

CXMLProgressCtrl* CCategWnd::FindProgressCtrl() const
{
    for (CWnd* child : m_children)
        if (auto* p = dynamic_cast<CXMLProgressCtrl*>(child)) return p;
    return nullptr;
}

void CCategWnd::deleteResTypeRecords()
{
    if (!m_pFirstList || !m_pFirstList->GetSafeHwnd()) return;
    for (int i = 0, n = m_pFirstList->GetItemCount(); i < n; ++i) {
        auto* data = reinterpret_cast<CObject*>(m_pFirstList->GetItemData(i));
        // Rows in other modes hold objects that belong to someone else; the cast makes sure that
        // only the CResTypeSel records are deleted.
        if (auto* sel = dynamic_cast<CResTypeSel*>(data)) {
            // The row lets go of the record before it is deleted, so a notification that reads the
            // row finds null and not freed memory.
            m_pFirstList->SetItemData(i, 0);
            delete sel;
        }
    }
}

void CCategWnd::clearList(CXMLListCtrl* pList)
{
    if (pList && pList->GetSafeHwnd()) pList->DeleteAllItems();
}

void CCategWnd::selectRow(CXMLListCtrl* pList, int nRow)
{
    // A row of -1 is a normal argument meaning that there is nothing to choose; it is ignored like
    // one past the end.
    if (!pList || nRow < 0 || nRow >= pList->GetItemCount()) return;
    // Both states are set in one call because the change handlers react only to a new state of
    // exactly selected plus focused. Setting them one by one would leave the choice without
    // effect.
    pList->SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CCategWnd::FillCategoryList(CCategory* pCurrent)
{
    if (!m_pFirstList) return false;
    CMainWnd* main = mainWnd();
    CPrjType* type = main ? main->GetCurrentPrjType() : nullptr;
    if (!type) return false;
    clearList(m_pFirstList);
    clearList(m_pSecondList);
    CCategoryList& categories = type->GetCategories(main->GetBlankPaperFirst());
    // Row 0 is the fallback when the current category is null or not in the list for the present
    // paper order.
    int select = 0, row = 0;
    for (POSITION pos = categories.GetHeadPosition(); pos; ++row) {
        CCategory* c = categories.GetNext(pos);
        if (c == pCurrent) select = row;
        appendRow(m_pFirstList, c->GetName(), c);
    }
    // This selection makes OnFirstListItemChanged set the current category and post the request to
    // fill the second list.
    selectRow(m_pFirstList, select);
    m_pFirstList->EnsureVisible(select, FALSE);
    m_pFirstList->UpdateScrollBar();
    return true;
}

bool CCategWnd::FillResTypeList(CResType* pCurrent)
{
    if (!m_pFirstList) return false;
    // Must come before the list is cleared, since the rows hold the only pointers to the records.
    deleteResTypeRecords();
    clearList(m_pFirstList);
    clearList(m_pSecondList);
    if (!g_pDataManager) return true;
    CMainWnd* main = mainWnd();
    const bool blank = main && main->GetBlankPaperFirst();
    // A null argument does not wipe out the remembered type.
    if (pCurrent) m_pRememberedType = pCurrent;
    int select = -1, photo = -1, row = 0;
    CResTypeList& types = g_pDataManager->GetResTypeList();
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        CResType* t = types.GetNext(pos);
        if (t->GetTypeId() == ResTypeId::Font) continue;
        if (t->GetTypeId() == ResTypeId::DPBackground && blank) continue;
        // Each row gets its own record, with no album yet. showEditAlbum enters the album chosen
        // later, and OnFillSecondList selects it again when the type is chosen once more.
        appendRow(m_pFirstList, t->GetName(), new CResTypeSel(t, nullptr));
        if (t == pCurrent) select = row;
        if (t->GetTypeId() == ResTypeId::Photo) photo = row;
        // Counts only rows that were added. With the types Background, Font and Photo, the font is
        // skipped and the photo row is 1, not 2.
        ++row;
    }
    // The photo row is the choice only when no type was asked for. If the requested type was
    // skipped above, the value is -1 and no row is selected.
    selectRow(m_pFirstList, pCurrent ? select : photo);
    m_pFirstList->UpdateScrollBar();
    return true;
}

bool CCategWnd::FillProjectResTypeList()
{
    if (!m_pFirstList) return false;
    CSelWizardGroupWnd* wizard = wizardGroup();
    CXmlProject* design = wizard ? wizard->GetDesignObject() : nullptr;
    if (!design) return false;
    clearList(m_pFirstList);
    clearList(m_pSecondList);
    // Only the first page of the design supplies rows.
    CXmlPage* page = design->GetPage(0);
    if (!page || !g_pDataManager) return false;
    // A row of a page-level element holds its type; a picture's or clipart's row is named by its
    // type and holds the object, which the proposals vary.
    auto addType = [&](ResTypeId id, const CObject* pData) {
        // A type the data manager does not know gets no row.
        if (CResType* t = g_pDataManager->FindResType(id)) appendRow(m_pFirstList, t->GetName(), pData ? pData : t);
    };
    addType(ResTypeId::Background, nullptr);
    CCategory* category = design->GetCategory();
    if (category && category->GetPrjType() && category->GetPrjType()->IsDpCategory(category))
        addType(ResTypeId::DPBackground, nullptr);
    addType(ResTypeId::BCFrame, nullptr);
    // Each matching object gets a row of its own in page order, so two pictures give two rows with
    // the same name but different objects. Objects of other classes are left out.
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* obj = page->GetObjectList().GetNext(pos);
        if (obj->IsKindOf(RUNTIME_CLASS(CDrawPicture)))
            addType(ResTypeId::Photo, obj);
        else if (obj->IsKindOf(RUNTIME_CLASS(CDrawClipart)))
            addType(ResTypeId::Clipart, obj);
        else if (auto* user = dynamic_cast<CDrawUserData*>(obj))
            appendRow(m_pFirstList, user->GetDisplayText(), user);
    }
    selectRow(m_pFirstList, 0);
    m_pFirstList->UpdateScrollBar();
    return true;
}

bool CCategWnd::FillEffectList()
{
    if (!m_pFirstList) return false;
    clearList(m_pFirstList);
    if (g_pEffectPluginManager) {
        for (POSITION pos = g_pEffectPluginManager->GetHeadPosition(); pos;) {
            CEffectPlugin* plugin = g_pEffectPluginManager->GetPlugin(pos);
            for (POSITION e = plugin->m_Effects.GetHeadPosition(); e;) {
                CEffect* effect = plugin->m_Effects.GetNext(e);
                appendRow(m_pFirstList, effect->GetName(), effect);
            }
        }
    }
    selectRow(m_pFirstList, 0);
    // Unlike the other fill methods, this one leaves the second list alone.
    m_pFirstList->EnsureVisible(0, FALSE);
    m_pFirstList->UpdateScrollBar();
    return true;
}

void CCategWnd::OnFirstListItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const int mode = uiMode();
    // The select tool is the current one while effects are chosen.
    if (mode == 6) CEffTool::SelectTool(1);
    // The row that lost its choice empties the albums, unless another row is chosen already and
    // has filled them.
    if (nm->uNewState == 0 && (nm->uOldState & LVIS_SELECTED)) {
        // When the choice moves from one row to another, the new row may already be selected and
        // its albums listed; clearing then would empty the list for good.
        if ((mode == 2 || mode == 4 || mode == 5) && selectedRow(m_pFirstList) < 0) clearList(m_pSecondList);
        return;
    }
    // One click can bring several change notifications. Only the one that sets both states at once
    // goes on, so the work is done once.
    if (nm->uNewState != (LVIS_SELECTED | LVIS_FOCUSED)) return;
    const int row = selectedRow(m_pFirstList);
    if (row < 0) return;
    auto* data = reinterpret_cast<CObject*>(m_pFirstList->GetItemData(row));
    CMainWnd* main = mainWnd();
    switch (mode) {
    case 2:
        if (auto* category = dynamic_cast<CCategory*>(data)) {
            if (main) {
                main->SetCurrentCategory(category);
                // A category that is not a verso one switches the main window back from the verso
                // side.
                if (!category->IsVerso()) main->SetVersoSide(false);
            }
            if (CSelTplGroupWnd* group = tplGroup()) group->SetCategory(category);
        }
        // Posted, so the list is filled after this notification has ended, from whichever row is
        // selected by then.
        PostMessage(kFillSecondList);
        m_pFirstList->UpdateScrollBar();
        break;
    case 4: {
        // Filling the albums selects a row and shows its album, which can move the focus. It is
        // given back so that the keyboard keeps working in this list.
        const bool hadFocus = ::GetFocus() == m_pFirstList->GetSafeHwnd();
        if (CSelWizardGroupWnd* wizard = wizardGroup()) {
            wizard->SetTarget(data);
            if (CSelectWizardView* view = wizard->GetWizardView(); view && view->GetSafeHwnd()) view->Invalidate();
        }
        // Called after SetTarget, because the selection made in here already shows an album for
        // the new target.
        fillWizardAlbums(data);
        if (hadFocus) m_pFirstList->SetFocus();
        break;
    }
    case 5:
        if (auto* sel = dynamic_cast<CResTypeSel*>(data)) {
            if (main) main->SetCategorySelection(sel->m_pResType);
            // Remembered here so that RefillForMode can select the same type again.
            m_pRememberedType = sel->m_pResType;
            if (CEditTplProjGroupWnd* group = main ? main->GetEditTplProjGroup() : nullptr)
                group->SetCategResType(int(sel->m_pResType->GetTypeId()));
        }
        PostMessage(kFillSecondList);
        break;
    case 6:
        if (auto* effect = dynamic_cast<CEffect*>(data)) {
            // The group gets the effect first, with its selection mode and progress callback
            // prepared, before the main window applies it.
            if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup()) ChooseEffect(group, effect);
            // The main window shows the effect's level and samples.
            if (main) main->ApplyListEffect(effect);
        }
        break;
    default: break;
    }
}

namespace {

// The effect callback makes no use of its context argument, so the bar reaches it through this
// variable. The window is checked at each step because the bar may have been destroyed since.
CXMLProgressCtrl* g_pEffectProgress = nullptr;

int effectProgress(int nPercent, void*)
{
    if (g_pEffectProgress && g_pEffectProgress->GetSafeHwnd()) g_pEffectProgress->SetPos(nPercent);
    return 1;
}

} // namespace

void CCategWnd::ChooseEffect(CEditPictureGroupWnd* pGroup, CEffect* pEffect)
{
    // Red-eye removal works on an elliptic selection: the select tool lends its mode and
    // selection and gets them back when another effect is chosen.
    auto isRedEye = [](const CEffect* e) { return e && e->GetName().CompareNoCase(g_strEffectRedEye) == 0; };
    // Has to be read before SetCurrentEffect at the end replaces it.
    CEffect* previous = pGroup->GetCurrentEffect();
    if (isRedEye(pEffect)) {
        // Saves only on entering red-eye removal. Choosing it a second time must not save, or the
        // borrowed mode would overwrite the user's own and RestoreSelectionMode would bring back
        // the wrong one.
        if (!isRedEye(previous)) pGroup->SaveSelectionMode();
        pGroup->SetSelectionModeTwo();
    } else if (isRedEye(previous)) {
        pGroup->RestoreSelectionMode();
    }
    CXMLProgressCtrl* progress = FindProgressCtrl();
    if (pEffect->NeedsPictureWindow() && progress && progress->GetSafeHwnd()) {
        progress->SetRange32(0, 100);
        progress->SetPos(0);
        progress->ShowWindow(SW_SHOW);
        g_pEffectProgress = progress;
        pEffect->SetProgressCallback(effectProgress);
    } else {
        // An effect without need of the picture window runs without a bar; one left visible by the
        // previous effect is hidden, and the callback is removed.
        if (progress && progress->GetSafeHwnd()) progress->ShowWindow(SW_HIDE);
        pEffect->SetProgressCallback(nullptr);
    }
    pGroup->SetCurrentEffect(pEffect);
}

LRESULT CCategWnd::OnFillSecondList(WPARAM, LPARAM)
{
    if (!m_pSecondList) return 0;
    clearList(m_pSecondList);
    // The row is looked up now, not when the message was posted. If the choice has gone in the
    // meantime, the list just stays empty.
    const int row = selectedRow(m_pFirstList);
    if (row < 0) return 0;
    auto* data = reinterpret_cast<CObject*>(m_pFirstList->GetItemData(row));
    int select = -1;
    if (uiMode() == 2) {
        auto* category = dynamic_cast<CCategory*>(data);
        if (!category) return 0;
        CSelTplGroupWnd* group = tplGroup();
        CTplAlbum* current = group ? group->GetAlbum() : nullptr;
        int i = 0;
        for (POSITION pos = category->GetAlbumList().GetHeadPosition(); pos; ++i) {
            CTplAlbum* album = category->GetAlbumList().GetNext(pos);
            if (album == current) select = i;
            appendRow(m_pSecondList, album->GetName(), album);
        }
        // If the group's current album is not in this category, the first album is chosen; an
        // empty category leaves -1.
        if (select < 0 && m_pSecondList->GetItemCount() > 0) select = 0;
    } else if (uiMode() == 5) {
        auto* sel = dynamic_cast<CResTypeSel*>(data);
        if (!sel || !sel->m_pResType || !g_pDataManager) return 0;
        CResType* type = sel->m_pResType;
        CMainApp* app = GetMainApp();
        CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
        CCategory* category = project ? project->GetCategory() : nullptr;
        // Without an open project or its category, the albums are collected with an empty category
        // name.
        const CString categoryName = category ? category->GetName() : CString();
        COVAlbumList own, predefined;
        g_pDataManager->CollectAlbums(type, categoryName, own, FALSE);
        g_pDataManager->CollectAlbums(type, categoryName, predefined, TRUE);
        for (POSITION pos = own.GetHeadPosition(); pos;) {
            COVAlbum* a = own.GetNext(pos);
            appendRow(m_pSecondList, a->GetTitle(), a);
        }
        for (POSITION pos = predefined.GetHeadPosition(); pos;) {
            COVAlbum* a = predefined.GetNext(pos);
            // Each predefined album is put at the top, so they stand above the own ones in reverse
            // order. Own albums A and B with predefined P and Q give Q, P, A, B.
            const int at = m_pSecondList->InsertItem(0, a->GetTitle());
            m_pSecondList->SetItemData(at, DWORD_PTR(a));
        }
        const int n = m_pSecondList->GetItemCount();
        // The album remembered in the record is used only if the type still contains it. The
        // stored pointer is merely compared here, not followed.
        if (sel->m_pAlbum && type->ContainsAlbum(sel->m_pAlbum))
            for (int i = 0; i < n; ++i)
                if (reinterpret_cast<COVAlbum*>(m_pSecondList->GetItemData(i)) == sel->m_pAlbum) select = i;
        // Next choice is the first album that is not predefined, which is A in row 2 for the rows
        // Q, P, A, B.
        if (select < 0)
            for (int i = 0; i < n && select < 0; ++i)
                if (!type->IsBuiltInAlbum(reinterpret_cast<COVAlbum*>(m_pSecondList->GetItemData(i)))) select = i;
        // With predefined albums only, the last row is taken. An empty list gives -1, which
        // selectRow ignores.
        if (select < 0) select = n - 1;
    } else {
        return 0;
    }
    // The resulting notification makes OnSecondListItemChanged show the chosen album.
    selectRow(m_pSecondList, select);
    if (select >= 0) m_pSecondList->EnsureVisible(select, FALSE);
    m_pSecondList->UpdateScrollBar();
    return 0;
}

void CCategWnd::fillWizardAlbums(CObject* pData)
{
    // Cleared before the checks, so a row without usable data leaves an empty list and not the
    // albums of the previous row.
    clearList(m_pSecondList);
    if (!m_pSecondList || !g_pDataManager || !pData) return;
    CResType* type = dynamic_cast<CResType*>(pData);
    // A row of the project list holds either a type or a drawing object. For an object the
    // matching type follows from its class, with user data and text leading to the fonts; other
    // classes list nothing.
    if (!type) {
        ResTypeId id = ResTypeId::None;
        if (pData->IsKindOf(RUNTIME_CLASS(CDrawPicture)))
            id = ResTypeId::Photo;
        else if (pData->IsKindOf(RUNTIME_CLASS(CDrawClipart)))
            id = ResTypeId::Clipart;
        else if (pData->IsKindOf(RUNTIME_CLASS(CDrawUserData)) || pData->IsKindOf(RUNTIME_CLASS(CDrawText)))
            id = ResTypeId::Font;
        type = id == ResTypeId::None ? nullptr : g_pDataManager->FindResType(id);
    }
    if (!type) return;
    COVAlbumList* albums = g_pDataManager->GetAlbumList(type, type->GetTypeId() == ResTypeId::Font);
    if (!albums) return;
    for (POSITION pos = albums->GetHeadPosition(); pos;) {
        COVAlbum* a = albums->GetNext(pos);
        appendRow(m_pSecondList, a->GetTitle(), a);
    }
    selectRow(m_pSecondList, 0);
}

void CCategWnd::showEditAlbum(COVAlbum* pAlbum)
{
    m_pChosenAlbum = pAlbum;
    CMainWnd* main = mainWnd();
    CEditTplProjGroupWnd* group = main ? main->GetEditTplProjGroup() : nullptr;
    showAlbumWithProgress(frameOfGroup(group), progressOfGroup(group), pAlbum);
    // The record of the selected type keeps the album, so coming back to that type finds it again.
    const int row = selectedRow(m_pFirstList);
    if (row >= 0)
        if (auto* sel = dynamic_cast<CResTypeSel*>(reinterpret_cast<CObject*>(m_pFirstList->GetItemData(row))))
            sel->m_pAlbum = pAlbum;
    // A picture source ("von Festplatte", the scanner, the cameras) starts its import.
    if (main) {
        // The main window must know the album before ApplyCategorySelection runs.
        main->SetCurrentAlbum(pAlbum);
        if (pAlbum && CMainWnd::IsSourceAlbumTitle(pAlbum->GetTitle())) main->ApplyCategorySelection();
    }
}

void CCategWnd::OnSecondListItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (nm->uNewState != (LVIS_SELECTED | LVIS_FOCUSED)) return;
    const int row = selectedRow(m_pSecondList);
    if (row < 0) return;
    // The data is cast by mode alone, without a run-time check. This holds only while the rows
    // were filled in the mode that is still current.
    const DWORD_PTR data = m_pSecondList->GetItemData(row);
    CMainWnd* main = mainWnd();
    switch (uiMode()) {
    case 2: {
        auto* album = reinterpret_cast<CTplAlbum*>(data);
        if (main) main->SetSelectedTplAlbum(album);
        if (CSelTplGroupWnd* group = tplGroup()) group->ShowAlbum(album, main && main->IsVersoSide());
        break;
    }
    case 4: {
        auto* album = reinterpret_cast<COVAlbum*>(data);
        const bool hadFocus = ::GetFocus() == m_pSecondList->GetSafeHwnd();
        CSelWizardGroupWnd* wizard = wizardGroup();
        // Background albums of this class only have their data and thumbnails loaded; any other
        // album is shown in the wizard's frame with the wizard's own progress control.
        if (album && album->IsKindOf(RUNTIME_CLASS(CDPBackgroundAlbum))) {
            if (!album->IsLoaded() && g_pDataManager) g_pDataManager->LoadAlbum(album, nullptr, 0);
            album->LoadThumbnails(nullptr, 0);
        } else if (wizard) {
            showAlbumWithProgress(frameOfGroup(wizard), wizard->GetProgressCtrl(), album);
        }
        if (hadFocus) m_pSecondList->SetFocus();
        break;
    }
    case 5: showEditAlbum(reinterpret_cast<COVAlbum*>(data)); break;
    default: break;
    }
}

void CCategWnd::OnFrontSide()
{
    // Goes to the main window as an ordinary command, so its own handling of the side change runs.
    if (CWnd* main = mainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(3009, 0), 0);
}

void CCategWnd::OnBackSide()
{
    if (CWnd* main = mainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(3010, 0), 0);
}

void CCategWnd::OnBlankPaperFirst()
{
    if (CMainWnd* main = mainWnd()) main->SetBlankPaperFirst(true);
}

void CCategWnd::OnDesignPaperFirst()
{
    if (CMainWnd* main = mainWnd()) main->SetBlankPaperFirst(false);
}

void CCategWnd::OnCommitEffect()
{
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup()) group->CommitEffect();
}

void CCategWnd::OnBackToProject()
{
    CMainWnd* main = mainWnd();
    // Imitates a click on the main window's button. The messages are posted in the order down, up,
    // so this handler returns before the button reacts.
    if (CWnd* button = main ? main->GetDlgItem(1012) : nullptr) {
        button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        button->PostMessage(WM_LBUTTONUP, 0, 0);
    }
}

void CCategWnd::OnGenerate()
{
    if (CSelWizardGroupWnd* wizard = wizardGroup()) wizard->GenerateFromResources();
}

void CCategWnd::OnScan()
{
    CMainWnd* main = mainWnd();
    if (CEditTplProjGroupWnd* group = main ? main->GetEditTplProjGroup() : nullptr) group->ScanBackground();
}
