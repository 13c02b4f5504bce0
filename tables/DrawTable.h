// The table draw object and the base of the table-like objects (calendars, playlists, folder
// lists): a table model of cells laid out in the object's rectangle, with an optional mat frame.
#pragma once

#include "drawing/DrawObj.h"

class CMat;
class CTableModel;

class CDrawTable : public CDrawObj
{
    DECLARE_DYNAMIC(CDrawTable)
public:
    CDrawTable() = default;
    ~CDrawTable() override;
    CDrawTable(const CDrawTable&) = delete;
    CDrawTable& operator=(const CDrawTable&) = delete;

    CMat* GetFrame() override { return m_pMat; }
    bool HasFrame() override { return m_pMat != nullptr; }

    CTableModel* GetTableModel() const { return m_pModel; }
    // Takes the model out without deleting it.
    CTableModel* DetachTableModel();
    // Replaces the model, deleting the old one.
    void SetTableModel(CTableModel* pModel);
    // The mat frame, or none; detaching forgets it without deleting it.
    CMat* DetachMat();
    void SetMat(CMat* pMat);
    // Lays the cells out again from the object's properties.
    virtual void BuildTable() { ++m_nBuildCount; }
    int GetBuildCount() const { return m_nBuildCount; }

private:
    CTableModel* m_pModel = nullptr;
    CMat* m_pMat = nullptr;
    int m_nBuildCount = 0;
};
