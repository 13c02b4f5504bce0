/*
 * Looks up a display text by its id, first in the compiled string table and then in the German
 * texts kept here. A text in the compiled table therefore hides the entry with the same id below.
 */
#include "resources/ResourceStrings.h"

namespace {

// Placeholders must keep their order and kind, as callers format by them: 62016 takes a string,
// then a number. The leading space in texts such as " von Scanner" lets them follow a name
// directly. The bars in 21 separate the filter's label from its pattern, and two bars end the
// list.
const StringTableEntry kTexts[] = {
    {21, "Bitmap Datei 1BPP (*.bmp)|*.bmp||"},
    {173, " von DigiCam (Twain)"},
    {174, " von DigiCam (USB)"},
    {181, " von DigiCam (WIA)"},
    {31210, "Komprimierte Bitmaps können nicht geöffnet werden !"},
    {31438, "DesignPapier Hintergründe"},
    {31439, "Hintergrundmotive"},
    {31440, "Umrandungen"},
    {31441, "Fotorahmen"},
    {31442, "Clipart"},
    {31443, "Fotos"},
    {31444, "Passepartouts"},
    {31445, "Feldnamen"},
    {31446, "Textbausteine"},
    {31448, " von Scanner"},
    {31449, "Elfen Umrissz."},
    {31450, "Font"},
    {31548, " von Festplatte"},
    {31549, " aus dem Internet"},
    {31550, "Privat"},
    {31551, "Business"},
    {61504, "Anlass"},
    {61522, "Teilnehmer"},
    {62006, "Die ausgemalten Bereiche wurden verändert. Die Färbung geht dabei verloren. Möchten Sie fortfahren?\n"},
    {62016, "Die Umrisszeichnung %s hat mehr Flächen, als ausgemalt werden können (höchstens %d). Bitte vereinfachen Sie die Zeichnung."},
    {65000, "Benutzerdefiniert..."},
    {65001, "nach Autor"},
    {65002, "nach Titel"},
    {65010, "Benutzerdefiniert..."},
    {65011, "nach Titel"},
    {65020, "Benutzerdefiniert..."},
    {65021, "nach Name"},
    {65022, "nach Ausrichtung"},
    {65023, "nach Anzahl Seiten"},
    {65030, "Benutzerdefiniert..."},
    {65031, "nach Name"},
    {65040, "Benutzerdefiniert..."},
    {65041, "nach Name"},
    {65050, "Benutzerdefiniert..."},
    {65051, "nach Name"},
    {65060, "Benutzerdefiniert..."},
    {65062, "nach Text"},
    {65509, "Fehler im Archiv %s die Datei %s ist fehlerhaft."},
    {65526, "Zähler"},
};

}  // namespace

// An id found in neither place gives an empty string, not an error.
CString LoadResString(UINT nID)
{
    if (const char* text = AfxFindString(nID)) return CString(text);
    for (const auto& e : kTexts)
        if (e.id == nID) return CString(e.text);
    return CString();
}
