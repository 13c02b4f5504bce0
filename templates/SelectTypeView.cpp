/*
 * Shows the project types of the data manager, drawn directly in LoadTypes without load steps,
 * cache or workers. The thumbnails are arranged once the last one is made, and again by the base
 * class when the window is resized.
 */
#include "templates/SelectTypeView.h"

#include "project/PrjType.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/PreviewTpl.h"
#include "ui/XMLUIManager.h"

IMPLEMENT_DYNCREATE(CSelectTypeView, CSelectViewBase)

CSelectViewBase::LoadState& CSelectTypeView::state()
{
    static LoadState s;
    return s;
}

void CSelectTypeView::LoadTypes()
{
    ClearPreviews();
    // Without a data manager the view stays empty, since the old thumbnails are gone by now.
    if (!g_pDataManager) return;
    int id = 1;
    CPrjTypeList& types = g_pDataManager->GetPrjTypeList();
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        CPrjType* type = types.GetNext(pos);
        auto* preview = new CPreviewTpl(type, id++);
        AddPreview(preview);
        preview->Render(RGB(0, 0, 0), false, nullptr);
        // ArrangePreviews needs the cell size. One size serves the whole grid, and the last
        // thumbnail sets it.
        m_cell = preview->GetSize();
    }
    // Does nothing while the canvas is too narrow for a column; the next resize then places the
    // thumbnails.
    ArrangePreviews();
    SetScrollArea(m_nCanvasWidth, m_nCanvasHeight);
}

CPrjType* CSelectTypeView::GetSelectedType() const
{
    CPreviewTpl* p = GetSelectedPreview();
    return p ? dynamic_cast<CPrjType*>(p->GetObject()) : nullptr;
}

CString CSelectTypeView::TipTextFor(CPreviewTpl* pPreview)
{
    auto* type = dynamic_cast<CPrjType*>(pPreview->GetObject());
    CString format, text;
    if (!type || !format.LoadString(IDS_TIP_PRJTYPE)) return text;
    // The counts are cast to int because Format is variadic and can't convert them to what its
    // placeholders expect.
    text.Format(format, type->GetDataPath().GetString(), type->GetTplExt().GetString(), type->GetPrjExt().GetString(),
                type->GetTplFamilyExt().GetString(), int(type->GetBlankoCategories().GetCount()),
                int(type->GetDpCategories().GetCount()));
    return text;
}

namespace {
// The UI manager makes the view by the skin's class name.
struct RegisterSelectTypeView
{
    RegisterSelectTypeView()
    {
        CXMLUIManager::RegisterView("selecttype", []() -> CWnd* { return new CSelectTypeView; });
    }
} g_registerSelectTypeView;
} // namespace
