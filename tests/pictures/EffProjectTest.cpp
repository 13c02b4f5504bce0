// The picture editor's project: its history of effect steps with the program's effect plug-in.
#include "core/EffectPluginManager.h"
#include "pictures/EffProject.h"
#include "pictures/EffStep.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

CPictureInfo* Filled(COLORREF colour)
{
    auto* p = new CPictureInfo;
    p->CreateThumbnail(CSize(6, 4), colour, nullptr);
    return p;
}

struct EffProjectTest : ::testing::Test
{
    TempDir dir;
    CEffectPluginManager host;
    std::unique_ptr<CEffect> brighter, darker;
    void SetUp() override
    {
        const fs::path program = fs::path(dir.Path()) / "program";
        fs::create_directories(program / "plugins");
        fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
        host.SetProgramFolder(program.c_str());
        host.LoadPlugins();
        brighter.reset(host.FindEffect("Helligkeit"));
        darker.reset(host.FindEffect("Helligkeit"));
        ASSERT_TRUE(brighter && darker);
        int up = 100, down = -100;
        brighter->SetParamValue(0, up);
        darker->SetParamValue(0, down);
    }
    static std::vector<std::string> Names(CEffProject& p)
    {
        std::vector<std::string> names;
        for (POSITION pos = p.GetStepList().GetHeadPosition(); pos;)
            names.push_back(static_cast<CEffStep*>(p.GetStepList().GetNext(pos))->GetEffect()->GetName().GetString());
        return names;
    }
    static int EffectCount(const CEffProject& p)
    {
        CEffectPtrList list;
        p.GetEffects(list);
        const int n = (int)list.GetCount();
        while (!list.IsEmpty()) delete list.RemoveHead();
        return n;
    }
};

TEST_F(EffProjectTest, HistoryOfStepsAndTheEffectsThatMadeThePicture)
{
    CEffProject project(Filled(RGB(100, 100, 100)), Filled(RGB(100, 100, 100)));
    EXPECT_EQ(Names(project), std::vector<std::string>{"Original Foto"});
    EXPECT_EQ(project.GetSelectedStep(), 0);
    ASSERT_TRUE(project.GetStep(0)->GetPicture());
    EXPECT_NE(project.GetStep(0)->GetPicture(), project.GetPicture()); // a copy
    EXPECT_EQ(EffectCount(project), 0);

    CEffectPtrList three;
    three.AddTail(brighter.get());
    three.AddTail(brighter.get());
    three.AddTail(darker.get());
    project.AddEffects(three, TRUE);
    three.RemoveAll();
    project.SelectStep(3, false);
    EXPECT_EQ(Names(project), (std::vector<std::string>{"Original Foto", "Helligkeit", "Helligkeit", "Helligkeit"}));
    const COLORREF after3 = project.GetPixelColor(CPoint(2, 2));
    EXPECT_NE(after3, RGB(100, 100, 100));
    EXPECT_EQ(EffectCount(project), 3);

    // Stepping back changes the pictures only; the effects of every step after the first stay
    // listed, and an index of no step is stored but loads nothing.
    const struct
    {
        int select;
        bool pictureOfStep; // the current picture is the step's
    } table[] = {{1, true}, {0, true}, {2, true}, {7, false}, {-1, false}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.select);
        const COLORREF before = project.GetPixelColor(CPoint(2, 2));
        project.SelectStep(t.select, true);
        EXPECT_EQ(project.GetSelectedStep(), t.select);
        EXPECT_EQ(EffectCount(project), 3);
        EXPECT_EQ(project.GetPixelColor(CPoint(2, 2)),
                  t.pictureOfStep ? project.GetStep(t.select)->GetPicture()->GetPixel(CPoint(2, 2)) : before);
    }
    // Committing after stepping back to step 1 drops the steps after it.
    project.SelectStep(1, true);
    project.AddStep(new CEffStep(darker->Clone(), project.GetPicture()->Clone()));
    EXPECT_EQ(Names(project).size(), 3u);
    EXPECT_EQ(project.GetSelectedStep(), 2);
    EXPECT_EQ(EffectCount(project), 2);
    // A commit while no step is selected keeps "Original Foto"; one beyond the history drops
    // nothing; both select the new step.
    const struct
    {
        int select;
        size_t steps;
    } commits[] = {{-1, 2u}, {9, 3u}};
    for (const auto& c : commits) {
        SCOPED_TRACE(c.select);
        project.SelectStep(c.select, false);
        project.AddStep(new CEffStep(brighter->Clone(), project.GetPicture()->Clone()));
        EXPECT_EQ(Names(project).size(), c.steps);
        EXPECT_EQ(Names(project).front(), "Original Foto");
        EXPECT_EQ(project.GetSelectedStep(), int(c.steps) - 1);
    }
}

TEST_F(EffProjectTest, EffectsAddedWithoutApplyingAndEffectsNoPlugInApplies)
{
    CEffProject project(Filled(RGB(50, 60, 70)), nullptr);
    CEffectPtrList list;
    list.AddTail(brighter.get());
    project.AddEffects(list, FALSE);
    list.RemoveAll();
    EXPECT_EQ(Names(project).size(), 2u);
    EXPECT_EQ(project.GetSelectedStep(), 0); // the selection stays
    EXPECT_FALSE(project.GetStep(1)->GetPicture());
    EXPECT_EQ(project.GetPixelColor(CPoint(0, 0)), RGB(50, 60, 70));
    EXPECT_FALSE(project.GetPreview());
    // A step without a picture loads nothing.
    project.SelectStep(1, true);
    EXPECT_EQ(project.GetPixelColor(CPoint(0, 0)), RGB(50, 60, 70));
    EXPECT_FALSE(project.GetPreview());
    project.SelectStep(0, false);

    project.ApplyPreview(*brighter);
    ASSERT_TRUE(project.GetPreview());
    std::unique_ptr<CPictureInfo> copy(project.CopyPreviewPicture());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), project.GetPreview());
    CEffect unknown("Gibt es nicht");
    project.ApplyPreview(unknown);
    EXPECT_FALSE(project.GetPreview());
    EXPECT_FALSE(project.CopyPreviewPicture());
    EXPECT_EQ(project.GetPixelColor(CPoint(-1, 0)), 0u);
    EXPECT_EQ(project.GetPixelColor(CPoint(6, 0)), 0u);
}

} // namespace
