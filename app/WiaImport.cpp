#include "app/WiaImport.h"

#include "app/WiaProgressDlg.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

CString WiaFileExtension(const GUID& format, const BYTE* pData, size_t nSize)
{
    if (IsEqualGUID(format, WiaImgFmt_JPEG)) return "jpg";
    if (IsEqualGUID(format, WiaImgFmt_BMP)) return "bmp";
    if (IsEqualGUID(format, WiaImgFmt_PNG)) return "png";
    if (pData && nSize >= 2 && pData[0] == 'B' && pData[1] == 'M') return "bmp";
    if (pData && nSize >= 3 && pData[0] == 0xFF && pData[1] == 0xD8 && pData[2] == 0xFF) return "jpg";
    if (pData && nSize >= 8 && std::memcmp(pData, "\x89PNG\r\n\x1a\n", 8) == 0) return "png";
    return CString();
}

HRESULT WiaTransferWithProgress(IWiaItem* pItem, HWND hParent, std::vector<BYTE>& bytes, GUID* pFormat)
{
    bytes.clear();
    if (!pItem) return E_POINTER;
    auto* dlg = new CWiaProgressDlg(hParent);
    dlg->AddRef();
    std::atomic<bool> done{false};
    HRESULT result = E_FAIL;
    std::vector<BYTE> received;
    GUID format{};
    pItem->AddRef();
    std::thread worker([&] {
        // The worker talks to the dialog only through the posting callback.
        WiaDefaultProgressCallback(1, 0, dlg);
        result = pItem->Transfer(received, &format);
        if (SUCCEEDED(result)) WiaDefaultProgressCallback(4, 100, dlg);
        done = true;
    });
    while (!done) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    pItem->Release();
    const bool cancelled = dlg->Cancelled() != 0;
    dlg->Release();
    if (cancelled) return S_FALSE;
    if (SUCCEEDED(result)) {
        bytes.swap(received);
        if (pFormat) *pFormat = format;
    }
    return result;
}
