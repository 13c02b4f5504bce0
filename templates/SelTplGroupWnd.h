// The group of UI mode 2: the template view, its progress control, the category window and the
// toolbars 1046 and 1047; it keeps the category and album chosen in the category window.
#pragma once

#include "templates/SelGroupBase.h"

class CCategory;
class CPrjType;
class CSelectTplView;
class CTplAlbum;
class CXMLToolbar;
class CXmlProject;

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
    // Mails the master template of the selected family as a project of its own, deleted after.
    void MailSelection();

private:
    // The selected family's master template as a new project with its category, a copy of the
    // current user and the resources of all pages; null (after 31291) without a selection.
    CXmlProject* masterProjectOfSelection(CPrjType*& pType);
    void findToolbars();
    CCategory* m_pCategory = nullptr; // not owned
    CTplAlbum* m_pAlbum = nullptr;    // not owned
    CXMLToolbar* m_pToolbar = nullptr;
    CXMLToolbar* m_pSideToolbar = nullptr;
};
