/*
 * Works out the size, name and folder of the pictures made for a mail. The percent value scales a
 * base of 96 dpi, and the size follows from that whole-number resolution.
 */
#include "mail/MailPictures.h"

#include "resources/ResourcePaths.h"

#include <sys/stat.h>

int ClampMailPercent(int nPercent)
{
    if (nPercent < kMailPercentMin) return kMailPercentMin;
    if (nPercent > kMailPercentMax) return kMailPercentMax;
    return nPercent;
}

int MailPictureDpi(int nPercent) { return int(int64_t(nPercent) * 96 / 100); }

CSize MailPictureSize(const CSize& pageSize, int nPercent)
{
    const int64_t dpi = MailPictureDpi(nPercent);
    // Page sizes count 254 units to the inch, which is tenths of a millimetre. At 100 percent,
    // 2100 x 2970 gives 793 x 1122, fractions dropped.
    return CSize(int(int64_t(pageSize.cx) * dpi / 254), int(int64_t(pageSize.cy) * dpi / 254));
}

CString MailSizeText(const CSize& pageSize, int nPercent)
{
    const CSize size = MailPictureSize(pageSize, nPercent);
    CString text;
    text.Format("%d x %d", int(size.cx), int(size.cy));
    return text;
}

CString MailPictureBaseName(const CString& strTemplatePath)
{
    CString name = PathFileNamePart(strTemplatePath);
    if (name.IsEmpty()) name = strTemplatePath;
    // The last four characters are cut as the extension, so "plan.abc" gives "plan"; a name with
    // nothing left gets the fixed one.
    if (name.GetLength() <= 4) return "Projekt";
    return name.Left(name.GetLength() - 4);
}

CString MailPictureFolder()
{
    CString folder = GetUserDataFolder() + "/Mail";
    if (!MakeFolderPath(folder)) return CString();
    // The pictures show the user's pages: only the user may read them.
    ::chmod(folder.GetString(), 0700);
    return folder;
}

CString MailPictureFile(const CString& strFolder, const CString& strBase, int nPageIndex)
{
    CString name;
    // File names count pages from 1, so index 0 ends in "_1.jpg".
    name.Format("%s/%s_%d.jpg", strFolder.GetString(), strBase.GetString(), nPageIndex + 1);
    return name;
}
