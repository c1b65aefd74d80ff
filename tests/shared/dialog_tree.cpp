/*
 * Builds the starting tree on a machine held in memory, turning a name under the tree's top into a
 * path on drive C:, so CD/OTHER becomes C:\CD\OTHER.
 */
#include "dialog_tree.h"

DescribedDialogTree::DescribedDialogTree(FolderNameCase names) : machine_(names)
{
    MakeFolder("CD/OTHER");
    AddFile("CD/WIN98/PRECOPY2.CAB");
}

std::string DescribedDialogTree::FolderPath(const std::string& folder) const
{
    std::string path = "C:\\" + folder;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

Machine& DescribedDialogTree::StartIn(const std::string& folder)
{
    machine_.StartIn(FolderPath(folder));
    return machine_;
}
