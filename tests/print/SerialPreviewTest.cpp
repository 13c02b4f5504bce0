// The preview's sheet in serial printing: one label per participant of the current occasion from
// the sheet's first position on, whatever the job's first position; the participant shown before
// is shown again afterwards.
#include "PrintTestKit.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/WinApp.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace printkit;

TEST(SerialPreview, OneLabelPerParticipantFromTheSheetsFirstPosition)
{
    // The occasions are read from the data folder below XDG_DATA_HOME, which other tests move.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold the old value after setenv.
    const std::string oldXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", (WorkFolder() + "/data").c_str(), 1);
    AfxSetAppName("Orvik Serienvorschau");
    const std::string folder = WorkFolder() + "/data/Ostravel/Orvik Serienvorschau";
    std::filesystem::create_directories(folder);
    // A file left by an earlier run would supply participants to the first rendering, which
    // expects none.
    std::filesystem::remove(folder + "/events_2.dat");
    CUserDataStore store;
    CCategory category;
    category.SetSize(CSize(850, 540));
    CXmlProject project(nullptr, &category);
    project.GetPage(0)->SetColor(RGB(255, 0, 0));
    CPaperFormat format;
    // Two by two labels of 85 x 54 mm on A4; the label centres probed below follow from these
    // measures.
    format.Parse("k;p;o;A4;Hoch;2;2;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;d;");
    CPrintManager manager;
    manager.SetProject(&project);

    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    BITMAPINFO bmi{};
    // The negative height makes the rows run from the top, so y * 210 + x addresses a pixel
    // directly. One pixel stands for one millimetre of A4.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 210, -297, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // The previous bitmap is kept because the section has to be deselected before it can be
    // deleted.
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bitmap);
    mem.SetMapMode(MM_ANISOTROPIC);
    // Ten logical units, each a tenth of a millimetre, make one pixel.
    mem.SetWindowExt(2100, 2970);
    mem.SetViewportExt(210, 297);
    PrintInfo preview{};
    preview.pDC = &mem;
    preview.pPageType = &format;
    preview.pProject = &project;
    // The job would start at position 4, yet sheet 0 is expected to fill all four labels.
    preview.nFirstPosition = 4;
    preview.nLastPosition = 4;
    preview.dwFlags = PRINT_SERIAL;
    auto labels = [&] {
        std::vector<bool> red;
        for (int n = 0; n < 4; ++n) {
            // The centre of label n in pixels: columns lie 100 mm apart and rows 54 mm. For n = 3,
            // x = 15 + 100 + 42 = 157 and y = int(94.5) = 94.
            const int x = 15 + (n % 2) * 100 + 42, y = int(13.5 + (n / 2) * 54.0 + 27);
            // The mask drops the unused top byte; in a 32-bit DIB red sits in bits 16 to 23,
            // unlike in a COLORREF.
            red.push_back((static_cast<const uint32_t*>(bits)[y * 210 + x] & 0xFFFFFF) == 0xFF0000);
        }
        return red;
    };
    // Without an occasion the sheet stays white.
    ASSERT_TRUE(manager.RenderPage(&preview, 0, 0, 0.1));
    EXPECT_EQ(labels(), std::vector<bool>(4, false));

    {
        COVEventList list;
        auto* e = new COVEvent("Sommerfest");
        for (int i = 0; i < 7; ++i) {
            auto* p = new CParticipant;
            p->Clear();
            p->SetField(2, ("Gast " + std::to_string(i + 1)).c_str());
            e->GetParticipantList().AddTail(p);
        }
        list.AddTail(e);
        CMemFile mf;
        {
            // The archive buffers its output, so its scope has to end before the memory file's
            // bytes are taken.
            CArchive ar(&mf, CArchive::store);
            ar << 0 << 0;
            list.Serialize(ar);
        }
        WriteFileBytes(folder + "/events_2.dat",
                       std::string(reinterpret_cast<const char*>(mf.GetBufferPtr()), size_t(mf.GetLength())));
    }
    CParticipant before;
    before.Clear();
    before.SetField(2, "Vorher");
    store.SetParticipant(&before);
    struct Case
    {
        int sheet;
        // Seven participants on four labels a sheet: four on sheet 0, three on sheet 1, none left
        // for sheet 2.
        std::vector<bool> red;
    } cases[] = {{0, {true, true, true, true}}, {1, {true, true, true, false}}, {2, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        ASSERT_TRUE(manager.RenderPage(&preview, 0, c.sheet, 0.1));
        EXPECT_EQ(labels(), c.red);
        CParticipant now;
        store.GetParticipant(&now);
        // Checked after each sheet, also the one without participants.
        EXPECT_EQ(now.GetField(2), "Vorher");
    }
    ::SelectObject(mem.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    mem.DeleteDC();
    // The format, DC and project are locals, so preview lets go of them before it is destroyed.
    preview.pPageType = nullptr;
    preview.pDC = nullptr;
    preview.pProject = nullptr;
    // A variable that was not set is removed again, not left as an empty string.
    if (xdg)
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
