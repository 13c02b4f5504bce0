#include "ui/XMLMultiListCtrl.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/Gdi.h"
#include "ui/XMLDibWnd.h"

IMPLEMENT_DYNAMIC(CXMLMultiListCtrl, CXMLListCtrl)

BEGIN_MESSAGE_MAP(CXMLMultiListCtrl, CXMLListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXMLMultiListCtrl::~CXMLMultiListCtrl() = default;

CXMLMultiListCtrl* CXMLMultiListCtrl::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto* list = new CXMLMultiListCtrl;
    return CreateList(list, pParent, pElement) ? list : nullptr;
}

int CXMLMultiListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pElement) {
        XmlForEachChild(XmlFindChild(m_pElement, "states"), [this](IXMLElement* e) { AddState(e); });
        ReadColors();
    }
    return 0;
}

void CXMLMultiListCtrl::AddState(IXMLElement* pState)
{
    auto s = std::make_unique<State>();
    int c = 0;
    if (XmlGetIntAttribute(pState, "clrtextnormal", c)) s->crText = COLORREF(c);
    if (XmlGetIntAttribute(pState, "clrtexthighlight", c)) s->crTextHighlight = COLORREF(c);
    if (XmlGetIntAttribute(pState, "clrbkhighlight", c)) s->crBkHighlight = COLORREF(c);
    XmlGetBoolAttribute(pState, "italic", s->bItalic);
    m_states.push_back(std::move(s));
}

CXMLMultiListCtrl::ItemRecord* CXMLMultiListCtrl::recordOf(int nItem) const
{
    return reinterpret_cast<ItemRecord*>(GetItemData(nItem));
}

void CXMLMultiListCtrl::SetItemRecord(int nItem, int nState, int nValue)
{
    if (nItem < 0 || nItem >= GetItemCount()) return;
    delete recordOf(nItem);
    SetItemData(nItem, DWORD_PTR(new ItemRecord{nState, nValue}));
}

int CXMLMultiListCtrl::GetItemValue(int nItem) const
{
    ItemRecord* r = recordOf(nItem);
    return r ? r->nValue : 0;
}

int CXMLMultiListCtrl::GetItemStateIndex(int nItem) const
{
    ItemRecord* r = recordOf(nItem);
    return r ? r->nState : -1;
}

void CXMLMultiListCtrl::freeRecords()
{
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
        delete recordOf(i);
        SetItemData(i, 0);
    }
}

void CXMLMultiListCtrl::DeleteAllItemsAndRecords()
{
    freeRecords();
    DeleteAllItems();
}

void CXMLMultiListCtrl::OnDestroy()
{
    freeRecords();
    CXMLListCtrl::OnDestroy();
}

void CXMLMultiListCtrl::PostNcDestroy()
{
    m_states.clear();
    CXMLListCtrl::PostNcDestroy();
}

void CXMLMultiListCtrl::DrawItem(LPDRAWITEMSTRUCT d)
{
    if (!d || int(d->itemID) < 0) return;
    // An item without a record, or whose state lies outside the list, is drawn in the first state.
    int n = GetItemStateIndex(int(d->itemID));
    if (n < 0 || n >= GetStateCount()) n = 0;
    if (m_states.empty()) {
        DrawRow(d, m_crText, m_crTextHighlight, m_crBkHighlight, nullptr);
        return;
    }
    const State& s = *m_states[size_t(n)];
    HFONT hFont = nullptr;
    if (auto listFont = HFONT(SendMessage(WM_GETFONT))) {
        LOGFONT lf;
        if (GetObject(listFont, sizeof lf, &lf)) {
            lf.lfItalic = s.bItalic ? TRUE : FALSE;
            hFont = CreateFontIndirect(&lf);
        }
    }
    DrawRow(d, s.crText, s.crTextHighlight, s.crBkHighlight, hFont);
    if (hFont) DeleteObject(hFont);
}
