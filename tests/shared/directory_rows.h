// The row of a directory list that shows a name, as a user finds it there.
#pragma once

#include "FileCtrl.h"

#include <gtest/gtest.h>
#include <string>

// Fails the test, and gives -1, when no row shows it.
inline int RowNamed(const TDirectoryListBox& list, const std::string& name)
{
    for (int row = 0; row < list.ItemCount(); ++row)
        if (list.ItemText(row) == name)
            return row;
    ADD_FAILURE() << "no row " << name;
    return -1;
}
