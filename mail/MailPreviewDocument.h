// The pages of a project about to be mailed, one picture per page at the picture percentage,
// and the current page rendered at the zoom into an off-screen bitmap for the preview view.
#pragma once

#include "platform/Afx.h"
#include "platform/mfc/List.h"
#include "platform/mfc/Rect.h"
#include "platform/user/Document.h"

class CDC;
class CPictureInfo;
class CXmlProject;

class CMailPreviewDocument : public CDocument
{
    DECLARE_DYNCREATE(CMailPreviewDocument)
public:
    CMailPreviewDocument();
    ~CMailPreviewDocument() override;

    void SetProject(CXmlProject* pProject) { m_project = pProject; }
    int GetPageCount() const;
    // Builds the pictures for the percentage (brought into 10 to 300) unless they are built at it.
    void SetPercent(const int& nPercent);
    int GetBuiltPercent() const { return m_builtPercent; }
    void SetCurrentPage(const int& nIndex);
    int GetCurrentPage() const { return m_currentPage; }
    void SetZoom(const int& nZoom) { m_zoom = nZoom; }
    int GetZoom() const { return m_zoom; }

    void SetCurrentPicture(CPictureInfo* pPicture);
    bool RenderCurrentPicture();
    void Refresh();

    CSize GetRenderedSize() const { return m_renderedSize; }
    CSize GetPictureSize() const { return m_pictureSize; }
    CDC* GetMemDC() const { return m_memDC; }

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;

private:
    bool BuildPagePictures();
    CView* FirstPreviewView() const;
    void FreeRendering();

    CPtrList m_pictures; // CPictureInfo*, owned
    CPictureInfo* m_currentPicture = nullptr;
    CXmlProject* m_project = nullptr; // not owned
    CDC* m_memDC = nullptr;
    int m_builtPercent = -1;
    int m_currentPage = 0;
    int m_zoom = 100;
    CSize m_renderedSize{0, 0};
    CSize m_pictureSize{0, 0};
    HBITMAP m_oldBitmap = nullptr;
};
