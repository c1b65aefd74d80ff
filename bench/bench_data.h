// Folders and files of known sizes for the benchmarks, made once and kept
// under $BENCH_DATA (default /tmp/win98cd-bench).
#pragma once

#include <string>

namespace bench_data {

std::string Root();
// A folder of count entries: count - 1 files and one PRECOPY2.CAB.
std::string FolderOfFiles(long count);
// A folder of count empty sub-folders.
std::string FolderOfFolders(long count);
// An initialization file of about the given size, other programs' keys
// first and section [Win98CD] with key path at the end.
std::string IniFile(long bytes);
// An empty folder.
std::string EmptyFolder();

}  // namespace bench_data
