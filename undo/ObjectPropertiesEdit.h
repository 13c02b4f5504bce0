// Opening the properties of a simple shape or of a clipart and recording what the dialog changed
// as one undo step.
#pragma once

#include "editor/TemplatesView.h"

class CDrawClipart;
class CDrawObj;
class CObjectPropertyPage;
class CTemplatesView;
class CUndoManager;

// Shows the shape's "Eigenschaften" page on its own; on OK every difference between the answers
// and the object becomes a command of one step. True for OK.
bool EditShapeProperties(CTemplatesView* pView, CDrawObj* pObject, CUndoManager& undo);
// The commands for the answers of a page that ended with OK, in the order rotation (rectangles
// only), fill flag, fill colour, thickness, outline colour, fill effect; the object's page is
// marked modified when any was recorded.
void RecordShapePropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawObj* pObject,
                                const CObjectPropertyPage& page);
// The same for answers given as values.
void RecordShapeChanges(CUndoManager& undo, CTemplatesView* pView, CDrawObj* pObject,
                        const CTemplatesView::ShapeProperties& props);
// "Clipart Info" for a clipart object; a changed angle becomes one rotation step. The page is
// marked modified after OK in any case. True for OK.
bool EditClipartProperties(CTemplatesView* pView, CDrawClipart* pObject, CUndoManager& undo);
