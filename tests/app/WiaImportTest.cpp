// WIA pictures: the progress dialog and its callback, the file extension of a transfer, and the
// import of the directory camera's pictures into the main window's current page.
#include "AppTestSupport.h"

#include "app/WiaImport.h"
#include "app/WiaProgressDlg.h"
#include "core/PicturePluginManager.h"
#include "core/WiaDeviceManager.h"
#include "platform/base/PathResolver.h"
#include "drawing/DrawPicture.h"
#include "platform/acquire/GphotoCamera.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/Picture.h"
#include "resources/ResType.h"
#include "tests/platform/acquire/AcquireSandbox.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The buffer starts out as zeros, so a control without text yields an empty string.
std::string DialogText(HWND dlg, int id)
{
    char buf[256] = {};
    ::GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

TEST(WiaProgressDlgTest, CancelCountsAndTheLastReleaseCloses)
{
    MessageBoxRecorder boxes;
    auto* dlg = new CWiaProgressDlg(nullptr);
    // A new dialog starts with no reference; this first one belongs to the test and is given back
    // by the Release that returns 0.
    EXPECT_EQ(dlg->AddRef(), 1u);
    HWND h = dlg->GetDialogWindow();
    ASSERT_TRUE(::IsWindow(h));
    EXPECT_EQ(DialogText(h, IDCANCEL), "Cancel");

    // A null out pointer changes nothing; IUnknown adds a reference; others give none.
    EXPECT_EQ(dlg->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    void* p = nullptr;
    EXPECT_EQ(dlg->QueryInterface(IID_IWiaItem, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(dlg->QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(p, static_cast<IUnknown*>(dlg));
    // Gives back the reference added by the successful QueryInterface, from 2 to 1. The two failed
    // calls added none.
    EXPECT_EQ(dlg->Release(), 1u);

    // Progress from another thread arrives as posted messages.
    std::thread([dlg] { EXPECT_EQ(WiaDefaultProgressCallback(4, 42, dlg), S_OK); }).join();
    // After the join the thread has made its report, but the dialog shows it only once this thread
    // has handled the posted messages.
    PumpFor(20);
    EXPECT_EQ(DialogText(h, IDC_WIA_MESSAGE), "Übertrage folgende Daten (42% vollständig)");
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_WIA_PROGRESS, PBM_GETPOS, 0, 0), 42);
    // Stages combined show the earliest one's text and go on; a status of no stage ends it.
    struct Status
    {
        // Bits: 1 and 2 have the texts listed and 4 is the transfer shown above. 3 is 1 and 2
        // together and shows the text of 1; 6 is 2 and 4 and shows the text of 2. 8 and 0 contain
        // none of the three bits and are rejected.
        LONG status;
        HRESULT result;
        const char* text;
    } statuses[] = {{1, S_OK, "Importiere"}, {2, S_OK, "Verarbeite"},    {3, S_OK, "Importiere"},
                    {6, S_OK, "Verarbeite"}, {8, E_INVALIDARG, nullptr}, {0, E_INVALIDARG, nullptr}};
    for (const Status& s : statuses) {
        EXPECT_EQ(WiaDefaultProgressCallback(s.status, 10, dlg), s.result) << s.status;
        PumpFor(10);
        if (s.text) {
            // rfind with position 0 only tests whether the text starts this way, so the rest of
            // the line with its percentage does not matter.
            EXPECT_EQ(DialogText(h, IDC_WIA_MESSAGE).rfind(s.text, 0), 0u) << s.status;
        }
    }
    EXPECT_EQ(WiaDefaultProgressCallback(1, 10, nullptr), E_POINTER);

    // Cancel twice, the second time by closing: the counter is 2, the dialog stays, the next
    // report answers stop.
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDCANCEL));
    ::SendMessage(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(dlg->Cancelled(), 2);
    EXPECT_TRUE(::IsWindow(h));
    EXPECT_EQ(DialogText(h, IDCANCEL), "Bitte warten...");
    // S_FALSE counts as success for SUCCEEDED, so a caller must compare with it to notice the
    // cancel.
    EXPECT_EQ(WiaDefaultProgressCallback(1, 50, dlg), S_FALSE);

    // The dialog object must not be used after this. Its window handle was saved in h, and the
    // pump gives a posted close time to take effect before the handle is tested.
    EXPECT_EQ(dlg->Release(), 0u);
    PumpFor(20);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(WiaFileExtensionTest, FormatOrFirstBytes)
{
    const BYTE bmp[] = {'B', 'M', 0, 0, 0, 0, 0, 0};
    const BYTE jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0};
    const BYTE png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const BYTE text[] = {'h', 'a', 'l', 'l', 'o', 0, 0, 0};
    const GUID unknown{};
    struct Case
    {
        const GUID* format;
        const BYTE* data;
        const char* ext;
    } cases[] = {{&WiaImgFmt_JPEG, text, "jpg"}, {&WiaImgFmt_BMP, text, "bmp"}, {&WiaImgFmt_PNG, text, "png"},
                 {&unknown, bmp, "bmp"},         {&unknown, jpeg, "jpg"},       {&unknown, png, "png"},
                 {&WiaImgFmt_TIFF, text, ""},    {&unknown, nullptr, ""}};
    // The format decides first: the bytes of "hallo" still give "jpg" when the format says JPEG.
    // Only an unknown format falls back to the first bytes. TIFF with these bytes gives an empty
    // extension, and so does an unknown format with null data and length 0.
    for (const Case& c : cases) EXPECT_EQ(WiaFileExtension(*c.format, c.data, c.data ? 8 : 0), c.ext);
}

// A 24-bit BMP file, width x 2 pixels.
std::vector<BYTE> TinyBmp(BYTE shade, int width)
{
    // Rows of a BMP are padded to a multiple of four bytes. Width 2 needs 6 bytes and gets 8, so
    // the file has 54 + 2 * 8 = 70 bytes; width 6 needs 18, gets 20, and the file has 94.
    const int stride = (3 * width + 3) & ~3, size = 54 + 2 * stride;
    // The whole file is filled with the shade, header included. The header fields below must
    // therefore all be written, even those that are 0. Equal bytes in all three channels make the
    // pixels grey.
    std::vector<BYTE> b(size, shade);
    auto put = [&](int at, uint32_t v, int n) {
        // Writes the n low bytes of v, lowest first, as the format wants: size 70 becomes 46 00 00
        // 00 in hex.
        for (int i = 0; i < n; ++i) b[at + i] = BYTE(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(6, 0, 4);
    put(10, 54, 4);
    // The info header of 40 bytes starts here: width, height, one plane, 24 bits, no compression,
    // bytes of pixels, 2835 pixels per metre (72 dpi) in both directions and no palette.
    put(14, 40, 4);
    put(18, width, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, 2 * stride, 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    put(46, 0, 4);
    put(50, 0, 4);
    return b;
}

// What a banded transfer reported, and when to stop it.
struct Progress
{
    std::vector<LONG> statuses;
    // Index, counted from 0, of the report to be answered with a stop. No report has index -1, so
    // the default lets the transfer run to its end.
    int cancelAt = -1;
    static HRESULT Step(LONG status, LONG, void* p)
    {
        auto* self = static_cast<Progress*>(p);
        self->statuses.push_back(status);
        // The status is already stored, so size - 1 is the index of this report. With cancelAt 1
        // the first call returns S_OK and the second S_FALSE.
        return int(self->statuses.size()) - 1 == self->cancelAt ? S_FALSE : S_OK;
    }
};

struct WiaCameraImport : ::testing::Test
{
    AcquireSandbox sandbox;
    UiTempDir home;
    void SetUp() override
    {
        sandbox.Create(0);
        // Points the user's data folder at the temporary one, so that what is saved below it does
        // not land in the real home folder.
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        // A null key removes the whole section, so settings left by other tests do not reach this
        // one.
        ProfileWriteString("Settings", nullptr, nullptr);
        // Without dialogs the transfers run without waiting for a choice by the user.
        WiaSetDialogs(nullptr, nullptr);
    }
    void TearDown() override { sandbox.Remove(); }
};

TEST_F(WiaCameraImport, TheChosenPictureIsSavedAndPlaced)
{
    namespace fs = std::filesystem;
    const fs::path card = sandbox.root / "card";
    fs::create_directories(card / "DCIM" / "100TEST");
    // The widths are 2, 4 and 6, so the width of a placed picture tells which file it came from.
    for (int i = 1; i <= 3; ++i) {
        // A camera's JPEG files, made from BMP files.
        const std::vector<BYTE> bmp = TinyBmp(BYTE(60 * i), 2 * i);
        const fs::path source = sandbox.root / "source.bmp";
        // The stream is a temporary and closes at the end of this statement, so the file is
        // completely written before it is loaded. Each round overwrites the same file.
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), (std::streamsize)bmp.size());
        ToolkitBitmap bitmap;
        ASSERT_EQ(ImgLoadFile(source.c_str(), &bitmap, 24), IMG_SUCCESS);
        const fs::path jpeg = card / "DCIM" / "100TEST" / ("IMG_000" + std::to_string(i) + ".JPG");
        ASSERT_EQ(ImgSaveFile(jpeg.c_str(), &bitmap, IMG_FILE_JPEG, 24, 2), IMG_SUCCESS);
        ImgFreeBitmap(&bitmap);
    }
    // libgphoto2 can treat a folder as a camera; the "disk:" port names that folder. It is added
    // before the device manager starts, so that the camera is there when devices are looked for.
    CGphotoCamera::AddKnownCamera("Directory Browse", ("disk:" + card.string()).c_str());

    CDataManager data;
    data.LoadSettings();
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    CWiaDeviceManager wia;
    ASSERT_TRUE(wia.Init());
    CUndoManager undo;
    CMainApp app;
    CCategory category;
    category.SetSize(CSize(2100, 2970));
    auto* project = new TestProject;
    project->SetCategory(&category);
    project->SetCurrentPageIndex(0);
    app.SetCurrentProject(project);
    auto* mainWnd = new CMainWnd; // deletes itself with its window
    CMainWnd& main = *mainWnd;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Haupt", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    // In place before the import, so that its message about the saved file is recorded and does
    // not wait for a user.
    MessageBoxRecorder boxes;
    CResType photos(ResTypeId::Photo, "Fotos", 0);

    ASSERT_NE(g_pWiaDeviceManager, nullptr);
    ASSERT_NE(g_pWiaDeviceManager->GetDevMgr(), nullptr);
    // The main window asks for one picture; without a picture dialog that is the first.
    EXPECT_TRUE(main.ImportFromWia(&photos));
    ASSERT_EQ(boxes.texts.size(), 1u);
    std::vector<std::string> files;
    for (const std::string& t : boxes.texts) {
        ASSERT_EQ(t.rfind("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert: ", 0), 0u) << t;
        // If ": " is at p, the path starts at p + 2. Of the size - p - 2 characters from there on,
        // one less is taken, which drops the closing character of the sentence.
        files.push_back(t.substr(t.find(": ") + 2, t.size() - t.find(": ") - 3));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_NE(files[i].find("image" + std::to_string(i) + ".jpg"), std::string::npos) << files[i];
        // The path from the message goes through ResolvePath before the check, not to the file
        // system as it stands.
        EXPECT_TRUE(std::filesystem::exists(ResolvePath(files[i]))) << files[i];
    }
    CDrawObjList& objects = project->GetPage(0)->GetObjects();
    ASSERT_EQ(objects.GetCount(), 1);
    auto* placed = dynamic_cast<CDrawPicture*>(objects.GetHead());
    ASSERT_NE(placed, nullptr);
    // Only the first camera file is 2 pixels wide, so this proves that the first picture was
    // chosen and placed at its own size.
    EXPECT_EQ(placed->GetPicture()->GetWidth(), 2);
    // The undo manager is never handed to the window here, yet it now has a step: placing the
    // picture can be undone.
    EXPECT_TRUE(undo.CanUndo());
    // The window object deletes itself here, so the reference main must not be used after this
    // line.
    main.DestroyWindow();
    // The project points to the local category, which is destroyed before app. The application has
    // to let go of the project while the category still exists.
    app.SetCurrentProject(nullptr);
}

TEST_F(WiaCameraImport, BandedTransfersOfScannerAndCamera)
{
    namespace fs = std::filesystem;
    // The scanner's page as a memory BMP; the camera's two pictures as their JPEG files.
    sandbox.Create(1, "mode Color\nresolution 100\nbr_x 60.0\nbr_y 80.0\n");
    const fs::path card = sandbox.root / "card";
    fs::create_directories(card / "DCIM");
    std::vector<std::vector<BYTE>> jpegs;
    for (int i = 1; i <= 2; ++i) {
        const std::vector<BYTE> bmp = TinyBmp(BYTE(70 * i), 3 * i);
        const fs::path source = sandbox.root / "source.bmp";
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), (std::streamsize)bmp.size());
        ToolkitBitmap bitmap;
        ASSERT_EQ(ImgLoadFile(source.c_str(), &bitmap, 24), IMG_SUCCESS);
        const fs::path jpeg = card / "DCIM" / ("P" + std::to_string(i) + ".JPG");
        ASSERT_EQ(ImgSaveFile(jpeg.c_str(), &bitmap, IMG_FILE_JPEG, 24, 2), IMG_SUCCESS);
        ImgFreeBitmap(&bitmap);
        std::ifstream in(jpeg, std::ios::binary);
        // The exact bytes of each file are kept, to compare them with the camera's streams further
        // down.
        jpegs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CGphotoCamera::AddKnownCamera("Directory Browse", ("disk:" + card.string()).c_str());
    void* pv = nullptr;
    ASSERT_EQ(WiaCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_ALL, IID_IWiaDevMgr, &pv), S_OK);
    IWiaDevMgr* manager = static_cast<IWiaDevMgr*>(pv);
    std::vector<WiaDeviceInfo> devices;
    manager->EnumDevices(devices);
    // Returns the root item of the first device of this type that can be opened, or null if there
    // is none. A device of another type is not opened at all. The caller owns the reference and
    // releases it.
    auto rootOf = [&](LONG type) -> IWiaItem* {
        for (const WiaDeviceInfo& d : devices) {
            IWiaItem* root = nullptr;
            if (d.type == type && manager->CreateDevice(d.id.GetString(), &root) == S_OK) return root;
        }
        return nullptr;
    };

    {
        IWiaItem* scanner = rootOf(StiDeviceTypeScanner);
        ASSERT_NE(scanner, nullptr);
        Progress progress;
        LONG count = -1;
        IStream** streams = nullptr;
        // Goes in as the wanted format and comes back as the one used. GUID_NULL leaves the choice
        // to the device: a memory BMP for the scanner, JPEG for the camera.
        GUID format = GUID_NULL;
        ASSERT_EQ(WiaGetImage(nullptr, 0, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0, nullptr, scanner, Progress::Step,
                              &progress, &format, &count, &streams),
                  S_OK);
        EXPECT_TRUE(IsEqualGUID(format, WiaImgFmt_MEMORYBMP));
        ASSERT_EQ(count, 1);
        const std::vector<BYTE> file = WiaStreamBytes(streams[0]);
        ASSERT_GT(file.size(), 54u);
        // A memory BMP comes without the file header of 14 bytes. The stream starting with "BM"
        // shows that the header was put in front; its size field at offset 2 must match the whole
        // stream.
        EXPECT_EQ(file[0], 'B');
        DWORD fileSize = 0;
        LONG width = 0;
        std::memcpy(&fileSize, file.data() + 2, 4);
        std::memcpy(&width, file.data() + 18, 4);
        EXPECT_EQ(fileSize, file.size());
        EXPECT_EQ(width, 236); // 60 mm at 100 dpi
        // Device status first, then bands of at most twice the device's buffer.
        ASSERT_GE(progress.statuses.size(), 2u);
        EXPECT_EQ(progress.statuses[0], IT_STATUS_TRANSFER_FROM_DEVICE);
        // One report for the device status plus one for each band. The file header of 14 bytes is
        // not transferred, and the division rounds up: a file of 200014 bytes has 200000 to
        // transfer, which makes 2 bands and 3 reports.
        EXPECT_EQ(progress.statuses.size(), 1 + (file.size() - 14 + 131071) / 131072);
        WiaFreeStreams(count, streams);

        // Stopped at the first band: nothing is kept.
        progress = Progress();
        // Report 0 is the device status, so index 1 is the first band. The fresh Progress above
        // makes the count start again at 0.
        progress.cancelAt = 1;
        // Starts at -1 so that the 0 expected below can only have been written by the call itself.
        count = -1;
        streams = nullptr;
        EXPECT_EQ(WiaGetImage(nullptr, 0, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0, nullptr, scanner, Progress::Step,
                              &progress, nullptr, &count, &streams),
                  S_FALSE);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(streams, nullptr);
        scanner->Release();
    }
    {
        // Without the single-picture flag every picture comes, in the camera's own format.
        IWiaItem* camera = rootOf(StiDeviceTypeDigitalCamera);
        ASSERT_NE(camera, nullptr);
        Progress progress;
        LONG count = 0;
        IStream** streams = nullptr;
        GUID format = GUID_NULL;
        ASSERT_EQ(WiaGetImage(nullptr, 0, 0, 0, nullptr, camera, Progress::Step, &progress, &format, &count, &streams),
                  S_OK);
        EXPECT_TRUE(IsEqualGUID(format, WiaImgFmt_JPEG));
        ASSERT_EQ(count, 2);
        // Equality of the bytes means that the files come through as they are, not decoded and
        // compressed again, and in the order of their names.
        EXPECT_EQ(WiaStreamBytes(streams[0]), jpegs[0]);
        EXPECT_EQ(WiaStreamBytes(streams[1]), jpegs[1]);
        WiaFreeStreams(count, streams);

        // A format the camera does not offer is refused before any transfer.
        format = WiaImgFmt_PNG;
        count = 0;
        // The array from the last call has been freed, so the old pointer must not be passed on.
        streams = nullptr;
        EXPECT_EQ(WiaGetImage(nullptr, 0, 0, 0, nullptr, camera, Progress::Step, &progress, &format, &count, &streams),
                  E_INVALIDARG);
        EXPECT_EQ(count, 0);
        camera->Release();
    }
    // With neither an item nor places for the results the call fails at once, although a manager
    // is given.
    EXPECT_EQ(WiaGetImage(nullptr, 0, 0, 0, manager, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
    manager->Release();
}

TEST(WiaPropertiesTest, NumbersAndGuidsByVariantType)
{
    // A property storage that answers one variant of the test's choosing.
    struct OneValue final : IWiaPropertyStorage
    {
        PROPVARIANT value;
        HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
        // The storage lives on the stack, so reference counts have no effect and the fixed 1 is
        // enough.
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT ReadMultiple(ULONG, const PROPSPEC*, PROPVARIANT* out) override
        {
            *out = value;
            // Only the variant itself is copied, so a pointer in it is shared with the reader, who
            // frees that memory. A value with a pointer can therefore be read only once.
            return S_OK;
        }
        HRESULT WriteMultiple(ULONG, const PROPSPEC*, const PROPVARIANT*, PROPID) override { return E_NOTIMPL; }
    } storage;
    // Left unset, since OneValue answers the same whichever property is asked for.
    PROPSPEC spec;
    struct Case
    {
        VARTYPE vt;
        // Held as a double for all types and converted in the switch below. 200 and 60000 would
        // turn negative if read as signed, which proves the unsigned types. 2.5 giving 3 and 7.49
        // giving 7 show rounding to the nearest number, not cutting off.
        double value;
        HRESULT result;
        LONG expected;
    } cases[] = {{VT_I1, -5, S_OK, -5},        {VT_I2, -300, S_OK, -300}, {VT_UI1, 200, S_OK, 200},
                 {VT_UI2, 60000, S_OK, 60000}, {VT_I4, -7, S_OK, -7},     {VT_R4, 2.5, S_OK, 3},
                 {VT_R8, 7.49, S_OK, 7},       {VT_EMPTY, 0, E_FAIL, 0}};
    for (const Case& c : cases) {
        // The values share their memory, so each case starts from a fresh variant without bytes
        // left by the case before.
        storage.value = PROPVARIANT();
        storage.value.vt = c.vt;
        switch (c.vt) {
        case VT_I1: storage.value.cVal = CHAR(c.value); break;
        case VT_I2: storage.value.iVal = SHORT(c.value); break;
        case VT_UI1: storage.value.bVal = BYTE(c.value); break;
        case VT_UI2: storage.value.uiVal = USHORT(c.value); break;
        case VT_I4: storage.value.lVal = LONG(c.value); break;
        case VT_R4: storage.value.fltVal = FLOAT(c.value); break;
        case VT_R8: storage.value.dblVal = c.value; break;
        default: break;
        }
        LONG got = 0;
        EXPECT_EQ(WiaReadLongProperty(&storage, &spec, &got), c.result) << c.vt;
        if (c.result == S_OK) {
            EXPECT_EQ(got, c.expected) << c.vt;
        }
    }
    // GUIDs as a CLSID, as wide text and as narrow text; the variant's memory is freed each time.
    const char* text = "{b96b3cae-0728-11d3-9d7b-0000f81ef32e}";
    for (VARTYPE vt : {VT_CLSID, VT_LPWSTR, VT_LPSTR, VT_I4}) {
        // The old pointer is simply overwritten: the reader has already freed its memory, and
        // freeing it here would do so twice.
        storage.value = PROPVARIANT();
        storage.value.vt = vt;
        if (vt == VT_CLSID) {
            // The reader frees the variant's memory the COM way, so it must come from
            // CoTaskMemAlloc and not from new or malloc.
            storage.value.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
            *storage.value.puuid = WiaImgFmt_JPEG;
        } else if (vt == VT_LPWSTR) {
            // 39 is the text of 38 characters, that is 32 digits, 4 hyphens and 2 braces, plus the
            // closing zero. The text is plain ASCII, so each character can be widened by itself.
            storage.value.pwszVal = static_cast<LPWSTR>(CoTaskMemAlloc(39 * sizeof(WCHAR)));
            for (int i = 0; i < 39; ++i) storage.value.pwszVal[i] = WCHAR(text[i]);
        } else if (vt == VT_LPSTR) {
            storage.value.pszVal = static_cast<LPSTR>(CoTaskMemAlloc(39));
            std::memcpy(storage.value.pszVal, text, 39);
        }
        GUID got = GUID_NULL;
        // A number is no GUID, so VT_I4 must fail, and got is not looked at in that case.
        EXPECT_EQ(WiaReadGuidProperty(&storage, &spec, &got), vt == VT_I4 ? E_FAIL : S_OK) << vt;
        if (vt != VT_I4) {
            EXPECT_TRUE(IsEqualGUID(got, WiaImgFmt_JPEG)) << vt;
        }
    }
    WCHAR bad[] = {'{', 'x', '}', 0};
    GUID g;
    EXPECT_EQ(CLSIDFromString(bad, &g), CO_E_CLASSSTRING);
}

} // namespace
