// The port a test driver reads the window system through: a Unix stream socket, one JSON request
// line in, one JSON reply line out. It only reports (windows, idle, items, menus, focus); it never
// injects input and never calls the program's code. Started only when ORVIK_DRIVER names a path.
#pragma once

#include <memory>
#include <string>

class CDriverPort
{
public:
    // Listens on the path (created 0600; an old socket there is replaced). False when it cannot.
    bool Listen(const std::string& path);
    void Close();
    CDriverPort();
    ~CDriverPort();
    CDriverPort(const CDriverPort&) = delete;
    CDriverPort& operator=(const CDriverPort&) = delete;

    // The port of the process when ORVIK_DRIVER is set (null otherwise); kept by the start-up
    // while the application object lives.
    static std::unique_ptr<CDriverPort> StartFromEnvironment();

    // The reply to one request, for the requests answered at once (all but "idle"); also the tests'.
    static std::string Answer(const std::string& requestLine);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
