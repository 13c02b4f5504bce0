// A folder of the test's own that SANE and libgphoto2 take their configuration from, so that no
// test reaches the machine's scanners or cameras: SANE sees only its "test" device (or nothing),
// libgphoto2 only its disk port and its directory-browsing camera.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class AcquireSandbox
{
public:
    std::filesystem::path root; // the test's own files; emptied by Remove

    // testConf: lines for the test device's configuration; devices 0 leaves SANE without backends.
    void Create(int devices, const std::string& testConf = "")
    {
        namespace fs = std::filesystem;
        const fs::path& base = Base();
        root = base / "work";
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(base / "sane" / "dll.conf") << (devices > 0 ? "test\n" : "");
        SetTestConf(testConf, devices > 0 ? devices : 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void SetTestConf(const std::string& testConf, int devices = 1)
    {
        // the test device takes no defaults for what its configuration leaves out
        std::ofstream(Base() / "sane" / "test.conf")
            << "number_of_devices " << devices << "\n"
            << "mode Gray\ndepth 8\nhand-scanner false\nthree-pass false\nthree-pass-order RGB\n"
               "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\nresolution 50.0\n"
               "test-picture \"Solid black\"\ninvert-endianess false\nread-limit false\nread-limit-size 1\n"
               "read-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\nfuzzy-parameters false\n"
               "ppl-loss 0\nnon-blocking false\nselect-fd false\nenable-test-options false\n"
               "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n"
            << testConf;
    }
    // Until ReleaseBackends, SANE's list of backends is a pipe that gives its lines only then: a
    // start of SANE meanwhile waits, as on a backend that does not answer. Later starts read a
    // plain file with the same lines.
    void HoldBackends(const std::string& lines = "test\n")
    {
        const std::filesystem::path conf = Base() / "sane" / "dll.conf";
        std::filesystem::remove(conf);
        ASSERT_EQ(mkfifo(conf.c_str(), 0600), 0);
        // held open for reading too, so that opening the pipe does not wait, only reading it
        m_heldFd = open(conf.c_str(), O_RDWR);
        ASSERT_GE(m_heldFd, 0);
        m_heldLines = lines;
    }
    void ReleaseBackends()
    {
        if (m_heldFd < 0) return;
        const std::filesystem::path conf = Base() / "sane" / "dll.conf";
        std::ofstream(conf.string() + ".new") << m_heldLines;
        std::filesystem::rename(conf.string() + ".new", conf);
        EXPECT_EQ(write(m_heldFd, m_heldLines.data(), m_heldLines.size()), ssize_t(m_heldLines.size()));
        close(m_heldFd);
        m_heldFd = -1;
    }
    ~AcquireSandbox() { ReleaseBackends(); }

    void Remove()
    {
        ReleaseBackends();
        if (!root.empty()) std::filesystem::remove_all(root);
        root.clear();
        std::ofstream(Base() / "sane" / "dll.conf") << "";
    }

private:
    int m_heldFd = -1;
    std::string m_heldLines;

    // SANE reads where its configuration lies once per process, so every test of the process
    // shares one folder and rewrites the files in it.
    struct Folder
    {
        std::filesystem::path path;
        Folder()
        {
            namespace fs = std::filesystem;
            char tmpl[] = "/tmp/orvik-acquire-XXXXXX";
            if (!mkdtemp(tmpl)) std::abort();
            path = tmpl;
            fs::create_directories(path / "sane");
            fs::create_directories(path / "iolibs");
            fs::create_directories(path / "camlibs");
            fs::create_symlink(fs::path(ORVIK_GPHOTO2_IOLIBS) / "disk.so", path / "iolibs" / "disk.so");
            fs::create_symlink(fs::path(ORVIK_GPHOTO2_CAMLIBS) / "directory.so", path / "camlibs" / "directory.so");
            std::ofstream(path / "sane" / "dll.conf") << "";
            // kept loaded, so that what the test device leaves behind can be told by its library
            dlopen(ORVIK_SANE_BACKENDS "/libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE);
            setenv("SANE_CONFIG_DIR", (path / "sane").c_str(), 1);
            setenv("IOLIBS", (path / "iolibs").c_str(), 1);
            setenv("CAMLIBS", (path / "camlibs").c_str(), 1);
        }
        ~Folder() { std::filesystem::remove_all(path); }
    };
    static const std::filesystem::path& Base()
    {
        static Folder folder;
        return folder.path;
    }
};
