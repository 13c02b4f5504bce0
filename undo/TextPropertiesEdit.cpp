#include "undo/TextPropertiesEdit.h"

#include "core/FontUtils.h"
#include "drawing/DrawText.h"
#include "drawing/TextObject.h"
#include "editor/FontPropertiesDlg.h"
#include "editor/TemplatesView.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/UndoManager.h"

#include <memory>

namespace {

void Invalidate(CTemplatesView* pView, CDrawObj* pObj)
{
    if (pView && pView->GetSafeHwnd()) pView->InvalidateObject(pObj);
}

} // namespace

void RecordTextPropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawText* pObject, CDrawText* pEdited)
{
    CTextObject* now = pObject ? pObject->GetTextObject() : nullptr;
    CTextObject* edited = pEdited ? pEdited->GetTextObject() : nullptr;
    if (!now || !edited) return;
    undo.BeginGroup();
    if (edited->GetText().str() != now->GetText().str())
        undo.AddCommand(new CChangeTextCommand(pObject, edited->GetText()));
    if (edited->GetFillColor() != now->GetFillColor())
        undo.AddCommand(new CFillColorCommand(pObject, edited->GetFillColor()));
    if (edited->GetTextEffect() != now->GetTextEffect())
        undo.AddCommand(new CFontEffectsCommand(pObject, edited->GetTextEffect()));
    if (edited->GetHAlign() != now->GetHAlign())
        undo.AddCommand(new CChangeAlignmentCommand(pObject, edited->GetHAlign(), 0));
    if (edited->GetVAlign() != now->GetVAlign())
        undo.AddCommand(new CChangeAlignmentCommand(pObject, edited->GetVAlign(), 1));
    if (!LogFontEquals(*edited->GetLogFont(), *now->GetLogFont()))
        undo.AddCommand(new CChangeFontCommand(pObject, *edited->GetLogFont()));
    if (pEdited->GetAngle() != pObject->GetAngle())
        undo.AddCommand(new CChangeRotationCommand(pObject, pEdited->GetAngle()));
    if (pEdited->IsJustified() != pObject->IsJustified())
        undo.AddCommand(new CChangeJustifyCommand(pObject, pEdited->IsJustified()));
    Invalidate(pView, pObject);
    undo.EndGroup();
    Invalidate(pView, pObject);
}

bool EditTextProperties(CTemplatesView* pView, CDrawText* pObject, CUndoManager& undo)
{
    if (!pObject) return false;
    std::unique_ptr<CDrawObj> backup(pObject->Clone());
    auto* before = static_cast<CDrawText*>(backup.get());
    CFontPropertiesDlg dlg(pObject, pObject->GetTextObject(), pView);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        std::unique_ptr<CDrawObj> edited(pObject->Clone());
        pObject->CopyFrom(before);
        RecordTextPropertyChanges(undo, pView, pObject, static_cast<CDrawText*>(edited.get()));
    } else {
        Invalidate(pView, pObject);
        pObject->CopyFrom(before);
        Invalidate(pView, pObject);
    }
    return ok;
}
