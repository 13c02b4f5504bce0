// The photo information dialog from the program's resources: what it shows of a photo and its
// passe-partout and frame, the rotation's range as it is typed, and the lock.
#include "editor/PhotoInfoDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/user/SpinButtonCtrl.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "resources/Mat.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "support/WindowTestKit.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives an album object its url, category and title through its own archive form.
template <class Load> void Describe(Load load, const char* url, const char* category, const char* title, bool flagged)
{
    CMemFile file;
    {
        // The inner block ends this archive's life before the file is read, because its destructor
        // flushes what it still buffers into the file.
        CArchive out(&file, CArchive::store);
        // The order of the writes has to match what the object's load reads back. The flagged
        // form, used for the photo with SerializeContent, has a DWORD 1 before the url and a DWORD
        // 0 after it. The stencil and the frame go through SerializeFull without these.
        if (flagged)
            out << (DWORD)1 << CString(url) << (DWORD)0 << CString(category) << CString(title);
        else
            out << CString(url) << CString(category) << CString(title);
    }
    // Storing leaves the position at the end of the file, where a load would find nothing to read.
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    load(in);
}

struct PhotoInfoFixture : ::testing::Test
{
    // Texts of the message boxes raised during a test. The handler answers IDOK at once, so no box
    // waits for a user.
    std::vector<std::string> boxes;
    MessageBoxHandler old;
    CPicture photo;
    void SetUp() override
    {
        old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        Describe([this](CArchive& ar) { photo.SerializeContent(ar); }, "/fotos/see.jpg", "Landschaft", "Am See", true);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so the earlier one has to be back in place before the
        // fixture is destroyed.
        SetMessageBoxHandler(old);
        CWnd::DeleteTempMap();
    }
    static std::string Text(CWnd& dlg, int id)
    {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s.GetString();
    }
};

} // namespace

TEST_F(PhotoInfoFixture, ShowsThePhotoAndOnlyTheDecorationItHas)
{
    auto* stencil = new CStencil; // set but not loaded: its texts show, its thumbnail cannot
    Describe([stencil](CArchive& ar) { stencil->SerializeFull(ar, FALSE); }, "/masken/oval.bmp", "Formen", "Oval",
             false);
    photo.SetStencil(stencil);
    struct
    {
        bool withFrame;
        std::vector<std::pair<int, const char*>> texts;
    } cases[] = {
        {false,
         {{IDC_PI_PHOTO_PATH, "/fotos/see.jpg"},
          {IDC_PI_PHOTO_CATEGORY, "Landschaft"},
          {IDC_PI_PHOTO_TITLE, "Am See"},
          {IDC_PI_STENCIL_PATH, "/masken/oval.bmp"},
          {IDC_PI_STENCIL_CATEGORY, "Formen"},
          {IDC_PI_STENCIL_TITLE, "Oval"},
          {IDC_PI_FRAME_PATH, ""},
          {IDC_PI_FRAME_CATEGORY, ""},
          {IDC_PI_FRAME_TITLE, ""}}},
        {true,
         {{IDC_PI_FRAME_PATH, "/rahmen/gold.xml"}, {IDC_PI_FRAME_CATEGORY, "Klassisch"}, {IDC_PI_FRAME_TITLE, "Gold"}}},
    };
    // Both cases work on the same photo, and a frame once set stays for later passes. The case
    // without a frame must therefore come first.
    for (const auto& c : cases) {
        if (c.withFrame) {
            auto* frame = new CMat;
            Describe([frame](CArchive& ar) { frame->SerializeFull(ar, FALSE); }, "/rahmen/gold.xml", "Klassisch",
                     "Gold", false);
            photo.SetFrame(frame);
        }
        CPhotoInfoDlg dlg(&photo, 450, false);
        ASSERT_TRUE(dlg.Create(IDD_PHOTO_INFO, nullptr));
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, "Foto Info");
        for (const auto& [id, text] : c.texts) EXPECT_EQ(Text(dlg, id), text) << id;
        // The angle given to the constructor shows unscaled: 450 appears as "450".
        EXPECT_EQ(Text(dlg, IDC_PI_ROTATION), "450");
        EXPECT_EQ(Text(dlg, IDC_PI_PHOTO_PATH_LABEL), "Dateipfad:");
        EXPECT_EQ(Text(dlg, IDC_PI_FRAME_TITLE_LABEL), "Beschreibung:");
        // Painting with a stencil that holds no picture draws nothing and does not fail.
        EXPECT_FALSE(WindowPicture(dlg.m_hWnd).IsNull());
        dlg.DestroyWindow();
    }
}

TEST_F(PhotoInfoFixture, RotationIsCheckedAsItIsTypedAndLockedObjectsCannotTurn)
{
    struct
    {
        bool locked;
        const char* typed;
        int result; // what DoModal gives after OK, then Cancel when OK is refused
        int angle;
        size_t messages;
    } cases[] = {
        {false, "1200", IDOK, 1200, 0},
        {false, "3599", IDOK, 3599, 0},
        {false, "4000", IDCANCEL, 450, 2}, // once while typing, once for OK
        {true, "", IDOK, 450, 0},
    };
    for (const auto& c : cases) {
        // The boxes of the previous case would otherwise add to this case's count.
        boxes.clear();
        CPhotoInfoDlg dlg(&photo, 450, c.locked);
        // DoModal blocks until the dialog closes, so the checks are queued first and run from its
        // message loop. The captures by reference hold because DoModal returns before the pass
        // ends.
        QTimer::singleShot(0, [&] {
            HWND h = ::FindWindow(nullptr, "Foto Info");
            ASSERT_NE(h, nullptr);
            HWND edit = ::GetDlgItem(h, IDC_PI_ROTATION);
            EXPECT_EQ((::GetWindowLong(edit, GWL_STYLE) & ES_READONLY) != 0, c.locked);
            EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(h, IDC_PI_ROTATION_SPIN)) != FALSE, !c.locked);
            int lo = -1, hi = -1;
            static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(::GetDlgItem(h, IDC_PI_ROTATION_SPIN)))->GetRange(lo, hi);
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 3599);
            // Setting the text makes the edit control notify its parent as typing does, so the
            // range check runs before OK is sent.
            if (*c.typed) ::SetWindowText(edit, c.typed);
            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A refused OK leaves the dialog open, and only Cancel then lets DoModal return. With
            // "4000" the typing raises one box, OK a second, and Cancel gives IDCANCEL; with
            // "3599" OK has already closed the dialog.
            if (::IsWindowVisible(h)) ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.typed;
        // The angle counts only after OK, so the 450 in the refused case is not compared.
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.GetAngle(), c.angle) << c.typed;
        }
        // The exact count also proves that accepted values, up to the limit 3599, raise no box.
        EXPECT_EQ(boxes.size(), c.messages) << c.typed;
    }
}
