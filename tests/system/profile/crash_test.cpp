// A writer killed at any point of a rewrite leaves exactly the old or the
// new file, and whatever it left behind does not hinder the next write.
#include "config_home.h"
#include "profile/text/key_edit.h"
#include "profile/writer.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Computes both whole contents up front, times one undisturbed write, then a hundred times forks a
// writer, kills it after a random delay and compares the file with the two. Whatever a killed
// writer leaves beside the record stays for the following runs, until a last undisturbed write
// must succeed and leave a clean folder.
TEST(ProfileCrash, KilledWriterLeavesOldOrNewContent)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    std::string old = "; other programs' settings\n[Other]\n";
    // The padding of over 2 MiB makes a write last long enough for kills to land inside it.
    for (int i = 0; old.size() < 2 << 20; ++i)
        old += "key" + std::to_string(i) + "=" + std::string(60, 'v') + "\n";
    old += "[Win98CD]\npath=E:\\OLD\n";
    const std::string updated = *profile_text::WithKey(old, "Win98CD", "path", "D:\\NEW");
    WriteFile(home.ini(), old);

    // Kill points are spread over one write's duration, and a little beyond.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini"));
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    WriteFile(home.ini(), old);
    std::mt19937 random(12345);
    // Microseconds: a write that took 20000 gives delays from 0 to 30001.
    std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2 + 1);

    int sawOld = 0, sawNew = 0;
    for (int run = 0; run < 100; ++run) {
        pid_t child = fork();
        if (child == 0)
            _exit(WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini") ? 0 : 1);
        usleep(static_cast<useconds_t>(delay(random)));
        // A writer that has already finished stays a zombie until waitpid, so its pid cannot have
        // been reused.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string content = ReadFile(home.ini());
        ASSERT_TRUE(content == old || content == updated) << "run " << run << ": " << content.size() << " bytes";
        if (content == updated) {
            ++sawNew;
            // Otherwise later runs would start from the new content and prove nothing.
            WriteFile(home.ini(), old);
        } else {
            ++sawOld;
        }
    }
    std::cout << "killed writers: " << sawOld << " left the old file, " << sawNew << " the new one\n";

    ASSERT_TRUE(WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini"));
    EXPECT_EQ(ReadFile(home.ini()), updated);
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ") << "nothing is left behind but the lock";
}

}  // namespace
