/*
 * Looks up the program folder once at construction and leaves the install path empty.
 */
#include "resources/DataManagerBase.h"

#include "core/ProgramFolder.h"

CDataManagerBase::CDataManagerBase() { m_strProgramFolder = ::GetProgramFolder(); }

CDataManagerBase::~CDataManagerBase() = default;
