// The form descriptions that a program carries, as each platform stores
// them: a Qt resource, a resource of the executable.
#pragma once

#include "exceptions.h"

// The text of the description stored under that name; raises Exception
// "Resource NAME not found".
AnsiString FormResource(const AnsiString& name);
