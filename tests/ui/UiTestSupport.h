// Shared pieces of the skinned-interface tests: skins written by the tests and a recorder of
// message boxes, beside the window test kit.
#pragma once

#include "support/WindowTestKit.h"

#include "platform/Afx.h"
#include "platform/shell/ShellExecute.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A 24-bit BMP file image; the function gives the colour (COLORREF) of each pixel, top row 0.
std::string MakeBmp(int width, int height, const std::function<COLORREF(int x, int y)>& color);
std::string SolidBmp(int width, int height, COLORREF c);

// A zip archive with the given entries (name -> bytes).
void WriteZip(const fs::path& path, const std::map<std::string, std::string>& entries);

// A temporary folder, removed with the object.
struct UiTempDir
{
    UiTempDir();
    ~UiTempDir();
    fs::path path;
};

// Message boxes shown while the object lives.
struct MessageBoxRecorder
{
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    std::vector<std::string> texts;
    MessageBoxHandler previous;
};

// Addresses and files handed to the desktop while the object lives; each is taken as opened.
struct ShellOpenRecorder
{
    ShellOpenRecorder();
    ~ShellOpenRecorder();
    std::vector<std::string> opened;
    ShellOpenHandler previous;
};

// A skin folder with one skin archive, a skin manager whose current skin it is, and a UI
// manager that has loaded its description.
struct LoadedSkin
{
    explicit LoadedSkin(const std::string& indexXml, std::map<std::string, std::string> pictures = {});
    ~LoadedSkin();
    UiTempDir dir;
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    bool loaded = false;
};
