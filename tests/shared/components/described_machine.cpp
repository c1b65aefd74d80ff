/*
 * Keeps a tree of drives, folders and files in memory as flat lists of parsed paths, so that tests
 * can set up a machine and see what was asked of it. Text paths go through Parsed; those that must
 * exist then go through Stored, which yields the spelling kept in the list or raises. Enter and
 * MatchingFiles read a folder with PassOver, which scans both lists and can reuse its last result
 * while reads are shared. Name comparisons rest on Same and Within, and thus on the case rule
 * given at construction.
 */
#include "described_machine.h"

#include "error_numbers.h"
#include "exceptions.h"
#include "file_mask.h"

#include <algorithm>

namespace {

FolderPath Parsed(const std::string& text, const FolderPath& relativeTo = {})
{
    std::optional<FolderPath> path = FolderPath::Parse(text, relativeTo);
    if (!path)
        throw EInOutError(error_numbers::InvalidDirectoryName);
    return *path;
}

// The path's drive and its first names.
FolderPath Prefix(const FolderPath& path, size_t names)
{
    // `names` must not exceed the path's own count, or the range runs past its end.
    return {path.drive, {path.names.begin(), path.names.begin() + static_cast<std::ptrdiff_t>(names)}};
}

}  // namespace

DescribedMachine::DescribedMachine(FolderNameCase names) : names_(names)
{
    drives_['C'] = {DriveType::Fixed, "", true};
}

void DescribedMachine::AddDrive(char letter, DriveType type, const std::string& label, bool ready)
{
    drives_[NormalDriveLetter(letter)] = {type, label, ready};
    givenAway_.erase(NormalDriveLetter(letter));
}

void DescribedMachine::RemoveDrive(char letter, bool givenAway)
{
    drives_.erase(NormalDriveLetter(letter));
    if (givenAway)
        givenAway_.insert(NormalDriveLetter(letter));
}

void DescribedMachine::MakeFolder(const std::string& folder)
{
    FolderPath path = Parsed(folder);
    // Adds the ancestors from the top down: D:\A\B gives D:\A, then D:\A\B. A folder already there
    // under the case rule keeps its first spelling. The root is never listed.
    for (FolderPath above{path.drive, {}}; above.names.size() < path.names.size();) {
        above.names.push_back(path.names[above.names.size()]);
        if (std::none_of(folders_.begin(), folders_.end(), [&](const FolderPath& f) { return Same(f, above); }))
            folders_.push_back(above);
    }
}

void DescribedMachine::AddFile(const std::string& file)
{
    FolderPath path = Parsed(file);
    // The path must name something below the root, since a count of zero would wrap here.
    MakeFolder(Prefix(path, path.names.size() - 1).ToString());
    files_.push_back(std::move(path));
}

void DescribedMachine::Remove(const std::string& fileOrFolder)
{
    const FolderPath path = Parsed(fileOrFolder);
    // A path that matches nothing removes nothing and raises no error; a drive's root matches all
    // its entries.
    auto within = [&](const FolderPath& entry) { return Within(entry, path); };
    std::erase_if(folders_, within);
    std::erase_if(files_, within);
}

void DescribedMachine::Rename(const std::string& from, const std::string& to)
{
    const FolderPath source = Parsed(from), target = Parsed(to);
    for (std::vector<FolderPath>* entries : {&folders_, &files_})
        for (FolderPath& entry : *entries)
            if (Within(entry, source)) {
                // Swaps the leading names and keeps the rest: with C:\A renamed to D:\B, the entry
                // C:\A\X\Y drops one name and becomes D:\B\X\Y.
                FolderPath renamed = target;
                renamed.names.insert(renamed.names.end(),
                                     entry.names.begin() + static_cast<std::ptrdiff_t>(source.names.size()),
                                     entry.names.end());
                entry = std::move(renamed);
            }
}

void DescribedMachine::StartIn(const std::string& folder)
{
    // Stored raises before either current folder changes.
    current_ = Stored(Parsed(folder));
    currentFolders_[current_.drive] = current_;
}

int DescribedMachine::DriveAsked(char letter) const
{
    auto asked = driveAsked_.find(NormalDriveLetter(letter));
    return asked == driveAsked_.end() ? 0 : asked->second;
}

