// What the resource manager's benches set up alike: a data home of the bench's own with its
// profile, a pump to idle, and the manager's document and frame in a window of their own.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/View.h"
#include "platform/user/WinUser.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/DataManager.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bench {

// Takes and dispatches messages and Qt's events until three turns in a row found no message.
inline void PumpToIdle()
{
    MSG m;
    for (int idle = 0; idle < 3;) {
        bool any = false;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
            any = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        idle = any ? 0 : idle + 1;
    }
}

// Configuration and data homes below root, the program's profile there naming the data folder
// "\Daten" with its photos in "\Fotos", and messages printed and answered as by default.
inline void UseBenchHome(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "data");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    AfxSetAppName("Papyrel CD-Label");
    ProfileSetRoot(nullptr, nullptr);
    RegCloseStore();
    SetMessageBoxHandler([](const MessageBoxRequest& r) {
        std::printf("message: %s\n", r.text.c_str());
        return DefaultMessageBoxAnswer(r.type);
    });
    ProfileWriteString("Settings", "DataPath", "\\Daten");
    ProfileWriteInt("Settings", "PictureInstallType", 0);
    ProfileWriteString("Settings", "PictureDataPath", "\\Fotos");
}

// The resource manager's document and frame in a visible window of 1024 x 768, with the data
// manager's resource types, activated and pumped to idle.
struct ResManagerWindow
{
    bool Open(CDataManager& manager)
    {
        owner.CreateEx(0, nullptr, "Ressourcen Verwaltung", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
        auto* doc = new CResManagerDocument;
        frame = new CResManagerWnd;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc;
        ctx.m_pCurrentFrame = frame;
        if (!frame->CreateEx(WS_EX_CONTROLPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 1024, 768,
                             owner.m_hWnd, nullptr, &ctx))
            return false;
        for (POSITION pos = manager.GetResTypeList().GetHeadPosition(); pos;)
            frame->AddResType(manager.GetResTypeList().GetNext(pos));
        frame->ActivateFrame(-1);
        PumpToIdle();
        return true;
    }

    CWnd owner;
    CResManagerWnd* frame = nullptr;
};

} // namespace bench
