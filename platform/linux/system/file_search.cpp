#include "file_search.h"

#include "errno_numbers.h"
#include "exceptions.h"
#include "file_mask.h"
#include "folder_path.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_search {
namespace {

enum class Kind : char { Folder, File, Other };

// What an entry is, from the type the folder gave for it; links and
// entries of unknown type are looked at, links followed.
Kind KindOf(unsigned char type, int folder, const char* name)
{
    switch (type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat status;
        if (fstatat(folder, name, &status, 0) != 0)
            return Kind::Other;
        return S_ISDIR(status.st_mode) ? Kind::Folder : S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
    }
    default:
        return Kind::Other;
    }
}

// An open folder, closed with it.
class OpenFolder
{
public:
    explicit OpenFolder(const std::string& hostFolder)
        : fd_(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw EInOutError(error_numbers::FromErrno(errno));
    }
    ~OpenFolder() { close(fd_); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int Fd() const { return fd_; }

    // Calls visit(entry) for each visible entry, to the folder's end. Read
    // as readdir reads, a buffer at a time, less its lock for each entry.
    template <typename Visit>
    void ForEachVisible(Visit visit) const
    {
        alignas(dirent64) char buffer[32768];
        for (;;) {
            const ssize_t got = getdents64(fd_, buffer, sizeof buffer);
            if (got < 0)
                throw EInOutError(error_numbers::FromErrno(errno));
            if (got == 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                if (entry->d_name[0] != '.')
                    visit(*entry);
                at += entry->d_reclen;
            }
        }
    }

private:
    int fd_;
};

}  // namespace

// One pass over a folder, kept: each visible entry as its kind (or as one
// to be looked at) followed by its name and a NUL, in the folder's order;
// and the folder, still open, to look at entries through.
class KeptPasses::Pass
{
public:
    explicit Pass(const std::string& hostFolder) : hostFolder_(hostFolder), folder_(hostFolder)
    {
        // A folder's size is about what its names take, on most file systems:
        // room for that (up to a bound, as a folder that once held many
        // more entries keeps its size) spares copying the names as the pass
        // grows. Pages that the names do not fill are never touched.
        constexpr off_t kMostRoom = off_t{64} << 20;
        struct stat status;
        if (fstat(folder_.Fd(), &status) == 0 && status.st_size > 0)
            entries_.reserve(static_cast<size_t>(std::min(status.st_size, kMostRoom)));
        folder_.ForEachVisible([this](const dirent64& entry) {
            const bool known = entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN;
            entries_ += known ? static_cast<char>(KindOf(entry.d_type, -1, entry.d_name)) : kToLookAt;
            entries_ += entry.d_name;
            entries_ += '\0';
        });
    }

    const std::string& HostFolder() const { return hostFolder_; }

    template <typename Visit>
    void ForEach(Visit visit)
    {
        for (size_t at = 0; at < entries_.size();) {
            char& kind = entries_[at];
            const char* name = entries_.data() + at + 1;
            const std::string_view stored(name);
            visit(stored, [&] {
                if (kind == kToLookAt)
                    kind = static_cast<char>(KindOf(DT_UNKNOWN, folder_.Fd(), name));
                return static_cast<Kind>(kind);
            });
            at += stored.size() + 2;
        }
    }

private:
    static constexpr char kToLookAt = '?';

    std::string hostFolder_;
    OpenFolder folder_;
    std::string entries_;
};

KeptPasses::KeptPasses() = default;
KeptPasses::~KeptPasses() = default;

void KeptPasses::Keep(bool keep)
{
    keeping_ = keep;
    if (!keep)
        pass_.reset();
}

// Where a read's entries come from: the kept pass over the folder, made
// first where there is none, or a pass of the read's own.
class Reading
{
public:
    Reading(const std::string& hostFolder, KeptPasses* kept) : hostFolder_(hostFolder), kept_(kept) {}

    // Calls visit(name, kind) for each visible entry, where kind() says
    // what the entry is.
    template <typename Visit>
    void ForEach(Visit visit)
    {
        if (kept_ && kept_->keeping_) {
            if (!kept_->pass_ || kept_->pass_->HostFolder() != hostFolder_)
                kept_->pass_ = std::make_unique<KeptPasses::Pass>(hostFolder_);
            kept_->pass_->ForEach(visit);
            return;
        }
        OpenFolder folder(hostFolder_);
        folder.ForEachVisible([&](const dirent64& entry) {
            visit(std::string_view(entry.d_name), [&] { return KindOf(entry.d_type, folder.Fd(), entry.d_name); });
        });
    }

private:
    const std::string& hostFolder_;
    KeptPasses* kept_;
};

std::string_view WithoutVersion(std::string_view name)
{
    const size_t semicolon = name.rfind(';');
    // Names like ";1" and "A;" stay whole, so the result is empty only for an empty name.
    if (semicolon == std::string_view::npos || semicolon == 0 || semicolon + 1 == name.size())
        return name;
    for (size_t i = semicolon + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.substr(0, semicolon);
}

std::vector<std::string> MatchingFiles(const std::string& hostFolder, std::string_view mask, Versions versions,
                                       KeptPasses* kept)
{
    std::vector<std::string> files;
    Reading(hostFolder, kept).ForEach([&](std::string_view stored, auto kind) {
        const std::string_view name = versions == Versions::Shown ? WithoutVersion(stored) : stored;
        if (file_mask::Matches(name, mask) && kind() == Kind::File)
            files.emplace_back(name);
    });
    return files;
}

std::vector<std::string> SubFolders(const std::string& hostFolder, KeptPasses* kept)
{
    std::vector<std::string> folders;
    Reading(hostFolder, kept).ForEach([&](std::string_view name, auto kind) {
        if (IsRepresentableName(name) && kind() == Kind::Folder)
            folders.emplace_back(name);
    });
    return folders;
}

}  // namespace file_search
