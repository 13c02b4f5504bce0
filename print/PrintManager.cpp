#include "print/PrintManager.h"

CPrintManager* g_pPrintManager = nullptr;
