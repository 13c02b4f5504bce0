/*
 * Builds a dialog from a skin element and connects its buttons to functions registered by the
 * program. OnInitDialog enters the dialog in its parent's child list, applies caption and size,
 * then makes one control per child element it recognises. A button command in the range 1000 to
 * 8000 reaches OnButtonFunction, which looks up the button's library and function names in a
 * registry shared by the whole process. Child pointers are not owned, so a dialog takes itself off
 * its parent's list when its window goes.
 */
#include "ui/XMLDialog.h"

#include "platform/gdi/DC.h"
#include "core/Log.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"
#include "ui/SkinKeys.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLButton.h"
#include "ui/XMLEdit.h"
#include "ui/XMLListCtrl.h"
#include "ui/XMLSpinButton.h"
#include "ui/XMLUIManager.h"

#include <map>
#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CXMLDialog, CDialog)

BEGIN_MESSAGE_MAP(CXMLDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCDESTROY()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(1000, 8000, OnButtonFunction)
END_MESSAGE_MAP()

namespace {

// Normalises names for registration and lookup alike: "Tools.DLL" and "tools" both become "tools".
// A name that is just ".dll" keeps its four characters, and null becomes the empty string.
std::string key(LPCTSTR s)
{
    CString k(s ? s : "");
    k.MakeLower();
    if (k.GetLength() > 4 && k.Right(4) == ".dll") k = k.Left(k.GetLength() - 4);
    return k.GetString();
}

// The map is built on the first call, so functions can register during static initialisation
// whatever order the source files are initialised in.
std::map<std::string, std::map<std::string, SkinFunctionProc>>& functions()
{
    static std::map<std::string, std::map<std::string, SkinFunctionProc>> m;
    return m;
}

// False when the library is not one of the program's: the command's handling ends there.
bool callFunction(IXMLElement* e, CXMLDialog* dlg)
{
    CString lib = SkinStringKey(e, "dll"), fn = SkinStringKey(e, "function");
    auto it = functions().find(key(lib));
    if (it == functions().end()) {
        static std::set<std::string> logged;
        // The insert succeeds once per library name, so repeated clicks on the same button write
        // one log line.
        if (!lib.IsEmpty() && logged.insert(key(lib)).second)
            WriteLog("skin dialog library %s is not built in", lib.GetString());
        return false;
    }
    auto f = it->second.find(key(fn));
    // A known library without this function still counts as handled: nothing is called, true is
    // returned, and the caller goes on to further buttons with the same id.
    if (f != it->second.end() && f->second) f->second(AfxGetApp(), dlg);
    return true;
}

} // namespace

void RegisterSkinDialogFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction, SkinFunctionProc fn)
{
    functions()[key(lpszLibrary)][key(lpszFunction)] = fn;
}

CXMLDialog::CXMLDialog(CWnd* pParent) : CDialog(IDD_XMLDIALOG, pParent) {}

CXMLDialog::~CXMLDialog()
{
    ReleaseXMLNode();
    m_children.clear();
}

void CXMLDialog::PostNcDestroy()
{
    // A dialog that is not nested stays with whoever created it, for instance as a local variable,
    // so it must not be deleted here.
    if (m_bNested) delete this;
}

BOOL CXMLDialog::OnInitDialog()
{
    // Joins the parent's child list; OnNcDestroy undoes this. The parent may be a skinned window
    // or another skin dialog, and each keeps its own list.
    if (CWnd* parent = GetParent()) {
        if (auto* skinned = dynamic_cast<CXMLDibWnd*>(parent))
            skinned->AddChildWindow(this);
        else if (auto* dlg = dynamic_cast<CXMLDialog*>(parent))
            dlg->m_children.push_back(this);
    }
    // The tooltip window has to exist before the children are made, because CreateChild hands it a
    // tool as soon as a control is ready.
    if (m_toolTip.Create(this, WS_VISIBLE)) m_toolTip.Activate(TRUE);
    if (m_pElement) {
        ApplyLayout();
        CreateChildren();
    }
    CDialog::OnInitDialog();
    return TRUE;
}

void CXMLDialog::ApplyLayout()
{
    LoadZones();
    SetWindowText(SkinStringKey(m_pElement, "caption"));
    int w = XmlIntAttribute(m_pElement, "width"), h = XmlIntAttribute(m_pElement, "height");
    // SetWindowPos sends WM_SIZE at once and OnSize then calls Resize, so the zones and the design
    // size are in place first.
    SetDesignSize({w, h});
    SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Windows caches the frame of an existing window; SWP_FRAMECHANGED makes it work out the frame
    // again with the caption.
    if (SkinBoolKey(m_pElement, "title", false)) ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);
}

void CXMLDialog::CreateChildren()
{
    XmlForEachChild(m_pElement, [this](IXMLElement* e) { CreateChild(e); });
}

