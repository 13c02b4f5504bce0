/*
 * Reads a fixed set of metadata fields from a picture file and lists those that are present. One
 * table drives both the quick test HasDetailInfo and the full read ReadFields, and both count a
 * field as present when the reader returns more than 0 bytes. The dialog resolves its object to a
 * file path and fills the list from ReadFields.
 */
#include "pictures/DetailInfoDlg.h"

#include "platform/imaging/FileComment.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <memory>

namespace {

// The order of the entries is the order of the rows shown.
const struct
{
    int type;
    UINT label;
} kFields[] = {
    {IMG_CMNT_DATETIME, IDS_DI_DATETIME},
    {IMG_CMNT_DESCRIPTION, IDS_DI_DESCRIPTION},
    {IMG_CMNT_MAKE, IDS_DI_MAKE},
    {IMG_CMNT_MODEL, IDS_DI_MODEL},
    {IMG_CMNT_EXIFVERSION, IDS_DI_EXIFVERSION},
    {IMG_CMNT_EXPOSURETIME, IDS_DI_EXPOSURE},
    {IMG_CMNT_FLASH, IDS_DI_FLASH},
    {IMG_CMNT_FOCALLENGTH, IDS_DI_FOCALLENGTH},
    {IMG_CMNT_XRESOLUTION, IDS_DI_XRESOLUTION},
    {IMG_CMNT_YRESOLUTION, IDS_DI_YRESOLUTION},
};
const size_t kBuffer = 1024;

} // namespace

CDetailInfoDlg::CDetailInfoDlg(COVObj* pObj, CWnd* pParent) : CDialog(IDD_DETAIL_INFO, pParent), m_pObj(pObj) {}

bool CDetailInfoDlg::HasDetailInfo(const CString& strPath)
{
    auto buffer = std::make_unique<BYTE[]>(kBuffer);
    for (const auto& f : kFields)
        if (ImgReadFileComment(strPath, f.type, buffer.get(), kBuffer) > 0) return true;
    return false;
}

std::vector<std::pair<CString, CString>> CDetailInfoDlg::ReadFields(const CString& strPath)
{
    std::vector<std::pair<CString, CString>> rows;
    for (const auto& f : kFields) {
        auto buffer = std::make_unique<BYTE[]>(kBuffer);
        const int n = ImgReadFileComment(strPath, f.type, buffer.get(), kBuffer);
        if (n <= 0) continue;
        // The value is ended with a zero inside the buffer: 20 bytes put it at index 20, while a
        // full 1024 bytes lose the last one to it at index 1023.
        buffer[std::min<size_t>(size_t(n), kBuffer - 1)] = 0;
        CString label, value;
        label.LoadString(f.label);
        if (f.type == IMG_CMNT_FLASH)
            value.LoadString((buffer[0] & 1) ? IDS_DI_FLASH_ON : IDS_DI_FLASH_OFF); // bit 0: the flash fired
        else
            value = reinterpret_cast<const char*>(buffer.get());
        rows.emplace_back(label, value);
    }
    return rows;
}

void CDetailInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DI_LIST, m_list);
}

BOOL CDetailInfoDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which ties m_list to its control, so columns and rows can
    // be added only afterwards.
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, "", LVCFMT_LEFT, 250);
    // Without a data manager or an object the path is empty and the list stays without rows.
    const CString path = g_pDataManager && m_pObj ? g_pDataManager->GetObjectFilePath(m_pObj) : CString();
    if (!path.IsEmpty())
        for (const auto& [label, value] : ReadFields(path)) {
            // InsertItem returns the row's index, which the value in the second column needs.
            const int i = m_list.InsertItem(m_list.GetItemCount(), label);
            m_list.SetItemText(i, 1, value);
        }
    return TRUE;
}
