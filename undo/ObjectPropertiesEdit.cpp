/*
 * Turns the answers of a property dialog into undo commands. For shapes, the page's answers are
 * copied into a ShapeProperties value, compared with the object one by one, and each difference is
 * added inside a command group. Cliparts take a shorter path with rotation only. Cancel returns
 * before anything is recorded.
 */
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
    // A view without a window is skipped, so recording also works with no view at all.
    if (pView && pView->GetSafeHwnd()) pView->InvalidateObject(pObj);
}

void MarkPageModified(CDrawObj* pObj)
{
    // The object may be on no page, but pObj itself must not be null.
    if (CXmlPage* page = pObj->GetPage()) page->SetModified(true);
}

} // namespace

void RecordShapeChanges(CUndoManager& undo, CTemplatesView* pView, CDrawObj* pObject,
                        const CTemplatesView::ShapeProperties& props)
{
    if (!pObject) return;
    // The result tells whether this call opened the group; only then may it close it below.
    const bool opened = undo.BeginGroup();
    bool added = false;
    auto add = [&](CCommand* c) {
        undo.AddCommand(c);
        added = true;
    };
    // A polygon's dialog offers no rotation.
    if (dynamic_cast<CDrawRect*>(pObject) && pObject->GetAngle() != props.nRotation)
        add(new CChangeRotationCommand(pObject, props.nRotation));
    // The two flags have opposite senses, so equal values mean a change: filled (true) with
    // bNoFill true adds a command that sets filled to false.
    if (pObject->IsFilled() == props.bNoFill) add(new CSetFillCommand(pObject, !props.bNoFill));
    if (pObject->GetFillColor() != props.fillColor) add(new CFillColorCommand(pObject, props.fillColor));
    if (pObject->GetBorderWidth() != props.nBorderWidth) add(new CContourThicknessCommand(pObject, props.nBorderWidth));
    if (pObject->GetLineColor() != props.lineColor) add(new CLineColorCommand(pObject, props.lineColor));
    // The comparison and the command both use this object's fields, so they agree on the effect's
    // values.
    const CFillEffectInfo effect(props.nEffectType, props.effectColor1, props.effectColor2);
    if (pObject->GetFillEffect() != effect)
        add(new CFillEffectCommand(pObject->GetPage(), pObject, effect.m_nType, effect.m_crColor1, effect.m_crColor2));
    Invalidate(pView, pObject);
    if (opened) undo.EndGroup();
    Invalidate(pView, pObject);
    if (added) MarkPageModified(pObject);
}

void RecordShapePropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawObj* pObject,
                                const CObjectPropertyPage& page)
{
    CTemplatesView::ShapeProperties props;
    props.nRotation = page.GetRotation();
    props.bNoFill = page.IsNoFill();
    props.fillColor = page.GetFillColor();
    props.nBorderWidth = page.GetThickness();
    props.lineColor = page.GetLineColor();
    props.nEffectType = page.GetEffectType();
    props.effectColor1 = page.GetEffectColor1();
    props.effectColor2 = page.GetEffectColor2();
    RecordShapeChanges(undo, pView, pObject, props);
}

bool EditShapeProperties(CTemplatesView* pView, CDrawObj* pObject, CUndoManager& undo)
{
    if (!pObject) return false;
    CObjectPropertyPage page(pObject, pView);
    // Seeds the page with the current angle, so that an untouched rotation compares equal later
    // and adds no command.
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
    // With a single possible command no group is needed.
    if (dlg.GetAngle() != pObject->GetAngle()) undo.AddCommand(new CChangeRotationCommand(pObject, dlg.GetAngle()));
    MarkPageModified(pObject);
    Invalidate(pView, pObject);
    return true;
}
