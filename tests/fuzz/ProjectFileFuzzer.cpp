// A project file as the Open command reads it: the input is the whole archive (first byte odd)
// or its "index.xml" inside an archive the target writes (even). Whatever reads must write again,
// and the written file must read back with the same category, pages, objects and sender.
#include "FuzzSupport.h"
#include "ProjectSample.h"

#include <memory>

namespace {

namespace fs = std::filesystem;

fs::path g_root;
std::unique_ptr<CDataManager> g_manager;

struct Shape
{
    CCategory* category;
    int pages;
    std::vector<INT_PTR> objects;
    int userFields;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(CXmlProject& p)
{
    Shape s{p.GetCategory(), p.GetPageCount(), {}, p.GetUser() ? int(p.GetUser()->GetFieldList().GetCount()) : -1};
    for (int i = 0; i < p.GetPageCount(); ++i) s.objects.push_back(p.GetPage(i)->GetObjectList().GetCount());
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-project-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_root = tmpl;
    std::atexit([] {
        g_manager.reset();
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    album_sample::UseRoot(g_root);
    project_sample::WriteType(g_root);
    g_manager = project_sample::StartManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    CXmlProject project;
    if (!project_sample::LoadFuzzedProject(g_root, data, size, project)) return 0;
    const fs::path out = g_root / "out.prj";
    bool quiet = true;
    FUZZ_CHECK(project.GetCurrentPageIndex() == (project.GetPageCount() ? 0 : -1));
    FUZZ_CHECK(!project.IsModified());
    const Shape read = ShapeOf(project);
    FUZZ_CHECK(project.SaveAs(out.c_str(), TRUE, FALSE));
    CXmlProject again;
    FUZZ_CHECK(again.Load(out.c_str(), FALSE, &quiet));
    FUZZ_CHECK(ShapeOf(again) == read);
    return 0;
}
