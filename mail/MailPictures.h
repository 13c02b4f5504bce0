// The pictures a project is mailed as: their pixel size at a picture percentage, the size text
// the mail pages show, and the files they are written to.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

// The design range of the picture percentage.
constexpr int kMailPercentMin = 10;
constexpr int kMailPercentMax = 300;

// The percentage brought into 10 to 300.
int ClampMailPercent(int nPercent);
// The resolution the pages are exported at: percent × 96 / 100 dots per inch.
int MailPictureDpi(int nPercent);
// The pixel size of a mailed page picture: page units × dpi / 254 in whole numbers, as the
// export computes it. A page size of (−1, −1) (no category) gives (0, 0).
CSize MailPictureSize(const CSize& pageSize, int nPercent);
// "%d x %d" of MailPictureSize.
CString MailSizeText(const CSize& pageSize, int nPercent);

// The base name of the picture files: the template path's file name without its extension; a
// project without template path, or a file name of four characters or fewer, gives "Projekt".
CString MailPictureBaseName(const CString& strTemplatePath);
// The folder the mail pictures go to: "Mail" in the user's data folder, made readable by the
// user only; empty when it cannot be made.
CString MailPictureFolder();
// The file of page index i: "<folder>/<base>_<i + 1>.jpg".
CString MailPictureFile(const CString& strFolder, const CString& strBase, int nPageIndex);
