#include "app/FirstStart.h"
#include "core/ProgramFolder.h"

#include <cstdio>

int main()
{
    // Before anything reads the skin and data settings.
    CFirstStart firstStart(GetProgramFolder());
    if (!firstStart.Run()) std::fprintf(stderr, "Orvik: %s\n", firstStart.GetError().c_str());
    std::puts("Orvik: Programmstart ist noch nicht eingebaut.");
    return 0;
}
