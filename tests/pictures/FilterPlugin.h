#pragma once

#include "core/EffectPluginManager.h"

#include <filesystem>

// The filter plug-in loaded by the host from a program folder below the given one; its
// brightness effect, or null.
inline CEffect* LoadBrightness(CEffectPluginManager& host, const std::filesystem::path& folder)
{
    const std::filesystem::path program = folder / "program";
    std::filesystem::create_directories(program / "plugins");
    std::filesystem::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    host.SetProgramFolder(program.c_str());
    host.LoadPlugins();
    return host.FindEffect("Helligkeit");
}
