// The main window's layout: its skin children, groups and the views in them.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

namespace {

CString strAttr(IXMLElement* e, const char* name)
{
    CString v;
    XmlGetStringAttribute(e, name, v);
    return v;
}

// The children the main window makes for a "window" element with a type, by its "class". The
// windows of the later parts of the program (selection views, category window, album-object and
// effect lists) come with their classes; until then the category and list windows are plain
// skinned windows showing their skin, and the selection views are left out.
enum class ChildStyle { Frame, View };

struct ChildClass
{
    const char* name;
    ChildStyle style;
    CWnd* (*make)();
};

CWnd* makeToolbar() { return new CXMLToolbar; }

CWnd* makeFrame() { return new CXMLScrollViewFrame; }

CWnd* makeTemplatesView() { return new CTemplatesView; }

CWnd* makeCategWnd() { return new CCategWnd; }

CWnd* makeObjFrameWnd() { return new COVObjFrameWnd; }

CWnd* makeEffFrameWnd() { return new CPictureEffFrameWnd; }

const ChildClass kChildClasses[] = {
    {"toolbar", ChildStyle::Frame, makeToolbar},
    {"scrollviewframe", ChildStyle::Frame, makeFrame},
    {"selecttpl", ChildStyle::View, nullptr},
    {"selectfamily", ChildStyle::View, nullptr},
    {"selectwizard", ChildStyle::View, nullptr},
    {"templatesview", ChildStyle::View, makeTemplatesView},
    {"categwnd", ChildStyle::View, makeCategWnd},
    {"objListWnd", ChildStyle::View, makeObjFrameWnd},
    {"pictureefflistwnd", ChildStyle::View, makeEffFrameWnd},
};

} // namespace

void CMainWnd::SetToolText(int nId, const CString& strText)
{
    CWnd* child = GetDlgItem(nId);
    if (!child) return;
    for (Tool& t : m_tools)
        if (t.hwnd == child->m_hWnd) {
            t.text = strText;
            if (GetToolTip().GetSafeHwnd()) GetToolTip().UpdateTipText(strText, child);
            return;
        }
    AddTool(child, strText);
}

// ---- children and groups -----------------------------------------------------------------

