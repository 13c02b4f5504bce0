/*
 * Defines the run-time class data; the store's methods are inline in its header.
 */
#include "core/ScratchMemoryStore.h"

IMPLEMENT_DYNAMIC(CScratchMemoryStore, CScratchStore)
