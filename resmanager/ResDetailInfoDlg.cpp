/*
 * Gathers what is known of one object into three strings and a set of controls, then paints a
 * preview of it. OnInitDialog picks the texts by the object's class before the base class copies
 * them into the controls; design papers then get their product fields from a list file, which
 * needs those controls to exist. The product request for such a paper is later read back out of
 * the same controls. OnPaint takes its frame from the preview control that OnInitDialog has
 * resized, and uses the info text as the face name for fonts.
 */
#include "resmanager/ResDetailInfoDlg.h"

#include "core/DesignPaperInfo.h"
#include "pictures/DetailInfoDlg.h"
#include "platform/base/WholeFile.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "resmanager/ProductAddress.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/ResType.h"
#include "resources/Stencil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CResDetailInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(IDC_RDI_INTERNET, OnInfoPerInternet)
    ON_COMMAND(IDC_RDI_FULL_VIEW, OnFullView)
    ON_COMMAND(IDC_RDI_DETAIL_INFO, OnShowDetailInfo)
END_MESSAGE_MAP()

namespace {

// 4 MiB, or 4,194,304 bytes: the upper limit handed to the reader of the design-paper list.
constexpr size_t kMaxListBytes = 4u << 20;

// Empty when there is no data manager or it does not know the type, so the type field then stays
// blank.
CString typeName(ResTypeId id)
{
    CResType* type = g_pDataManager ? g_pDataManager->FindResType(id) : nullptr;
    return type ? type->GetName() : CString();
}

// The name follows from the file format alone; the compression a particular file uses is not
// looked up.
CString compressionName(int format)
{
    switch (format) {
    case IMG_FILE_JPEG: return "JPEG";
    case IMG_FILE_PNG: return "PNG (Deflate)";
    case IMG_FILE_BMP: return "BMP";
    case IMG_FILE_PCX: return "PCX (RLE)";
    case IMG_FILE_WMF: return "WMF";
    case IMG_FILE_EMF: return "EMF";
    case IMG_FILE_ICO: return "ICO";
    default: return "---";
    }
}

} // namespace

CResDetailInfoDlg::CResDetailInfoDlg(COVObj* pObj, UINT nTemplateId, CWnd* pParent)
    : CDialog(nTemplateId, pParent), m_nTemplateId(nTemplateId), m_pObject(pObj)
{}

void CResDetailInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The path is shown, never read back; stored paths keep their own separators.
    CString shownPath(ToNativeSeparators(m_strPath.str()).c_str());
    DDX_Text(pDX, IDC_RDI_PATH, shownPath);
    DDX_Text(pDX, IDC_RDI_INFO, m_strInfo);
    DDX_Text(pDX, IDC_RDI_TYPE, m_strType);
}

