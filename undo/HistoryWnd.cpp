#include "undo/HistoryWnd.h"

void CHistoryWnd::Update(int, CCommand*) {}
