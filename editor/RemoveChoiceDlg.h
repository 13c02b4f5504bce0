// "Entfernen": the family of small dialogs that ask, before a delete, what of an object (or of the
// page) to remove: the object itself, its frame, its passe-partout, the page background, the card
// border. Each member names its dialog, its boxes' starting states and its enabling rule; the
// caller reads the answers after OK.
#pragma once

#include "platform/user/Dialog.h"

class CRemoveChoiceDlg : public CDialog
{
public:
    // How the boxes enable one another.
    enum class Rule {
        None,        // every box stays enabled
        Framed,      // the frame box only with a frame; without one the object box starts checked
        Picture,     // likewise for the passe-partout and the frame
        ObjectLocks, // the object box checked disables the frame box, cleared enables it
    };
    struct Presence
    {
        bool bFrame = false;
        bool bStencil = false;
        bool bBackground = false;
        bool bCardBorder = false;
    };

    CRemoveChoiceDlg(UINT nIDTemplate, Rule rule, const Presence& presence, CWnd* pParent);
    ~CRemoveChoiceDlg() override = default;

    bool IsRemoveObject() const { return m_nObject > 0; }
    int GetRemoveFrame() const { return m_nFrame; }
    int GetRemoveStencil() const { return m_nStencil; }
    bool IsRemoveBackground() const { return m_nBackground > 0; }
    bool IsRemoveCardBorder() const { return m_nCardBorder > 0; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBox(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    // The state of a box by its id; null for an id of no box.
    int* StateOf(UINT nId);
    bool Has(UINT nId) const;
    void Enable(UINT nId, bool bEnable);
    // Boxes that flip themselves (automatic check boxes) rather than being flipped here.
    bool Automatic() const;

    UINT m_nTemplate;
    Rule m_rule;
    int m_nObject = 0;
    int m_nFrame = 0;
    int m_nStencil = 0;
    int m_nBackground = 0;
    int m_nCardBorder = 0;
};
