// Resource references in the draw-object XML. A reference is a child of "properties" ("clipart",
// "picture", "stencil", "frame") that names an album object by its url ("path") and relative flag
// ("relpath"); the outline names its file by the attribute "path" of "object" instead. Reading
// goes through the data manager's confined resolution and opens no file: the album objects made
// here are empty until the page loads its objects' resources.
#pragma once

#include "platform/base/Win32Types.h"
#include "resources/ResTypeTable.h"

class COVObj;
class IXMLDocument;
class IXMLElement;

// Appends the reference element of that name to properties; nothing for a null object.
void WriteResourceRef(IXMLDocument* pDoc, IXMLElement* pProperties, LPCTSTR lpszName, const COVObj* pObj);

// A new album object of the type's class (CPicture for photos, CStencil, CMat, CClipart, ...) for
// the child of properties with that name, not cache-managed; the caller owns it. Null when there
// is no such child, no path or the type is not installed. A refused path (it leaves the type's
// data folders, or names something that is not a regular file) is kept as read in an object
// marked unresolved, which is written back unchanged and opens no file.
COVObj* ReadResourceRef(IXMLElement* pProperties, LPCTSTR lpszName, ResTypeId nType);

// Sets "path" on object to the full file path of the album object; nothing for a null object.
void WriteResourceFilePath(IXMLElement* pObject, const COVObj* pObj);

// Reads "path" of object into the held album object (url and relative flag), or into a new one
// of the type's class when none is held; returns that object, which keeps a refused path as
// above. Null when the type is not installed or there is no path: a held object is then left as
// it was.
COVObj* ReadResourceFilePath(IXMLElement* pObject, ResTypeId nType, COVObj* pHeld);
