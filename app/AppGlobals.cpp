/*
 * Gives the shared globals their one definition; the constant titles are visible to other sources
 * only because the included header declares them extern, so keep that include.
 */
#include "app/AppGlobals.h"

const char g_szAppTitle[] = "Papyrel CD-Label";
const char g_szPublisher[] = "Ostravel";

int g_bSkipSourceAction = 0;

CString g_ProjectFilesWord;
CString g_TemplateFilesWord;
CString g_strEffectFisheye, g_strEffectWaves, g_strEffectNegative, g_strEffectOilPaint, g_strEffect3DBorder,
    g_strEffectSolarize, g_strEffectScatter, g_strEffectSwirl, g_strEffectMosaic, g_strEffectColorNoise,
    g_strEffectContours, g_strEffectRelief, g_strEffectCone, g_strEffectRedEye;

COLORREF g_PictureColor = 0;
