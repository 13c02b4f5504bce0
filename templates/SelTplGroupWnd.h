// The group of UI mode 2: the template view, its progress control, the category window and the
// toolbars 1046 and 1047; it keeps the category and album chosen in the category window.
#pragma once

#include "templates/SelGroupBase.h"

class CCategory;
class CSelectTplView;
class CTplAlbum;
class CXMLToolbar;

class CSelTplGroupWnd : public CSelGroupBase
{
    DECLARE_DYNAMIC(CSelTplGroupWnd)
public:
    // The template view, given the group's progress control.
    CSelectTplView* GetTplView() const;
    void SetCategory(CCategory* pCategory) { m_pCategory = pCategory; }
    CCategory* GetCategory() const { return m_pCategory; }
    void SetAlbum(CTplAlbum* pAlbum) { m_pAlbum = pAlbum; }
    CTplAlbum* GetAlbum() const { return m_pAlbum; }
    // The album chosen in the category window: any running load stops, the album is remembered
    // and the template view loads it for the side.
    void ShowAlbum(CTplAlbum* pAlbum, bool bBack);
    // Empties the template view and repaints it; the category window lists the category's albums.
    void RefreshView();
    void ShowGroup(bool bShow) override;
    void OnIdleUpdate() override;
    // Prints the master template of the selected family as the new current project.
    void PrintSelection();

private:
    void findToolbars();
    CCategory* m_pCategory = nullptr; // not owned
    CTplAlbum* m_pAlbum = nullptr;    // not owned
    CXMLToolbar* m_pToolbar = nullptr;
    CXMLToolbar* m_pSideToolbar = nullptr;
};
