// Opening the counter properties of a counter object and recording what the dialog changed as
// one undo step.
#pragma once

class CDrawCounter;
class CTemplatesView;
class CUndoManager;

// Runs the dialog on a backup of the object; on OK the object goes back to its state before and
// every attribute the dialog changed becomes a command of one step, on Cancel the object is only
// put back. True for OK.
bool EditCounterProperties(CTemplatesView* pView, CDrawCounter* pObject, CUndoManager& undo);
// Adds a command for each attribute in which the edited copy differs from the object, in the
// order fixed text and position, fill colour, effects, horizontal and vertical alignment, font,
// angle, justified flag, start value, step, format, as one group that the manager then executes
// and records (inside a group already open, they join it). The number of commands added.
int RecordCounterPropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawCounter* pObject,
                                 CDrawCounter* pEdited);