BOOL CResDetailInfoDlg::PreTranslateMessage(MSG* pMsg)
{
    // A tooltip control sees mouse messages only when they are relayed to it. The check covers
    // messages that arrive before OnInitDialog has created it.
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// The templates do not all hold the same controls, so an id that is absent from the current one is
// passed over.
void CResDetailInfoDlg::setField(int nId, const CString& strText)
{
    if (CWnd* w = GetDlgItem(nId)) w->SetWindowText(strText);
}

// Returns an empty string when the template has no such control.
CString CResDetailInfoDlg::fieldText(int nId) const
{
    CString text;
    if (CWnd* w = GetDlgItem(nId)) w->GetWindowText(text);
    return text;
}

BOOL CResDetailInfoDlg::OnInitDialog()
{
    CString localPath;
    // Stays true for a null object and for fonts as well; their localPath is empty, so the file
    // fields show 0 and "---".
    bool fileInfo = true;
    COVObj* obj = m_pObject;
    // Two forms of the location are kept: the url is what the dialog shows, while the file path is
    // what the picture data is read from.
    auto fromFile = [&](ResTypeId type) {
        m_strPath = g_pDataManager ? g_pDataManager->GetObjectUrl(obj) : CString();
        localPath = g_pDataManager ? g_pDataManager->GetObjectFilePath(obj) : CString();
        m_strInfo = obj->GetTitle();
        m_strType = typeName(type);
    };
    if (!obj) {
    } else if (obj->IsKindOf(RUNTIME_CLASS(CPicture))) {
        fromFile(ResTypeId::Photo);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CBCFrame))) {
        fromFile(ResTypeId::BCFrame);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CClipart))) {
        fromFile(ResTypeId::Clipart);
    } else if (obj->IsKindOf(RUNTIME_CLASS(COutline))) {
        fromFile(ResTypeId::Outline);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CStencil))) {
        fromFile(ResTypeId::Stencil);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CMat))) {
        // Design papers must be tested before CBackground, because IsKindOf also accepts base
        // classes and they would otherwise be taken for plain backgrounds. ProductRequest keeps
        // the same order.
        fromFile(ResTypeId::Mat);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDPBackground))) {
        m_strPath = g_pDataManager ? g_pDataManager->GetObjectUrl(obj) : CString();
        m_strInfo = obj->GetTitle();
        m_strType.LoadString(IDS_RDI_PREVIEW);
        fileInfo = false;
    } else if (obj->IsKindOf(RUNTIME_CLASS(CBackground))) {
        fromFile(ResTypeId::Background);
    } else if (obj->IsKindOf(RUNTIME_CLASS(COVFont))) {
        m_strPath = g_pDataManager ? g_pDataManager->GetObjectUrl(obj) : CString();
        m_strInfo = obj->GetTitle();
        m_strType = typeName(ResTypeId::Font);
    } else if (auto* text = dynamic_cast<COVText*>(obj)) {
        m_strInfo = text->GetText();
        m_strType = typeName(ResTypeId::Text);
        fileInfo = false;
    } else if (auto* color = dynamic_cast<COVColor*>(obj)) {
        m_strInfo = color->GetName();
        fileInfo = false;
    }
    // The base class runs the data exchange that fills the controls, so the three strings have to
    // be set before this call, and setField works only after it.
    CDialog::OnInitDialog();
    if (obj && obj->IsKindOf(RUNTIME_CLASS(CDPBackground))) {
        ReadDesignPaperInfo();
        // The lookup may have replaced the path and the info text after the first exchange, so
        // they are written to the controls again.
        UpdateData(FALSE);
    }
    if (fileInfo) {
        ImageFileInfo info;
        // The path must be present and the reader must return 1; otherwise info is not used, and
        // each number below is shown as 0.
        const bool known = !localPath.IsEmpty() && ImgGetFileInfo(ResolvePath(localPath.str()).c_str(), &info) == 1;
        CString n;
        auto number = [&](long v) {
            n.Format("%ld", known ? v : 0L);
            return n;
        };
        setField(IDC_RDI_WIDTH, number(info.width));
        setField(IDC_RDI_HEIGHT, number(info.height));
        setField(IDC_RDI_BPP, number(info.bitsPerPixel));
        setField(IDC_RDI_FILE_SIZE, number(long(info.fileSize)));
        setField(IDC_RDI_COMPRESSION, known ? compressionName(info.format) : CString("---"));
    }
    if (m_toolTip.Create(this)) {
        m_toolTip.Activate(TRUE);
        if (CWnd* button = GetDlgItem(IDC_RDI_INTERNET)) m_toolTip.AddTool(button, IDS_RDI_INFO_TIP);
    }
    // localPath is set only for the kinds that went through fromFile; for design papers, fonts,
    // texts and colours the check gets an empty path.
    if (CWnd* more = GetDlgItem(IDC_RDI_DETAIL_INFO))
        more->ShowWindow(CDetailInfoDlg::HasDetailInfo(localPath) ? SW_SHOW : SW_HIDE);
    if (obj && !obj->IsKindOf(RUNTIME_CLASS(COVText)))
        if (CWnd* area = GetDlgItem(IDC_RDI_PREVIEW)) {
            // GetWindowRect gives screen coordinates but MoveWindow expects those of the parent's
            // client area, hence the conversion. The size is 150 by 150 pixels whatever dialog
            // units the template uses, and OnPaint reads it back from the control.
            CRect rc;
            area->GetWindowRect(&rc);
            ScreenToClient(&rc);
            area->MoveWindow(rc.left, rc.top, 150, 150, TRUE);
        }
    return TRUE;
}