std::vector<char> DescribedMachine::DriveLetters() const
{
    std::vector<char> letters;
    for (const auto& [letter, drive] : drives_)
        letters.push_back(letter);
    return letters;
}

MachineDrive DescribedMachine::DriveAt(char letter) const
{
    letter = NormalDriveLetter(letter);
    // Counted before the lookup, so asking for a letter without a drive counts too.
    ++driveAsked_[letter];
    auto drive = drives_.find(letter);
    return drive == drives_.end() ? MachineDrive{letter, DriveType::Fixed, {}}
                                  : MachineDrive{letter, drive->second.type, drive->second.label};
}

std::string DescribedMachine::CurrentFolderOf(char drive) const
{
    auto folder = currentFolders_.find(NormalDriveLetter(drive));
    return folder == currentFolders_.end() ? FolderPath{NormalDriveLetter(drive), {}}.ToString()
                                           : folder->second.ToString();
}

std::string DescribedMachine::FullName(const std::string& text, const std::string& relativeTo) const
{
    // Works on the text alone: the result need not exist.
    return Parsed(text, Parsed(relativeTo)).ToString();
}

EnteredFolder DescribedMachine::Enter(const std::string& folder)
{
    FolderPath path = Stored(Parsed(folder));
    // The read comes before the current folder is set, and its pass can serve a following
    // MatchingFiles while reads are shared.
    std::vector<std::string> subFolders = PassOver(path).folders;
    current_ = path;
    currentFolders_[path.drive] = path;
    // Braces evaluate left to right, so the text is made before the path is moved from.
    return {path.ToString(), std::move(path), std::move(subFolders)};
}

std::vector<std::string> DescribedMachine::MatchingFiles(const std::string& folder, const std::string& mask) const
{
    // A read that then raises is counted as well.
    ++filesRead_;
    std::vector<std::string> files = PassOver(Stored(Parsed(folder))).files;
    std::erase_if(files, [&](const std::string& file) { return !file_mask::Matches(file, mask); });
    return files;
}

void DescribedMachine::ShareReads(bool share)
{
    sharing_ = share;
    // Dropped at both ends, so no pass outlives its sharing period.
    kept_.reset();
}

DescribedMachine::Pass DescribedMachine::PassOver(const FolderPath& folder) const
{
    // While shared, a kept pass doesn't show changes made to the lists since.
    if (sharing_ && kept_ && Same(kept_->folder, folder))
        return *kept_;
    ++passes_;
    Pass pass{folder, NamesIn(folder, folders_), NamesIn(folder, files_)};
    if (sharing_)
        kept_ = pass;
    return pass;
}

bool DescribedMachine::Same(const FolderPath& a, const FolderPath& b) const
{
    // The four-iterator form also fails paths of different lengths.
    return a.drive == b.drive && std::equal(a.names.begin(), a.names.end(), b.names.begin(), b.names.end(),
                                            [this](const std::string& x, const std::string& y) { return SameFolder(x, y); });
}

bool DescribedMachine::Within(const FolderPath& entry, const FolderPath& folder) const
{
    // The length test must come first, as Prefix needs that many names.
    return entry.names.size() >= folder.names.size() && Same(Prefix(entry, folder.names.size()), folder);
}

FolderPath DescribedMachine::Stored(const FolderPath& folder) const
{
    auto drive = drives_.find(folder.drive);
    // Checked before the folder, so a missing drive also raises NotReady, whatever the path.
    if (drive == drives_.end() || !drive->second.ready)
        throw EInOutError(error_numbers::NotReady);
    // Roots aren't in folders_, so a search would fail.
    if (folder.names.empty())
        return folder;
    auto stored = std::find_if(folders_.begin(), folders_.end(), [&](const FolderPath& f) { return Same(f, folder); });
    if (stored == folders_.end())
        throw EInOutError(error_numbers::PathNotFound);
    return *stored;
}

std::vector<std::string> DescribedMachine::NamesIn(const FolderPath& folder, const std::vector<FolderPath>& entries) const
{
    std::vector<std::string> names;
    // One name more means a direct child: for C:\WIN, C:\WIN\A counts but C:\WIN\A\B doesn't.
    // Names come in list order, unsorted.
    for (const FolderPath& entry : entries)
        if (entry.names.size() == folder.names.size() + 1 && Within(entry, folder))
            names.push_back(entry.names.back());
    return names;
}
