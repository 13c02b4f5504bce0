// A temporary profile and user data folder, the message boxes a user would see (with the answers
// the test gives), and the bytes of the sender and occasion files.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/Profile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class UserDataFixture : public ::testing::Test
{
protected:
    TempDir dir{"orvik-users"};
    std::vector<std::string> messages;
    std::deque<int> answers; // for questions; the first button when empty
    MessageBoxHandler oldHandler;

    void SetUp() override
    {
        std::filesystem::create_directories(dir.Path() + "/config");
        setenv("XDG_CONFIG_HOME", (dir.Path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir.Path() + "/data").c_str(), 1);
        AfxSetAppName("Orvik Test");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        oldHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            if (answers.empty()) return DefaultMessageBoxAnswer(r.type);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(oldHandler);
        RegCloseStore();
    }

    std::string UserFolder() const { return dir.Path() + "/data/Ostravel/Orvik Test"; }
    std::string UserFile(const char* name) const { return UserFolder() + "/" + name; }

    // The bytes an archive writer makes.
    static std::string Archived(const std::function<void(CArchive&)>& write)
    {
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store);
            write(ar);
            ar.Close();
        }
        return std::string((const char*)mf.GetBufferPtr(), (size_t)mf.GetLength());
    }
};
