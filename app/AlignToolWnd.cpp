#include "app/AlignToolWnd.h"

#include "drawing/DrawGroup.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"

BEGIN_MESSAGE_MAP(CAlignToolWnd, CToolbarBaseWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

CAlignToolWnd::EditGroupLookup g_editGroup = nullptr;

CEditTplProjGroupWnd* editGroup() { return g_editGroup ? g_editGroup() : nullptr; }

} // namespace

void CAlignToolWnd::SetEditGroupLookup(EditGroupLookup fn) { g_editGroup = fn; }

CAlignToolWnd::CAlignToolWnd() = default;

CAlignToolWnd::~CAlignToolWnd() = default;

int CAlignToolWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolbarBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    UpdateButtons();
    return 0;
}

void CAlignToolWnd::UpdateButtons()
{
    CEditTplProjGroupWnd* group = editGroup();
    CTemplatesView* view = group ? group->GetTemplatesView() : nullptr;
    if (!view) return;
    const int n = view->GetSelectedCount();
    const bool several = n >= 2, one = n == 1;
    const bool firstIsGroup = one && view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawGroup));
    const struct
    {
        int first, last;
        bool enable;
    } rows[] = {
        {3501, 3503, several},      // same height, width, size as the first selected object
        {3504, 3505, several},      // align left, right edges
        {3506, 3507, n >= 1},       // centre horizontally, vertically on the page
        {3508, 3509, several},      // align top, bottom edges
        {3510, 3513, one},          // to the back, one back, one forward, to the front
        {3514, 3514, several},      // group
        {3515, 3515, firstIsGroup}, // ungroup
    };
    for (const auto& r : rows)
        for (int id = r.first; id <= r.last; ++id)
            if (CWnd* button = GetDlgItem(id)) button->EnableWindow(r.enable);
}

void CAlignToolWnd::PostNcDestroy()
{
    if (CEditTplProjGroupWnd* group = editGroup(); group && group->GetAlignToolWnd() == this)
        group->SetAlignToolWnd(nullptr);
    CToolbarBaseWnd::PostNcDestroy();
}
