#include "undo/ObjectPropertiesEdit.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawRect.h"
#include "editor/ClipartInfoDlg.h"
#include "editor/ObjectPropertyPage.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/UndoManager.h"

namespace {

void Invalidate(CTemplatesView* pView, CDrawObj* pObj)
{
    if (pView && pView->GetSafeHwnd()) pView->InvalidateObject(pObj);
}

void MarkPageModified(CDrawObj* pObj)
{
    if (CXmlPage* page = pObj->GetPage()) page->SetModified(true);
}

} // namespace

void RecordShapePropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawObj* pObject,
                                const CObjectPropertyPage& page)
{
    if (!pObject) return;
    undo.BeginGroup();
    bool added = false;
    auto add = [&](CCommand* c) {
        undo.AddCommand(c);
        added = true;
    };
    if (dynamic_cast<CDrawRect*>(pObject) && pObject->GetAngle() != page.GetRotation())
        add(new CChangeRotationCommand(pObject, page.GetRotation()));
    if (pObject->IsFilled() != !page.IsNoFill()) add(new CSetFillCommand(pObject, !page.IsNoFill()));
    if (pObject->GetFillColor() != page.GetFillColor()) add(new CFillColorCommand(pObject, page.GetFillColor()));
    if (pObject->GetBorderWidth() != page.GetThickness())
        add(new CContourThicknessCommand(pObject, page.GetThickness()));
    if (pObject->GetLineColor() != page.GetLineColor()) add(new CLineColorCommand(pObject, page.GetLineColor()));
    const CFillEffectInfo effect(page.GetEffectType(), page.GetEffectColor1(), page.GetEffectColor2());
    if (pObject->GetFillEffect() != effect)
        add(new CFillEffectCommand(pObject->GetPage(), pObject, effect.m_nType, effect.m_crColor1, effect.m_crColor2));
    Invalidate(pView, pObject);
    undo.EndGroup();
    Invalidate(pView, pObject);
    if (added) MarkPageModified(pObject);
}

bool EditShapeProperties(CTemplatesView* pView, CDrawObj* pObject, CUndoManager& undo)
{
    if (!pObject) return false;
    CObjectPropertyPage page(pObject, pView);
    if (dynamic_cast<CDrawRect*>(pObject)) page.m_nRotation = pObject->GetAngle();
    if (page.DoModal() != IDOK) return false;
    RecordShapePropertyChanges(undo, pView, pObject, page);
    return true;
}

bool EditClipartProperties(CTemplatesView* pView, CDrawClipart* pObject, CUndoManager& undo)
{
    if (!pObject) return false;
    CClipartInfoDlg dlg(pObject->GetClipart(), pObject->GetAngle(), pObject->IsLocked(), pView);
    if (dlg.DoModal() != IDOK) return false;
    Invalidate(pView, pObject);
    if (dlg.GetAngle() != pObject->GetAngle()) undo.AddCommand(new CChangeRotationCommand(pObject, dlg.GetAngle()));
    MarkPageModified(pObject);
    Invalidate(pView, pObject);
    return true;
}
