#include "drives/kept_letters.h"

#include "profile/reader.h"
#include "profile/writer.h"
#include "retry_interrupted.h"
#include "xdg_directory.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using outcome::Result;

namespace {

using letter_table::LetterTable;

// Far more than 23 drives take; a larger file is damaged, not read on.
constexpr size_t kLimit = 1 << 20;

// The file's bytes, without a lock: it is only ever replaced whole, so a
// reader sees one table or the next. Empty for no file, and for one too
// large to be a table; nullopt for one that cannot be opened or read.
std::optional<std::string> ReadTable(const std::string& file)
{
    OpenedProfileFile opened = OpenProfileFile(file);
    if (!opened.fd.valid())
        return opened.fault.empty() ? std::optional<std::string>("") : std::nullopt;
    struct stat status;
    if (RetryInterrupted([&] { return fstat(opened.fd.get(), &status); }) != 0)
        return std::nullopt;
    std::string bytes(std::min(static_cast<size_t>(status.st_size), kLimit) + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t piece =
            RetryInterrupted([&] { return read(opened.fd.get(), bytes.data() + got, bytes.size() - got); });
        if (piece < 0)
            return std::nullopt;
        if (piece == 0)
            break;
        got += static_cast<size_t>(piece);
    }
    bytes.resize(got > kLimit ? 0 : got);
    return bytes;
}

// The table of a file's text; none for a text too large to be one.
LetterTable Parsed(std::string_view text)
{
    return LetterTable::Parse(text.size() > kLimit ? std::string_view() : text);
}

}  // namespace

KeptLetters::KeptLetters(std::string file, LockWait wait) : file_(std::move(file)), wait_(wait) {}

std::string KeptLetters::UserFile()
{
    return xdg_directory::Locate("XDG_STATE_HOME", ".local/state") + "/win98cd/drive-letters";
}

const LetterTable& KeptLetters::TakeIn(const std::vector<std::string>& drives, char keep)
{
    fault_.clear();
    if (file_.empty()) {
        table_.TakeIn(drives, keep);
        stored_ = table_;
        return table_;
    }
    // What this process knows goes on where the file does not say otherwise.
    auto brought = [&](std::string_view text) {
        LetterTable table = Parsed(text);
        table.Adopt(table_);
        table.TakeIn(drives, keep);
        return table;
    };
    const std::optional<std::string> stored = ReadTable(file_);
    LetterTable table = brought(stored.value_or(""));
    stored_ = Parsed(stored.value_or(""));
    if (!stored || table.Text() != *stored) {
        // Again under the lock, from the table as it is then: another
        // process may have given letters since.
        LetterTable onDisc = stored_;
        const Result<void> replaced =
            ReplaceFileUnderLock(file_, kLimit, wait_, [&](std::string_view current) -> std::optional<std::string> {
                onDisc = Parsed(current);
                table = brought(current);
                std::string text = table.Text();
                if (text == current)
                    return std::nullopt;
                return text;
            });
        if (replaced) {
            stored_ = table;
        } else {
            fault_ = replaced.failure().Text();
            stored_ = std::move(onDisc);
        }
    }
    table_ = std::move(table);
    return table_;
}

bool KeptLetters::Stored(char letter, const std::string& drive) const
{
    return stored_.DriveOf(letter) == drive;
}

bool KeptLetters::Keep(char letter, const std::string& drive) const
{
    if (file_.empty())
        return table_.DriveOf(letter) == drive;
    const std::optional<std::string> stored = ReadTable(file_);
    if (stored && Parsed(*stored).DriveOf(letter) == drive)
        return true;
    bool kept = false;
    const Result<void> written =
        ReplaceFileUnderLock(file_, kLimit, wait_, [&](std::string_view current) -> std::optional<std::string> {
            LetterTable table = Parsed(current);
            table.Adopt(table_);
            kept = table.DriveOf(letter) == drive;
            std::string text = table.Text();
            if (!kept || text == current)
                return std::nullopt;
            return text;
        });
    return written && kept;
}
