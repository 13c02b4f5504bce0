/*
 * Exercises a filter that compares a picture's stored colour depth with a reference, and a list
 * that combines several filters into one answer. The depth test writes BMP files into a temporary
 * folder and asks the filter about each of them by path. The list test replaces real filters by
 * ones with a fixed answer that count their calls, so it can check the result as well as how many
 * filters had to be asked for it.
 */
#include "pictures/FileFilterList.h"
#include "pictures/FileInfoFilter.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A BMP file stored at the depth.
std::string writePicture(const TempDir& dir, int bpp)
{
    ToolkitBitmap bitmap;
    EXPECT_EQ(ImgCreate(&bitmap, 4, 3, bpp), IMG_SUCCESS);
    std::string path = dir.File("p" + std::to_string(bpp) + ".bmp");
    EXPECT_EQ(ImgSaveFile(path.c_str(), &bitmap, IMG_FILE_BMP, bpp, 0), IMG_SUCCESS);
    ImgFreeBitmap(&bitmap);
    return path;
}

TEST(FileInfoFilter, ComparesTheStoredDepthWithTheReference)
{
    TempDir dir;
    WriteFileBytes(dir.File("broken.bmp"), "BM not a picture");
    const int depths[] = {1, 4, 8, 24, 32};
    struct Case
    {
        int reference;
        // Bit 0 lets an equal depth pass, bit 1 a smaller one and bit 2 a larger one. With
        // reference 8, the value 3 passes 1, 4 and 8, while 4 passes 24 and 32.
        DWORD set;
        bool passes[5]; // 1, 4, 8, 24, 32 bits per pixel
    } cases[] = {
        {1, 1, {true, false, false, false, false}}, // the outline import's filter
        {32, 0, {false, false, false, false, false}},   {8, 7, {true, true, true, true, true}},
        {8, 3, {true, true, true, false, false}},       {8, 4, {false, false, false, true, true}},
        {8, 1 | 8, {false, false, true, false, false}}, // bit 3 does not exist
    };
    for (const Case& c : cases) {
        CFileInfoFilter filter;
        filter.SetValue(c.reference);
        filter.SetFlags(0, c.set);
        EXPECT_EQ(filter.GetFlags(), c.set & 7);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "reference " << c.reference << " flags " << c.set << " depth " << depths[i]);
            EXPECT_EQ(filter.Matches(writePicture(dir, depths[i]).c_str()), c.passes[i]);
        }
        // A file that cannot be read as a picture fails even with flags 7, which let every
        // readable depth pass.
        EXPECT_FALSE(filter.Matches(dir.File("broken.bmp").c_str()));
        EXPECT_FALSE(filter.Matches(dir.File("missing.bmp").c_str()));
    }
    CFileInfoFilter filter;
    filter.SetFlags(0, 7);
    // The first argument names bits to clear, the second bits to set: 7 without bit 1 leaves 5,
    // and the 8 changes nothing.
    filter.SetFlags(2 | 8, 0);
    EXPECT_EQ(filter.GetFlags(), 5u);
}

struct CountingFilter : CFileFilter
{
    explicit CountingFilter(bool answer) : m_answer(answer) {}
    bool Matches(const CString&) override
    {
        ++m_calls;
        return m_answer;
    }
    bool m_answer;
    int m_calls = 0;
};

TEST(FileFilterList, AllOrOneMustPassAndTheAnswerIsFoundEarly)
{
    struct Case
    {
        // 0 asks for all filters, 1 for at least one. Without filters the first passes and the
        // second fails; 7 passes without asking the filter.
        int mode;
        std::vector<bool> answers;
        bool result;
        std::vector<int> calls;
    } cases[] = {
        {0, {}, true, {}},
        {1, {}, false, {}},
        {0, {true, true}, true, {1, 1}},
        {0, {false, true}, false, {1, 0}},
        {0, {true, false, true}, false, {1, 1, 0}},
        {1, {false, false}, false, {1, 1}},
        {1, {false, true, false}, true, {1, 1, 0}},
        {7, {false}, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.answers.size() << " filters");
        std::vector<std::unique_ptr<CountingFilter>> filters;
        CFileFilterList list;
        list.SetMode(c.mode);
        for (bool a : c.answers) {
            // Each filter has its own allocation, so the pointers held by the list stay valid when
            // the vector grows.
            filters.push_back(std::make_unique<CountingFilter>(a));
            list.AddTail(filters.back().get());
        }
        EXPECT_EQ(list.Matches("/tmp/a.jpg"), c.result);
        for (size_t i = 0; i < filters.size(); ++i) EXPECT_EQ(filters[i]->m_calls, c.calls[i]) << "filter " << i;
        list.RemoveAll(); // the list does not own its filters
    }
}

} // namespace