// Needs the dialog's controls and an m_strPath that still holds the object's url, since that is
// the search key. A successful call overwrites the key with the folder, so a second call would
// search for something else. On any early return, the strings and controls stay as they were.
void CResDetailInfoDlg::ReadDesignPaperInfo()
{
    if (!g_pDataManager) return;
    // Outside input: read whole up to a limit and taken apart by its separators only.
    std::string text;
    const CString list = g_pDataManager->GetDataFolder() + "\\DPBackgrounds\\DPB_Info.txt";
    if (ReadWholeFile(ResolvePath(list.str()).c_str(), text, kMaxListBytes) != 0) return;
    const DesignPaperInfo::Entry paper = DesignPaperInfo::Find(text, m_strPath.str());
    if (!paper.found) return;
    // The position in this table is the field's index in the list entry, so the order must match
    // DesignPaperInfo. Index 9 has no control id because that field goes into m_strInfo, which the
    // data exchange shows.
    static const int fieldIds[DesignPaperInfo::kFieldCount] = {
        IDC_RDI_PRODUCER,  IDC_RDI_MADE,         IDC_RDI_ORDER_NUMBER, IDC_RDI_CATEGORY1, IDC_RDI_CATEGORY2,
        IDC_RDI_ARTICLE,   IDC_RDI_PRODUCT_NAME, IDC_RDI_SHEET_FORMAT, IDC_RDI_FORMAT,    0,
        IDC_RDI_LANDSCAPE, IDC_RDI_PORTRAIT,     IDC_RDI_SIDES};
    // The list holds text in a legacy encoding while the dialog works with UTF-8, so each value is
    // converted before it is shown.
    setField(IDC_RDI_FILE_NAME, LegacyTextToUtf8(paper.name).c_str());
    setField(IDC_RDI_EXTENSION, LegacyTextToUtf8(paper.extension).c_str());
    m_strPath = LegacyTextToUtf8(paper.folder).c_str();
    // An entry may hold fewer fields than the table; the controls of the fields that were not read
    // keep their contents.
    for (int i = 0; i < paper.fieldsRead && i < DesignPaperInfo::kFieldCount; ++i) {
        const CString value(LegacyTextToUtf8(paper.fields[size_t(i)]).c_str());
        if (i == 9)
            m_strInfo = value;
        else
            setField(fieldIds[i], value);
    }
}

// Producer "A-B Co" and order number "12-34" give "AB1234": the first three characters are "A-B",
// of which the hyphen is dropped, and the order number is filtered in full.
CString CResDetailInfoDlg::MakeProductCode(const CString& strProducer, const CString& strOrderNumber)
{
    // Characters, not bytes: a producer's umlaut stays whole. Multiplication and division signs
    // are the only non-letters from U+00C0 on in Latin-1; stray bytes are no letters.
    auto letterOrDigit = [](char32_t cp) {
        // The range check comes first because isalnum is defined only for unsigned char values and
        // EOF.
        if (cp < 0x80) return std::isalnum(int(cp)) != 0;
        return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0xDC00 && cp <= 0xDCFF);
    };
    std::string code;
    auto take = [&](const std::string& text, size_t maxCharacters) {
        size_t count = 0;
        // Utf8Decode moves i past the character it reads, so the loop header only advances count.
        // Dropped characters count too: the limit applies to the characters looked at, not to
        // those kept.
        for (size_t i = 0; i < text.size() && count < maxCharacters; ++count)
            if (const char32_t cp = Utf8Decode(text, i); letterOrDigit(cp)) Utf8Append(code, cp);
    };
    take(strProducer.str(), 3);
    take(strOrderNumber.str(), std::string::npos);
    return CString(code.c_str());
}

