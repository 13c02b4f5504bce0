// A document and its frame window shown inside a dialog page, over the area of one of the page's
// controls.
#pragma once

#include "platform/user/Wnd.h"

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

// Makes an object of the class registered under name; null when there is none or it is no T.
template <class T> T* CreateObjectOfClass(const char* name)
{
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    CObject* made = cls ? cls->CreateObject() : nullptr;
    T* object = dynamic_cast<T*>(made);
    if (!object) delete made;
    return object;
}

// Creates frame as a child of page over the control areaId (at the origin with no size when the
// control is missing), its views taking doc; viewClass may be null when the frame makes its own.
// A frame that fails deletes itself; doc is then deleted too and false returned.
bool CreateChildFrame(CWnd* page, UINT areaId, CFrameWnd* frame, CDocument* doc, CRuntimeClass* viewClass = nullptr);

// Makes the document and the frame registered under docClass and frameClass, shows them over
// areaId as CreateChildFrame does and starts a new document. frame and doc name what was shown as
// soon as it is (the frame's views then own the document); false when a step fails.
bool HostNewDocument(CWnd* page, UINT areaId, const char* docClass, const char* frameClass, CFrameWnd*& frame,
                     CDocument*& doc);

// A hosted document that no view took is deleted as its page goes; doc is null afterwards.
void DeleteUnviewedDocument(CDocument*& doc);
