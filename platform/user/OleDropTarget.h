// COleDropTarget, COleDataObject: a window's drop target over the desktop's drag and drop. Files
// dragged onto the window arrive as the shell's dropped-file block (CF_HDROP) built from the drop's
// local file addresses; the view the target is registered for gets OnDragEnter, OnDragOver,
// OnDragLeave and OnDrop, as a view of the class library does.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Rect.h"
#include "platform/user/Wnd.h"

#include <string>
#include <vector>

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DVASPECT_CONTENT 1
#define TYMED_NULL 0
#define TYMED_HGLOBAL 1

typedef WORD CLIPFORMAT;

struct FORMATETC
{
    CLIPFORMAT cfFormat = 0;
    void* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_HGLOBAL;
};

struct STGMEDIUM
{
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    void* pUnkForRelease = nullptr;
};

// The head of a dropped-file block; the names follow at pFiles, each ended by a zero, the list
// by a second zero.
struct DROPFILES
{
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};

void ReleaseStgMedium(STGMEDIUM* pMedium);
// The number of files for iFile 0xFFFFFFFF; else the length of the name (without its zero), copied
// into lpszFile when it is given (cut to cch - 1 characters).
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// A dropped-file block of the paths; null without paths.
HGLOBAL MakeDropFiles(const std::vector<std::string>& paths);

class COleDataObject
{
public:
    COleDataObject() = default;
    explicit COleDataObject(std::vector<std::string> files) : m_files(std::move(files)) {}
    // The local regular files among the addresses of a drop (encoded as in a URI list); other
    // addresses and folders are left out. A name keeps its bytes, whether or not they are UTF-8.
    static COleDataObject FromUrls(const std::vector<std::string>& urls);

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, FORMATETC* pFormatEtc = nullptr) const;
    BOOL GetData(CLIPFORMAT cfFormat, STGMEDIUM* pMedium, FORMATETC* pFormatEtc = nullptr) const;
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, FORMATETC* pFormatEtc = nullptr) const;
    const std::vector<std::string>& GetFiles() const { return m_files; }

private:
    std::vector<std::string> m_files; // local files only
};

class COleDropTarget
{
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Lets the window take drops; false when it has no window yet.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }

    // By default each passes the call on to the window when it is a view.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

private:
    CWnd* m_pWnd = nullptr;
    void* m_pFilter = nullptr; // the Qt event filter
};
