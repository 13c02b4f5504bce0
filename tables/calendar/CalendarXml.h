// The "border" and "textformats" children of a calendar object's "properties" element, as the
// month and the week calendar write and read them.
#pragma once

#include "platform/gdi/Gdi.h"
#include "tables/calendar/TextFormat.h"

class IXMLDocument;
class IXMLElement;

void WriteCalendarBorder(IXMLDocument* pDoc, IXMLElement* pProps, const LOGPEN& pen);
// The pen's style, colour and width where the element names them; the rest stays.
void ReadCalendarBorder(IXMLElement* pProps, LOGPEN& pen);

void WriteCalendarTextFormats(IXMLDocument* pDoc, IXMLElement* pProps, const CTextFormat* pFormats, int nCount);
// At most nCount formats in their order, each attribute where it is given; with bKeepFace a font
// without "lfFaceName" keeps the face it had.
void ReadCalendarTextFormats(IXMLElement* pProps, CTextFormat* pFormats, int nCount, bool bKeepFace);
