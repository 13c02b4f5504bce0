// The title database "prjmgr.dat": whatever the file holds, it is read or refused without harm;
// a database that reads takes a new entry, saves, and reads back with that entry first and every
// earlier one after it, in order.
#include "FuzzSupport.h"

#include "platform/base/MessageBox.h"
#include "project/ProjectList.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

std::vector<std::string> Listed(const fs::path& file)
{
    std::vector<std::string> out;
    XmlDocumentRef doc(XmlLoadFile(file.c_str()));
    XmlElementRef root(XmlGetRoot(doc));
    XmlForEachChild(root, [&](IXMLElement* e) {
        CString path;
        XmlGetStringAttribute(e, "file", path);
        out.push_back(path.GetString());
    });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-prjmgr-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_dir = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fs::path file = g_dir / "prjmgr.dat";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write((const char*)data, (std::streamsize)size);
    std::vector<std::string> before = Listed(file);
    const std::string added = (g_dir / "fehlt" / "neu.prj").string();
    CProjectList db(file.c_str());
    FUZZ_CHECK(db.GetCount() == (int)before.size());
    if (!db.AddProject(added.c_str(), TRUE)) return 0;
    std::vector<std::string> after = Listed(file);
    bool listed = false;
    for (const std::string& p : before) listed = listed || p == added;
    if (!listed) before.insert(before.begin(), added);
    FUZZ_CHECK(after == before);
    CProjectList again(file.c_str());
    FUZZ_CHECK(again.GetCount() == (int)after.size());
    return 0;
}
