/*
 * Supplies the name comparisons shared by machines and counts living SharedReads, so that nested
 * ones reach ShareReads only at the outermost start and end.
 */
#include "machine.h"

#include "ascii_case.h"
#include "folder_rows.h"

bool Machine::SameFolder(std::string_view a, std::string_view b) const
{
    return FolderNames() == FolderNameCase::Ignored ? ascii_case::Equal(a, b) : a == b;
}

bool Machine::ListsBefore(std::string_view a, std::string_view b) const
{
    return NameLess(a, b);
}

Machine::SharedReads::SharedReads(Machine& machine) : machine_(machine)
{
    if (machine_.sharedReads_++ == 0)
        machine_.ShareReads(true);
}

Machine::SharedReads::~SharedReads()
{
    if (--machine_.sharedReads_ == 0)
        machine_.ShareReads(false);
}