// A clipart gives 903 and "401". When the result is false, nRequest is already 903 but strCode is
// left as the caller passed it, so neither should be used.
bool CResDetailInfoDlg::ProductRequest(int& nRequest, CString& strCode) const
{
    const COVObj* obj = m_pObject;
    nRequest = 903;
    if (!obj) return false;
    if (obj->IsKindOf(RUNTIME_CLASS(CBCFrame)))
        strCode = "406";
    else if (obj->IsKindOf(RUNTIME_CLASS(CClipart)))
        strCode = "401";
    else if (obj->IsKindOf(RUNTIME_CLASS(CDPBackground))) {
        nRequest = 906;
        // The code comes from the controls, not from the object, so it depends on the dialog being
        // open and on ReadDesignPaperInfo having filled them.
        strCode = MakeProductCode(fieldText(IDC_RDI_PRODUCER), fieldText(IDC_RDI_ORDER_NUMBER));
    } else if (obj->IsKindOf(RUNTIME_CLASS(CBackground)))
        strCode = "402";
    else if (obj->IsKindOf(RUNTIME_CLASS(CStencil)))
        strCode = "404";
    else if (obj->IsKindOf(RUNTIME_CLASS(CMat)))
        strCode = "405";
    else if (obj->IsKindOf(RUNTIME_CLASS(CPicture)))
        strCode = "407";
    else if (obj->IsKindOf(RUNTIME_CLASS(COVText)))
        strCode = "408";
    else if (obj->IsKindOf(RUNTIME_CLASS(COutline)))
        strCode = "409";
    else
        return false;
    return true;
}

void CResDetailInfoDlg::OnInfoPerInternet()
{
    int request = 0;
    CString code;
    // A font or a colour has no product page: the pattern alone has conversions left and is refused.
    const CString address = ProductRequest(request, code) ? FormatProductAddress(ProductWebPattern(), request, code)
                                                          : WithoutConversions(ProductWebPattern());
    OpenProductAddress(address);
}

void CResDetailInfoDlg::OnFullView()
{
    // No album is handed over, so the show has just this one object.
    if (m_pObject) ShowObjectFullScreen(nullptr, m_pObject, this, true);
}

void CResDetailInfoDlg::OnShowDetailInfo()
{
    CDetailInfoDlg dlg(m_pObject, nullptr);
    dlg.DoModal();
}

