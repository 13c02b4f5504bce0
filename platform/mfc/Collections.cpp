/*
 * Defines the run-time class data of the list, array and map classes. Those set up through the
 * local macro also get a CreateObject that makes an empty collection on the heap; the rest are
 * only dynamic.
 */
#include "platform/mfc/Collections.h"

// CObject is named as the base because a template such as CArray has no run-time class of its own.
#define IMPLEMENT_COLLECTION_SERIAL(class_name)                                                                        \
    CObject* class_name::CreateObject() { return new class_name; }                                                     \
    IMPLEMENT_RUNTIMECLASS(class_name, CObject, 1, class_name::CreateObject)

IMPLEMENT_COLLECTION_SERIAL(CObList)
IMPLEMENT_COLLECTION_SERIAL(CStringList)
IMPLEMENT_COLLECTION_SERIAL(CObArray)
IMPLEMENT_COLLECTION_SERIAL(CStringArray)
IMPLEMENT_COLLECTION_SERIAL(CDWordArray)

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CWordArray, CObject)
IMPLEMENT_DYNAMIC(CByteArray, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)
