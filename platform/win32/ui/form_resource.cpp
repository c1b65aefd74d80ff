#include "form_resource.h"

#include "win32.h"

// A form unit stores its description as an RCDATA resource of the
// executable (add_form_unit).
AnsiString FormResource(const AnsiString& name)
{
    HRSRC resource = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw Exception("Resource " + name + " not found");
    return AnsiString(static_cast<const char*>(data), SizeofResource(nullptr, resource));
}
