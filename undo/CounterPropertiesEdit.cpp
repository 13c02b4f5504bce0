/*
 * Runs the counter dialog on the live object and turns its outcome into undo commands.
 * EditCounterProperties keeps a clone from before the dialog; on OK it clones the edited state
 * too, puts the object back and hands both to RecordCounterPropertyChanges. That compares them
 * attribute by attribute and leaves the counter item to RecordItemChanges. The commands point at
 * the live object or its item, while the edited clone only supplies new values.
 */
#include "undo/CounterPropertiesEdit.h"

#include "core/FontUtils.h"
#include "undo/CounterInfoDlg.h"
#include "editor/TemplatesView.h"
#include "specials/CharCounter.h"
#include "specials/DateCounter.h"
#include "specials/DoubleCounter.h"
#include "specials/DrawCounter.h"
#include "specials/IntCounter.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/UndoManager.h"

#include <memory>

namespace {

// Without a view, or with one that has no window, nothing is redrawn, but the recording goes on.
void Invalidate(CTemplatesView* pView, CDrawObj* pObj)
{
    if (pView && pView->GetSafeHwnd()) pView->InvalidateObject(pObj);
}

// Both pointers are set even when the result is false, and either may then be null, so use them
// only behind a true result.
template <class T> bool Both(CCounterItem* a, CCounterItem* b, T*& ta, T*& tb)
{
    ta = dynamic_cast<T*>(a);
    tb = dynamic_cast<T*>(b);
    return ta && tb;
}

// The commands go into the open group; the number added.
int RecordItemChanges(CUndoManager& undo, CCounterItem* now, CCounterItem* edited)
{
    if (!now || !edited) return 0;
    int added = 0;
    auto add = [&](CCommand* c) {
        undo.AddCommand(c);
        ++added;
    };
    CDateCounter *dn, *de;
    CIntCounter *in, *ie;
    CCharCounter *cn, *ce;
    CDoubleCounter *fn, *fe;
    const bool date = Both(now, edited, dn, de), integer = Both(now, edited, in, ie);
    const bool letter = Both(now, edited, cn, ce), decimal = Both(now, edited, fn, fe);
    // The edited current date serves as the new start date, because the command sets both dates to
    // it. A difference in the start date alone adds nothing.
    if (date && de->GetCurrentDate() != dn->GetCurrentDate())
        add(new CDateCounterStartValueCommand(now, de->GetCurrentDate()));
    if (integer && ie->GetStartValue() != in->GetStartValue())
        add(new CCounterStartValueCommand(now, ie->GetStartValue()));
    if (letter && ce->GetStartValue() != cn->GetStartValue())
        add(new CCounterStartValueCommand(now, ce->GetStartValue()));
    if (decimal && fe->GetStartValue() != fn->GetStartValue())
        add(new CCounterStartValueCommand(now, fe->GetStartValue()));
    // A decimal step needs its own command, since CCounterStepCommand stores an int and 0.5 would
    // become 0.
    if (decimal && fe->GetStep() != fn->GetStep()) add(new CDoubleCounterStepCommand(now, fe->GetStep()));
    if (date && de->GetStep() != dn->GetStep()) add(new CCounterStepCommand(now, de->GetStep()));
    if (integer && ie->GetStep() != in->GetStep()) add(new CCounterStepCommand(now, ie->GetStep()));
    if (letter && ce->GetStep() != cn->GetStep()) add(new CCounterStepCommand(now, ce->GetStep()));
    if (edited->GetFormatType() != now->GetFormatType())
        add(new CCounterFormatCommand(now, edited->GetFormatType()));
    return added;
}

} // namespace

int RecordCounterPropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawCounter* pObject,
                                 CDrawCounter* pEdited)
{
    if (!pObject || !pEdited) return 0;
    // False when a group was already open; closing it is then left to whoever opened it, hence the
    // test before EndGroup.
    const bool opened = undo.BeginGroup();
    int added = 0;
    auto add = [&](CCommand* c) {
        undo.AddCommand(c);
        ++added;
    };
    // A moved marker with the same fixed text is a change too.
    if (pEdited->GetText().str() != pObject->GetText().str() || pEdited->GetCounterPos() != pObject->GetCounterPos())
        add(new CCounterTextCommand(pObject, pEdited->GetText(), pEdited->GetCounterPos()));
    if (pEdited->GetFillColor() != pObject->GetFillColor())
        add(new CFillColorCommand(pObject, pEdited->GetFillColor()));
    if (pEdited->GetTextEffect() != pObject->GetTextEffect())
        add(new CFontEffectsCommand(pObject, pEdited->GetTextEffect()));
    // The last argument tells the axis: 0 for horizontal, 1 for vertical.
    if (pEdited->GetHAlign() != pObject->GetHAlign())
        add(new CChangeAlignmentCommand(pObject, pEdited->GetHAlign(), 0));
    if (pEdited->GetVAlign() != pObject->GetVAlign())
        add(new CChangeAlignmentCommand(pObject, pEdited->GetVAlign(), 1));
    if (!LogFontEquals(pEdited->GetLogFont(), pObject->GetLogFont()))
        add(new CChangeFontCommand(pObject, pEdited->GetLogFont()));
    if (pEdited->GetAngle() != pObject->GetAngle())
        add(new CChangeRotationCommand(pObject, pEdited->GetAngle()));
    if (pEdited->IsJustified() != pObject->IsJustified())
        add(new CChangeJustifyCommand(pObject, pEdited->IsJustified()));
    added += RecordItemChanges(undo, pObject->GetCounterItem(), pEdited->GetCounterItem());
    // Marks the area the object covers before EndGroup runs the commands; the second call marks
    // the area it covers afterwards, which a new font or angle can change.
    Invalidate(pView, pObject);
    if (opened) undo.EndGroup();
    Invalidate(pView, pObject);
    return added;
}

bool EditCounterProperties(CTemplatesView* pView, CDrawCounter* pObject, CUndoManager& undo)
{
    if (!pObject) return false;
    // The dialog writes straight into the object, so the state to return to must be cloned before
    // it opens.
    std::unique_ptr<CDrawObj> backup(pObject->Clone());
    auto* before = static_cast<CDrawCounter*>(backup.get());
    CCounterInfoDlg dlg(pObject, pView);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        // The edited state must be cloned before CopyFrom overwrites it, and the object must be
        // back in its old state before the comparison, or no difference would be found. With an
        // integer step changed from 1 to 5, the clone holds 5 and the object 1 again, so the
        // command gets 5 as new step and reads 1 as the old one when it executes.
        std::unique_ptr<CDrawObj> edited(pObject->Clone());
        pObject->CopyFrom(before);
        RecordCounterPropertyChanges(undo, pView, pObject, static_cast<CDrawCounter*>(edited.get()));
    } else {
        Invalidate(pView, pObject);
        pObject->CopyFrom(before);
        Invalidate(pView, pObject);
    }
    return ok;
}
