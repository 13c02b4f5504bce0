// One replacement of the design generator: an element of a design (a draw object of its first
// page, or a resource type standing for the page's background, design-paper background or border
// frame) and the album object to put there.
#pragma once

#include "platform/mfc/Object.h"

class COVObj;
class CXmlProject;

class CResourceAssignment : public CObject
{
    DECLARE_DYNAMIC(CResourceAssignment)
public:
    // Takes over the resource.
    CResourceAssignment(CObject* pTarget, COVObj* pResource) : m_pTarget(pTarget), m_pResource(pResource) {}
    // The resource goes back to the data manager, which deletes it unless its cache manages it.
    ~CResourceAssignment() override;
    CResourceAssignment(const CResourceAssignment&) = delete;
    CResourceAssignment& operator=(const CResourceAssignment&) = delete;

    CObject* GetTarget() const { return m_pTarget; }
    COVObj* GetResource() const { return m_pResource; }

    // Puts a copy of the resource on the page of the project: a background or design-paper
    // background as the page's background, a border frame as its frame, a picture, clipart,
    // font or colour into the target (or into the given stand-in for it, an object of another
    // copy of the design). Nothing without resource, target or page, or for a resource the
    // target cannot take; true when something changed.
    bool ApplyTo(CXmlProject* pProject, int nPage, CObject* pTargetHere = nullptr) const;

    // The element of a copy of the design that stands where the target stands in the design: a
    // draw object at the same place of page 0, any other target itself; null when not found.
    static CObject* FindCounterpart(const CXmlProject* pDesign, const CXmlProject* pCopy, CObject* pTarget);

private:
    CObject* m_pTarget = nullptr; // not owned
    COVObj* m_pResource = nullptr;
};
