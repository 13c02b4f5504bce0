/*
 * Fills the album with ready-made presets; a second call of AddPresets would append them again.
 */
#include "resources/CounterTypeAlbum.h"

#include "resources/CounterType.h"

IMPLEMENT_DYNCREATE(CCounterTypeAlbum, COVAlbum)

COVObj* CCounterTypeAlbum::NewObject() { return new CCounterType; }

void CCounterTypeAlbum::AddPresets()
{
    for (int kind = 0; kind < 4; ++kind) m_objects.AddTail(new CCounterType(kind, CString()));
}
