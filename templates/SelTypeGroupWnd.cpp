/*
 * Finds the project-type view in the group's frame, or returns null.
 */
#include "templates/SelTypeGroupWnd.h"

#include "templates/SelectTypeView.h"

IMPLEMENT_DYNAMIC(CSelTypeGroupWnd, CSelGroupBase)

CSelectTypeView* CSelTypeGroupWnd::GetTypeView() const { return dynamic_cast<CSelectTypeView*>(GetSelectionView()); }
