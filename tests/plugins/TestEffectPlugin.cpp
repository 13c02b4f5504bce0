// Small effect plug-ins for the host's tests, built in several forms:
// MARK (the red value of the 1 x 1 picture ApplyEffect returns), EFFECTS (the names offered, as a
// comma-separated list of strings), WITH_VERSION, NO_APPLY, NO_LIST, REFUSE.
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PluginExports.h"

#include <cstring>

namespace {

class Table
{
public:
    Table()
    {
        for (const char* name : {EFFECTS}) {
            CEffect* e = new CEffect(name);
            e->AddParam(1, 5, 0, "0", 10, "10");
            m_effects.AddTail(e);
        }
    }
    ~Table()
    {
        while (!m_effects.IsEmpty()) delete m_effects.RemoveHead();
    }
    CTypedPtrList<CObList, CEffect*> m_effects;
};

Table g_table;

} // namespace

bool LoadLibraries()
{
#ifdef REFUSE
    return false;
#else
    return true;
#endif
}

#ifndef NO_LIST
void GetEffectsAvailable(CTypedPtrList<CObList, CEffect*>& effects) { effects.AddTail(&g_table.m_effects); }
#endif

#ifndef NO_APPLY
// 1 x 1, 24 bits: red MARK, green the first parameter's value.
CPictureInfo* ApplyEffect(const CPictureInfo* picture, const CEffect& effect)
{
    if (!picture) return nullptr;
    BYTE dib[sizeof(BITMAPINFOHEADER) + 4] = {};
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = 1;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(dib, &h, sizeof h);
    dib[sizeof h + 1] = (BYTE)effect.GetParamValue(0);
    dib[sizeof h + 2] = MARK;
    CPictureInfo* out = new CPictureInfo;
    out->CopyOutside(dib, sizeof dib);
    return out;
}
#endif

#ifdef WITH_VERSION
int GetPluginVersion() { return WITH_VERSION; }
#endif
