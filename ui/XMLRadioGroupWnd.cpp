#include "ui/XMLRadioGroupWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CXMLRadioGroupWnd, CXMLGroupWnd)

namespace {
std::vector<CXMLRadioGroupWnd::MemberKind> g_kinds;

const CXMLRadioGroupWnd::MemberKind* kindOf(CObject* p)
{
    for (const auto& k : g_kinds)
        if (p && p->IsKindOf(k.pClass)) return &k;
    return nullptr;
}
} // namespace

void CXMLRadioGroupWnd::AddMemberKind(const MemberKind& kind) { g_kinds.push_back(kind); }

void CXMLRadioGroupWnd::TellMemberItsGroup(CWnd* pMember, CXMLRadioGroupWnd* pGroup)
{
    if (const MemberKind* k = kindOf(pMember); k && k->setGroup) k->setGroup(pMember, pGroup);
}

void CXMLRadioGroupWnd::Select(CObject* pMember)
{
    if (!pMember) return;
    for (CObject* m : m_members) {
        if (m == pMember) continue;
        const MemberKind* k = kindOf(m);
        if (!k) continue;
        auto* w = static_cast<CWnd*>(m);
        if (k->bAlwaysUncheck || k->getCheck(w)) {
            k->setCheck(w, FALSE);
            w->Invalidate();
        }
    }
    if (const MemberKind* k = kindOf(pMember)) {
        auto* w = static_cast<CWnd*>(pMember);
        k->setCheck(w, TRUE);
        w->Invalidate();
    }
}
