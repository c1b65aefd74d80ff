// The files a file list shows, as its Items. Counting them takes a second
// look at a lone match (LookAgain), so that a caller about to act on it, as
// OK is, never acts on a file that has gone or on one of two.
#pragma once

#include "string_list.h"

#include <functional>

class ShownFiles : public TStrings
{
public:
    // How the list reads its folder again (raising EInOutError when it
    // cannot) and shows what it read.
    ShownFiles(std::function<std::vector<AnsiString>()> readAgain,
               std::function<void(std::vector<AnsiString>)> show);

    // The count once the list has looked again.
    int Count();
    // While one file is shown, reads the folder again and shows what it
    // read, unless that is what is shown; raises EInOutError, changing
    // nothing, when the folder cannot be read.
    void LookAgain();

private:
    std::function<std::vector<AnsiString>()> readAgain_;
    std::function<void(std::vector<AnsiString>)> show_;
};
