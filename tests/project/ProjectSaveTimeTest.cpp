// Saving a project whose page holds tens of thousands of objects.
#include "ProjectFixture.h"

#include "drawing/DrawRect.h"
#include "support/CpuTime.h"

#include <map>
#include <memory>

namespace {

class ProjectSaveTime : public ProjectFixture
{
protected:
    // A project with n rectangles on its page.
    std::unique_ptr<CXmlProject> Project(int n)
    {
        auto project = std::make_unique<CXmlProject>(nullptr, postcard);
        for (int i = 0; i < n; ++i) {
            const int x = (i * 7) % 650, y = (i * 13) % 450;
            project->GetPage(0)->AddObject(new CDrawRect(CRect(x, y, x + 40, y + 30)));
        }
        return project;
    }
    // The CPU seconds of one save, with every object written.
    double SaveTime(CXmlProject& project, int n)
    {
        const std::string path = Path("viele.tpl");
        // The preview is drawn on worker threads as well: their time counts.
        const double seconds =
            CpuSecondsOf(CpuClock::Process, [&] { EXPECT_TRUE(project.SaveAs(path.c_str(), FALSE, FALSE)); });
        const std::string index = ReadArchive(path)["index.xml"];
        size_t objects = 0;
        for (size_t at = index.find("<object "); at != std::string::npos; at = index.find("<object ", at + 1))
            ++objects;
        EXPECT_EQ(objects, size_t(n));
        return seconds;
    }
};

} // namespace

// Twenty times the objects stay well under forty times the CPU time; a save whose cost grew with
// the square of the objects would be near four hundred times.
TEST_F(ProjectSaveTime, TwentyTimesTheObjectsTakeAboutTwentyTimesAsLong)
{
    std::map<int, std::unique_ptr<CXmlProject>> projects;
    for (int n : {2000, 40000}) projects[n] = Project(n);
    const SmallAndLarge t = FastestInTurns([&](int n) { return SaveTime(*projects[n], n); }, 2000, 40000, 2);
    EXPECT_LT(t.large, 40 * t.small) << "2,000 objects: " << t.small << " s, 40,000 objects: " << t.large << " s";
    EXPECT_TRUE(messages.empty());
}
