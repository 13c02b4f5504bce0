// The product pages of the resource browsers: the "Web" setting is a pattern that takes a request
// number and an item code; only a complete http or https address ever reaches the desktop.
#pragma once

#include "platform/mfc/String.h"

class COVAlbum;
class COVObj;
class CWnd;

// The profile value "Web" of "Settings"; empty when there is none.
CString ProductWebPattern();
// The pattern with its one "%d" and the "%s" after it filled and "%%" made "%"; empty for any
// other pattern.
CString FormatProductAddress(const CString& strPattern, int nRequest, const CString& strCode);
// The text with "%%" made "%"; empty when another conversion is left in it.
CString WithoutConversions(const CString& strText);
// Opens an http or https address with the desktop; message 31307 when it is none or the desktop
// fails.
void OpenProductAddress(const CString& strAddress);
// The object full-screen in a slide-show window of its own, which deletes itself when closed; the
// album, when given, is what the arrow keys step through.
void ShowObjectFullScreen(COVAlbum* pAlbum, COVObj* pObj, CWnd* pParent, bool bMaximized);
