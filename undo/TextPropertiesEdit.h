// Opening the font properties of a text object and recording what the dialog changed as one
// undo step.
#pragma once

class CDrawText;
class CTemplatesView;
class CUndoManager;

// Runs the dialog on a backup of the object; on OK the object goes back to its state before
// and every attribute the dialog changed becomes a command of one step, on Cancel the object
// is only put back. True for OK.
bool EditTextProperties(CTemplatesView* pView, CDrawText* pObject, CUndoManager& undo);
// Adds a command for each attribute in which the edited copy differs from the object, in the
// order text, fill colour, effects, horizontal and vertical alignment, font, angle, justified
// flag, as one group that the manager then executes and records.
void RecordTextPropertyChanges(CUndoManager& undo, CTemplatesView* pView, CDrawText* pObject, CDrawText* pEdited);
