#include "kept_letters.h"

#include "profile.h"
#include "profile_file_descriptor.h"
#include "xdg_directory.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Far more than 23 drives take; a larger file is damaged, not read on.
constexpr size_t kLimit = 1 << 20;

// The file's bytes, without a lock: it is only ever replaced whole, so a
// reader sees one table or the next. Empty when there is no regular file
// to read, including one too large to be a table.
std::string ReadTable(const std::string& file)
{
    // Not blocking: a FIFO put in its place is not waited on.
    FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::string bytes(std::min(static_cast<size_t>(status.st_size), kLimit) + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t piece = read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece < 0)
            return {};
        if (piece == 0)
            break;
        got += static_cast<size_t>(piece);
    }
    bytes.resize(got > kLimit ? 0 : got);
    return bytes;
}

}  // namespace

KeptLetters::KeptLetters(std::string file) : file_(std::move(file)) {}

std::string KeptLetters::UserFile()
{
    return xdg_directory::Locate("XDG_STATE_HOME", ".local/state") + "/win98cd/drive-letters";
}

const letter_table::LetterTable& KeptLetters::TakeIn(const std::vector<std::string>& drives, char keep)
{
    using letter_table::LetterTable;
    // What this process knows goes on where the file does not say otherwise.
    auto brought = [&](std::string_view text) {
        LetterTable table = LetterTable::Parse(text.size() > kLimit ? std::string_view() : text);
        table.Adopt(table_);
        table.TakeIn(drives, keep);
        return table;
    };
    if (file_.empty()) {
        table_.TakeIn(drives, keep);
        return table_;
    }
    const std::string stored = ReadTable(file_);
    LetterTable table = brought(stored);
    if (table.Text() != stored) {
        // Again under the lock, from the table as it is then: another
        // process may have given letters since.
        ReplaceFileUnderLock(file_, kLimit, [&](std::string_view current) -> std::optional<std::string> {
            table = brought(current);
            std::string text = table.Text();
            if (text == current)
                return std::nullopt;
            return text;
        });
    }
    table_ = std::move(table);
    return table_;
}
