#include "profile/file_scan.h"

#include "retry_interrupted.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using outcome::Failure;
using outcome::Refusal;
using outcome::Result;

namespace profile_text {
namespace {

constexpr size_t kReadPiece = 256 << 10;

// Where the data at or after `at` starts: the end for a hole up to the end,
// `at` itself where the file system tells nothing of holes.
off_t DataFrom(int fd, off_t at, off_t end)
{
    const off_t data = lseek(fd, at, SEEK_DATA);
    if (data < 0)
        return errno == ENXIO ? end : at;
    return std::min(data, end);
}

off_t HoleFrom(int fd, off_t at, off_t end)
{
    const off_t hole = lseek(fd, at, SEEK_HOLE);
    return hole <= at || hole > end ? end : hole;
}

}  // namespace

Result<KeyLocation> FindKeyInFile(int fd, KeyFinder& finder)
{
    struct stat status;
    if (RetryInterrupted([&] { return fstat(fd, &status); }) != 0)
        return Failure::OfErrno();
    const off_t end = status.st_size;
    std::vector<char> buffer(kReadPiece);
    for (off_t at = 0; at < end;) {
        const off_t data = DataFrom(fd, at, end);
        if (data > at) {
            if (!finder.FeedZeros(static_cast<uint64_t>(data - at)))
                break;
            at = data;
            continue;
        }
        const off_t hole = HoleFrom(fd, at, end);
        const size_t piece = static_cast<size_t>(std::min<off_t>(hole - at, static_cast<off_t>(buffer.size())));
        const ssize_t got = RetryInterrupted([&] { return pread(fd, buffer.data(), piece, at); });
        if (got < 0)
            return Failure::OfErrno();
        if (got == 0 || !finder.Feed({buffer.data(), static_cast<size_t>(got)}))
            break;  // the file ends sooner than it did, or the location is known
        at += got;
    }
    return FinishFinding(finder);
}

Result<KeyLocation> FinishFinding(KeyFinder& finder)
{
    std::optional<KeyLocation> location = finder.Finish();
    if (!location)
        return Failure::Refused(Refusal::MixedEncoding, EILSEQ);
    return *location;
}

}  // namespace profile_text