CWnd* CMainWnd::CreateCustomChild(IXMLElement* pElement)
{
    if (!pElement || XmlGetTagName(pElement).CompareNoCase("window") != 0) return nullptr;
    int id = XmlIntAttribute(pElement, "id"), left = XmlIntAttribute(pElement, "left"),
        top = XmlIntAttribute(pElement, "top");
    int width = XmlIntAttribute(pElement, "width"), height = XmlIntAttribute(pElement, "height");
    CString title = strAttr(pElement, "title"), cls = strAttr(pElement, "class");
    const ChildClass* kind = nullptr;
    for (const ChildClass& c : kChildClasses)
        if (cls.CompareNoCase(c.name) == 0) kind = &c;
    if (!kind || !kind->make) return nullptr;
    CWnd* wnd = kind->make();
    if (auto* zones = dynamic_cast<CXMLZoneSet*>(wnd)) {
        pElement->AddRef();
        zones->SetXMLNode(pElement);
        zones->SetDesignSize({width, height});
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    if (kind->style == ChildStyle::View) style |= WS_CLIPSIBLINGS;
    RECT rc{left, top, left + width, top + height};
    auto* skinned = dynamic_cast<CXMLDibWnd*>(wnd);
    if (!wnd->Create(nullptr, title, style, rc, this, UINT(id))) {
        // Skinned windows and views delete themselves with their window; a skinned window whose
        // window never came to be is deleted here.
        if (skinned && CXMLDibWnd::IsAlive(skinned) && !skinned->GetSafeHwnd()) delete skinned;
        return nullptr;
    }
    if (id == kMainToolbar)
        if (auto* toolbar = dynamic_cast<CXMLToolbar*>(wnd)) AddNewButton(toolbar);
    return wnd;
}

// The main toolbar's round "Neu" button in the slot the skin leaves free at its start: a click
// makes a new document, a right click offers the steps of the start wizard.
void CMainWnd::AddNewButton(CXMLToolbar* pToolbar)
{
    auto* button = new CShapedMenuButton;
    const RECT rc{8, 4, 8 + kNewButtonSize, 4 + kNewButtonSize};
    if (!button->Create(WC_BUTTON, "New", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_CLIPSIBLINGS, rc, pToolbar,
                        CShapedMenuButton::kNewButtonId)) {
        delete button;
        return;
    }
    delete m_pNewButton;
    m_pNewButton = button;
    HRGN shape = CreateEllipticRgn(0, 0, kNewButtonSize + 1, kNewButtonSize + 1);
    HRGN hit = CreateEllipticRgn(1, 1, kNewButtonSize, kNewButtonSize);
    button->SetShape(shape, hit, TRUE);
    DeleteObject(shape);
    DeleteObject(hit);
    button->LoadBitmaps("BTN_NEW_U", "BTN_NEW_D", "BTN_NEW_F", "BTN_NEW_X");
}

void CMainWnd::CreateGroup(IXMLElement* pElement)
{
    int id = XmlIntAttribute(pElement, "id");
    if (id < 1 || id > 6) return;
    CXMLGroupWnd* group = nullptr;
    switch (id) {
    case 1: group = new CSelTypeGroupWnd; break;
    case 2: group = new CSelTplGroupWnd; break;
    case 3: group = new CSelFamilyGroupWnd; break;
    case 4: group = new CSelWizardGroupWnd; break;
    case 5: group = new CEditTplProjGroupWnd; break;
    default: group = new CEditPictureGroupWnd; break;
    }
    pElement->AddRef();
    group->SetElement(pElement);
    group->SetOwner(this);
    delete m_groups[id - 1];
    m_groups[id - 1] = group;
}

CXMLGroupWnd* CMainWnd::GetGroup(int nMode) const { return nMode >= 1 && nMode <= 6 ? m_groups[nMode - 1] : nullptr; }

void CMainWnd::SetBlankPaperFirst(bool bFirst)
{
    if (bFirst == m_bBlankPaperFirst) return;
    m_bBlankPaperFirst = bFirst;
    if (auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) group->RefreshView();
}

CEditTplProjGroupWnd* CMainWnd::GetEditTplProjGroup() const { return dynamic_cast<CEditTplProjGroupWnd*>(GetGroup(5)); }

CXMLGroupWnd* CMainWnd::GetIdleGroup(int nMode) const
{
    return nMode == 2 || nMode == 3 || nMode == 5 || nMode == 6 ? GetGroup(nMode) : nullptr;
}

// ---- mode buttons --------------------------------------------------------------------------

CSelectTypeView* CMainWnd::typeView() const
{
    auto* g = dynamic_cast<CSelTypeGroupWnd*>(GetGroup(1));
    return g ? g->GetTypeView() : nullptr;
}

CSelectTplView* CMainWnd::tplView() const
{
    auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
    return g ? g->GetTplView() : nullptr;
}

CSelectFamilyView* CMainWnd::familyView() const
{
    auto* g = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3));
    return g ? g->GetFamilyView() : nullptr;
}

CSelWizardGroupWnd* CMainWnd::wizardGroup() const { return dynamic_cast<CSelWizardGroupWnd*>(GetGroup(4)); }

CPictureView* CMainWnd::pictureView() const
{
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    return group ? dynamic_cast<CPictureView*>(group->GetPictureView()) : nullptr;
}

CTemplatesView* CMainWnd::EditingView() const
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    return group && group->IsBuilt() ? group->GetTemplatesView() : nullptr;
}

int CMainWnd::GetEditZoom() const
{
    CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr;
    return view ? view->GetZoom() : 100;
}
