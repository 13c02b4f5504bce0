// What the details view asks of each of its panels: show an object (applying pending edits
// first unless told to keep them), tell whether the fields differ from it, write them into it and
// save, and the panel's size when it was made.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

#include <cstdint>
#include "platform/user/Dialog.h"

class CFrameWnd;

class CTplInfoPanelBase : public CDialog
{
public:
    explicit CTplInfoPanelBase(UINT nIDTemplate) : CDialog(nIDTemplate), m_nTemplate(nIDTemplate) {}
    // The object as the message carried it (a record for templates). False, with the panel left
    // on its object, when its pending edits could not be saved.
    BOOL SetObject(LPARAM object, BOOL bKeep);
    virtual BOOL IsModified() = 0;
    virtual BOOL ApplyChanges(BOOL bNotify) = 0;
    CSize GetInitialSize() const { return m_sizeInitial; }
    BOOL CreatePanel(CWnd* pParent);
    // "%A, %B %d, %Y, %H:%M:%S" in local time; empty when the time cannot be converted.
    static CString FormatTime(int64_t t);

protected:
    virtual BOOL HasObject() const = 0;
    virtual void Fill(LPARAM object) = 0;
    CFrameWnd* GetManagerFrame() const;
    LRESULT SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // A failed save: the message with the file that could not be written.
    static void ReportSaveFailure(const CString& strPath);

    UINT m_nTemplate;
    CSize m_sizeInitial{0, 0};
};
