#include "project/NameValueItem.h"

IMPLEMENT_DYNCREATE(CNameValueItem, CObject)
