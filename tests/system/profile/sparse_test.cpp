// A huge sparse record: its holes read as zeros, which hold no `[` and no
// line end, so they are skipped rather than read, by the writer and by the
// reader, and neither holds the file in memory.
#include "IniFiles.h"
#include "config_home.h"
#include "processes.h"
#include "profile/reader.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// What this process has read so far, as the kernel counts it: holes read as
// zeros count too.
uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);)
        if (line.starts_with("rchar:"))
            return std::stoull(line.substr(6));
    return 0;
}

// A record of the given size whose bytes past the head are one hole.
bool MakeSparse(const std::string& path, const std::string& head, off_t size)
{
    WriteFile(path, head);
    struct stat status;
    return truncate(path.c_str(), size) == 0 && stat(path.c_str(), &status) == 0 && status.st_blocks * 512 < (1 << 20);
}

std::string Tail(const std::string& path, size_t length)
{
    std::string tail(length, '\0');
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat status;
    fstat(fd, &status);
    tail.resize(static_cast<size_t>(std::max<ssize_t>(0, pread(fd, tail.data(), length, status.st_size - length))));
    close(fd);
    return tail;
}

TEST(ProfileSparse, TwentyGigabyteRecordIsWrittenWithoutReadingItsHole)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    constexpr off_t kSize = off_t(20) << 30;
    if (!MakeSparse(home.ini(), "[Other]\nk=v\n", kSize))
        GTEST_SKIP() << "the file system here keeps no holes";

    const uint64_t before = BytesRead();
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
    EXPECT_LT(BytesRead() - before, uint64_t(16) << 20) << "the hole was read";

    const std::string added = "\n[Win98CD]\npath=D:\\WIN98\n";  // the hole's zeros end no line
    struct stat status;
    ASSERT_EQ(stat(home.ini().c_str(), &status), 0);
    EXPECT_EQ(status.st_size, kSize + static_cast<off_t>(added.size()));
    EXPECT_LT(status.st_blocks * 512, 1 << 20) << "the hole was written out";
    EXPECT_EQ(Tail(home.ini(), added.size() + 1), std::string(1, '\0') + added);
}

// The reader under a memory limit (ulimit -v) far below the record's size:
// it reads in bounded pieces, and skips the hole.
TEST(ProfileSparse, LargeRecordIsReadInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    constexpr off_t kSize = 400 << 20;
    if (!MakeSparse(home.ini(), "[Other]\nk=v\n", kSize))
        GTEST_SKIP() << "the file system here keeps no holes";
    const int fd = open(home.ini().c_str(), O_WRONLY | O_APPEND);
    const std::string record = "\n[Win98CD]\npath=D:\\WIN98\n";
    ASSERT_EQ(write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    close(fd);

    const int status = InChild([] {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (32 << 20);
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        const uint64_t before = BytesRead();
        const bool read = GetPrivateProfileValue("Win98CD", "path", "98CD.ini").value == "D:\\WIN98";
        return read && BytesRead() - before < (uint64_t(16) << 20);
    });
    EXPECT_EQ(status, 0) << "1: not read, or the hole was read; 134: out of memory";
}

}  // namespace
