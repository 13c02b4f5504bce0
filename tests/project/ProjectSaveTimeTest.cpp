// Saving a project whose page holds tens of thousands of objects.
#include "ProjectFixture.h"

#include "drawing/DrawRect.h"

#include <algorithm>
#include <chrono>

namespace {

class ProjectSaveTime : public ProjectFixture
{
protected:
    // The fastest of two saves of a project with n rectangles on its page, in seconds.
    double SaveTime(int n)
    {
        CXmlProject project(nullptr, postcard);
        for (int i = 0; i < n; ++i) {
            const int x = (i * 7) % 650, y = (i * 13) % 450;
            project.GetPage(0)->AddObject(new CDrawRect(CRect(x, y, x + 40, y + 30)));
        }
        const std::string path = Path("viele.tpl");
        double best = 1e9;
        for (int run = 0; run < 2; ++run) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(project.SaveAs(path.c_str(), FALSE, FALSE));
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const std::string index = ReadArchive(path)["index.xml"];
        size_t objects = 0;
        for (size_t at = index.find("<object "); at != std::string::npos; at = index.find("<object ", at + 1))
            ++objects;
        EXPECT_EQ(objects, size_t(n));
        return best;
    }
};

} // namespace

TEST_F(ProjectSaveTime, TenTimesTheObjectsTakeAboutTenTimesAsLong)
{
    const double few = SaveTime(4000), many = SaveTime(40000);
    EXPECT_LT(many, 12 * few) << "4,000 objects: " << few << " s, 40,000 objects: " << many << " s";
    EXPECT_TRUE(messages.empty());
}