// Picks a factory by tag name, ignoring case. Unknown tags and failed creations return false and
// leave the child list as it was; a control that was made is listed and gets its tooltip at the
// end.
bool CXMLDialog::CreateChild(IXMLElement* pElement)
{
    if (!pElement) return false;
    CString tag = XmlGetTagName(pElement);
    CWnd* made = nullptr;
    if (tag.CompareNoCase("bmpbutton") == 0) {
        made = CXMLBitmapButton::CreateFromXML(this, pElement, true);
    } else if (tag.CompareNoCase("spinbutton") == 0) {
        made = CXMLSpinButton::CreateFromXML(pElement, this);
    } else if (tag.CompareNoCase("window") == 0) {
        CXMLUIManager* ui = CXMLUIManager::GetInstance();
        CXMLDibWnd* w = ui ? ui->CreateWindowFromNode(pElement) : nullptr;
        if (!w) return false;
        int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
        RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
        if (!w->Create(nullptr, SkinStringKey(pElement, "title"), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this,
                       UINT(XmlIntAttribute(pElement, "id")))) {
            // A failed Create may already have destroyed the window and, through PostNcDestroy,
            // deleted the object; IsAlive compares the address without touching the object.
            if (CXMLDibWnd::IsAlive(w)) delete w;
            return false;
        }
        made = w;
    } else if (tag.CompareNoCase("dialog") == 0) {
        auto* dlg = new CXMLDialog(nullptr);
        dlg->SetXMLNode(XmlElementRef::Share(pElement));
        if (!dlg->Create(IDD_XMLDIALOG, this)) {
            // m_bNested is still false at this point, so PostNcDestroy has not deleted the dialog
            // and the delete here is the first one.
            delete dlg;
            return false;
        }
        dlg->m_bNested = true; // from now on it goes with its window
        // The nested dialog put itself on the list while it was initialised.
        std::erase(m_children, dlg);
        made = dlg;
    } else if (tag.CompareNoCase("list") == 0) {
        made = CXMLListCtrl::CreateFromXML(this, pElement);
    } else if (tag.CompareNoCase("edit") == 0) {
        made = CXMLEdit::CreateFromXML(this, pElement);
    }
    if (!made) return false;
    // Children of all kinds are listed here, which is why a nested dialog's own entry is removed
    // above; otherwise it would appear twice.
    m_children.push_back(made);
    CString tip;
    if (XmlGetStringAttribute(pElement, "tooltip", tip)) {
        // The text is recorded even when the tooltip window could not be created.
        m_tools.push_back({made->GetSafeHwnd(), tip});
        if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(made, tip);
    }
    return true;
}

// Runs the function of each listed button that carries this id, in creation order. The first
// button whose library is not registered ends the loop, so later buttons with the same id are not
// tried.
void CXMLDialog::OnButtonFunction(UINT nId)
{
    std::vector<CWnd*> children = m_children; // a function may change the list
    for (CWnd* c : children) {
        if (auto* b = dynamic_cast<CXMLButton*>(c); b && UINT(b->GetDlgCtrlID()) == nId && b->GetElement())
            if (!callFunction(b->GetElement(), this)) return;
        if (auto* b = dynamic_cast<CXMLBitmapButton*>(c); b && UINT(b->GetDlgCtrlID()) == nId && b->GetXMLNode())
            if (!callFunction(b->GetXMLNode(), this)) return;
    }
}

// Pairs existing controls with the elements of m_pElement by id, so the new skin's element has to
// be attached before the call. Control 1005, for example, takes the child whose "id" is "1005"; a
// control without a match keeps its old element.
bool CXMLDialog::ReloadChildren()
{
    for (CWnd* c : m_children) {
        if (auto* nested = dynamic_cast<CXMLDialog*>(c)) {
            // Nested dialogs are not matched by id; they refresh through their own override, which
            // does nothing in this class.
            nested->ReapplyLayout();
            continue;
        }
        CString id;
        id.Format("%d", c->GetDlgCtrlID());
        XmlCollectionRef kids(XmlGetChildren(m_pElement));
        XmlElementRef e(XmlFindChildByAttribute(kids, "id", id));
        if (!e) continue;
        // release() gives the reference to the control. In the cases where no branch takes it, the
        // XmlElementRef drops it at the end of the pass.
        if (auto* w = dynamic_cast<CXMLDibWnd*>(c))
            w->SetElement(e.release());
        else if (auto* b = dynamic_cast<CXMLBitmapButton*>(c)) {
            b->SetElement(e.release());
            // CXMLDibWnd::SetElement reloads the zones itself; for a bitmap button the reload is
            // asked for here.
            b->LoadZones();
        }
    }
    return true;
}

CWnd* CXMLDialog::FindChild(int nId) const
{
    for (CWnd* c : m_children)
        if (c->GetDlgCtrlID() == nId) return c;
    return nullptr;
}

BOOL CXMLDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() && m_toolTip.GetToolCount() > 0) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Tells Windows the background is done. OnPaint draws over the client area, and erasing first
// would flicker.
BOOL CXMLDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    Draw(&dc, rc);
}

// Makes the whole surface act as a title bar, so the dialog can be dragged from wherever no child
// covers it. In return, mouse input there arrives as non-client messages.
LRESULT CXMLDialog::OnNcHitTest(CPoint) { return HTCAPTION; }

void CXMLDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Resize(cx, cy);
}

void CXMLDialog::OnNcDestroy()
{
    // Has to happen before the base call, which can end in PostNcDestroy deleting this object; the
    // parent would then keep a dangling pointer.
    if (CWnd* parent = GetParent()) {
        if (auto* skinned = dynamic_cast<CXMLDibWnd*>(parent))
            skinned->RemoveChildWindow(this);
        else if (auto* dlg = dynamic_cast<CXMLDialog*>(parent))
            dlg->RemoveChild(this);
    }
    CDialog::OnNcDestroy();
}
