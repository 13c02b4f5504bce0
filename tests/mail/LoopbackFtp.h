// A pyftpdlib server on 127.0.0.1 for the duration of a test, serving a folder of the test's own.
#pragma once

#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

class LoopbackFtp
{
public:
    LoopbackFtp(bool tls, const std::string& user = "anna", const std::string& password = "geheim-42")
    {
        std::filesystem::create_directories(Root());
        const std::string script = std::string(ORVIK_TEST_DATA) + "/ftpserver.py";
        std::string state = State();
        // The pointers refer to strings that outlive the spawn call, and the null pointer ends the
        // list.
        const char* argv[] = {"/usr/bin/python3",    script.c_str(), m_root.c_str(),   state.c_str(),
                              tls ? "tls" : "plain", user.c_str(),   password.c_str(), nullptr};
        // posix_spawn returns an error number. Setting the pid to 0 then skips both the wait and
        // the kill.
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        // The state file signals readiness. The wait lasts up to 200 times 50 ms, ten seconds;
        // without the file the port stays 0 and Running() is false.
        for (int i = 0; i < 200 && m_pid && !std::filesystem::exists(state); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(state);
        in >> m_port;
    }
    ~LoopbackFtp()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waiting reaps the child before m_dir is destroyed, so the server no longer uses the
            // folder by then.
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Running() const { return m_port > 0; }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string Root() const { return m_root; }
    std::string CaFile() const { return State() + ".pem"; }

private:
    std::string State() const { return m_dir.Path() + "/state"; }
    TempDir m_dir{"orvik-ftp"};
    // Built from m_dir, so it must stay declared after it.
    std::string m_root = m_dir.Path() + "/root";
    pid_t m_pid = 0;
    int m_port = 0;
};
