// Registry helpers.
#pragma once

#include "platform/base/Registry.h"

// Deletes the subkey with everything below it, the last subkey first. Gives the registry's error
// code, ERROR_SUCCESS when deleted; stops at the first error, keeping what was deleted before it.
LONG RegDeleteKeyRecursive(HKEY hParent, LPCTSTR lpszSubKey);
