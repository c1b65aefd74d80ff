/*
 * Reads the folder again before a lone entry is counted. LookAgain asks TStrings::Count, since
 * this class's own Count would call it back without end.
 */
#include "shown_files.h"

ShownFiles::ShownFiles(std::function<std::vector<AnsiString>()> readAgain,
                       std::function<void(std::vector<AnsiString>)> show)
    : readAgain_(std::move(readAgain)), show_(std::move(show))
{
}

int ShownFiles::Count()
{
    LookAgain();
    return TStrings::Count();
}

void ShownFiles::LookAgain()
{
    if (TStrings::Count() != 1)
        return;
    std::vector<AnsiString> files = readAgain_();
    // Rows rebuilt for nothing would lose the list's current row.
    if (!Holds(files))
        show_(std::move(files));
}