void CResDetailInfoDlg::OnPaint()
{
    // Must be created before any return: its BeginPaint validates the update region, and without
    // that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    COVObj* obj = m_pObject;
    CWnd* areaWnd = GetDlgItem(IDC_RDI_PREVIEW);
    if (!obj || !areaWnd || obj->IsKindOf(RUNTIME_CLASS(COVText))) return;
    CRect area;
    areaWnd->GetWindowRect(&area);
    ScreenToClient(&area);
    // Light lines at the left and top and dark ones at the right and bottom form a border just
    // outside the preview area, so the fill below does not cover it.
    CPen light(PS_SOLID, 1, RGB(238, 238, 238)), dark(PS_SOLID, 1, RGB(68, 68, 68));
    CPen* old = dc.SelectObject(&light);
    dc.MoveTo(area.left - 2, area.bottom + 1);
    dc.LineTo(area.left - 2, area.top - 2);
    dc.LineTo(area.right + 2, area.top - 2);
    dc.SelectObject(&dark);
    dc.MoveTo(area.right + 1, area.top - 1);
    dc.LineTo(area.right + 1, area.bottom + 1);
    dc.LineTo(area.left - 2, area.bottom + 1);
    // The old pen goes back before the two local pens are destroyed, because a GDI object must not
    // be deleted while it is selected in a device context.
    dc.SelectObject(old);
    dc.FillSolidRect(&area, RGB(221, 221, 221));

    if (auto* color = dynamic_cast<COVColor*>(obj)) {
        dc.FillSolidRect(&area, color->GetColor());
        return;
    }
    if (obj->IsKindOf(RUNTIME_CLASS(COVFont))) {
        // The system font supplies usable values for the fields that are not set here. A width of
        // 0 lets GDI choose one that suits the height.
        LOGFONT lf{};
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
        lf.lfHeight = 60;
        lf.lfWidth = 0;
        // lfFaceName has room for 32 characters including the terminator, so the name is cut to 31
        // bytes. m_strInfo holds the font's title, set in OnInitDialog.
        const std::string face = m_strInfo.str().substr(0, 31);
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        lf.lfFaceName[face.size()] = '\0';
        CFont font;
        if (!font.CreateFontIndirect(&lf)) return;
        CFont* oldFont = dc.SelectObject(&font);
        const int mode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(RGB(255, 255, 255));
        // The capitals start 5 below the top of the area and the small letters 80 below it, which
        // keeps the two rows of height 60 apart.
        CRect upper(area.left + 2, area.top + 5, area.right - 2, area.bottom), lower(area);
        lower.top += 80;
        dc.DrawText("ABC", -1, &upper, DT_CENTER | DT_WORDBREAK);
        dc.DrawText("abc", -1, &lower, DT_CENTER | DT_WORDBREAK);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(mode);
        dc.SelectObject(oldFont);
        return;
    }
    // The loaded picture of the kind, else the thumbnail.
    const CPictureInfo* picture = nullptr;
    // These kinds show their picture only when it is already loaded; painting does not load it for
    // them.
    if (auto* photo = dynamic_cast<CPicture*>(obj))
        picture = photo->HasPicture() ? photo->GetPictureInfo() : nullptr;
    else if (auto* clip = dynamic_cast<CClipart*>(obj))
        picture = clip->IsLoaded() ? clip->GetPicture() : nullptr;
    else if (auto* outline = dynamic_cast<COutline*>(obj))
        picture = outline->IsLoaded() ? outline->GetPicture() : nullptr;
    else if (auto* stencil = dynamic_cast<CStencil*>(obj))
        picture = stencil->IsLoaded() ? stencil->GetPicture() : nullptr;
    else if (auto* mat = dynamic_cast<CMat*>(obj))
        picture = mat->IsLoaded() ? mat->GetFramePicture() : nullptr;
    else if (auto* background = dynamic_cast<CBackground*>(obj)) {
        // Backgrounds are the exception and are loaded on their first painting. If there is still
        // no picture afterwards, the thumbnail below stands in.
        if (!background->IsLoaded()) background->Load();
        picture = background->GetPicture();
    } else
        return;
    if (!picture) picture = obj->GetThumbnail();

    if (CWnd* pathWnd = GetDlgItem(IDC_RDI_PATH)) {
        CRect rc;
        pathWnd->GetWindowRect(&rc);
        ScreenToClient(&rc);
        CFont font;
        LOGFONT lf{};
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
        lf.lfHeight = 12;
        lf.lfWidth = 0;
        lf.lfWeight = 0;
        std::strcpy(lf.lfFaceName, "Arial");
        const bool made = font.CreateFontIndirect(&lf) != FALSE;
        // When the font cannot be made, the path is drawn in the font already selected, and
        // oldFont stays null so that nothing is put back.
        CFont* oldFont = made ? dc.SelectObject(&font) : nullptr;
        const int mode = dc.SetBkMode(TRANSPARENT);
        // DT_PATH_ELLIPSIS shortens a long path in its middle and keeps the part after the last
        // backslash readable.
        dc.DrawText(ToNativeSeparators(m_strPath.str()).c_str(), -1, &rc, DT_SINGLELINE | DT_PATH_ELLIPSIS);
        dc.SetBkMode(mode);
        if (oldFont) dc.SelectObject(oldFont);
    }
    // A bitmap height may be negative to mark rows stored from the top down, so only its absolute
    // value counts for the proportions.
    const double w = picture ? double(picture->GetWidth()) : 0,
                 h = picture ? double(std::abs(picture->GetHeight())) : 0;
    // A damaged picture with a side of 0 draws nothing.
    if (w <= 0 || h <= 0) return;
    // Fits the picture into the area with its proportions kept and centres it. A picture of 300 by
    // 200 has r = 1.5; a 150 by 150 area has ratio 1, so the second branch applies: 150 / 1.5 =
    // 100, leaving 50, and 25 are taken off at the top and bottom.
    const double r = w / h;
    CRect target = area;
    if (double(area.Width()) / area.Height() > r)
        target.DeflateRect(int(area.Width() - area.Height() * r) / 2, 0);
    else
        target.DeflateRect(0, int(area.Height() - area.Width() / r) / 2);
    picture->Draw(&dc, target, SRCCOPY, TRUE);
}
