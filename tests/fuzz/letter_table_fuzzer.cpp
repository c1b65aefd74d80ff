// Fuzzes the reading of a kept-letters table, as any file in its place may
// be, and the rules applied to what was read: what is read follows the
// rules, survives being written and read again, and taking drives in keeps
// every letter once and every drive once.
#include "drives/letter_table.h"

#include <algorithm>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <set>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckRules(const letter_table::LetterTable& table)
{
    std::set<char> letters;
    std::set<std::string> drives;
    for (const auto& entry : table.Entries()) {
        Check(entry.letter >= letter_table::kFirst && entry.letter <= letter_table::kLast);
        Check(letters.insert(entry.letter).second && drives.insert(entry.drive).second);
        Check(entry.drive.starts_with('/'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::string> drives;
    // Mount points and device paths, which hold no NUL.
    for (int count = input.ConsumeIntegralInRange(0, 30); count > 0; --count) {
        std::string drive = "/" + input.ConsumeRandomLengthString(20);
        std::replace(drive.begin(), drive.end(), '\0', '0');
        drives.push_back(drive);
    }
    const char keep = input.ConsumeIntegral<char>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    letter_table::LetterTable table = letter_table::LetterTable::Parse(text);
    CheckRules(table);
    const std::string written = table.Text();
    Check(letter_table::LetterTable::Parse(written).Text() == written);

    table.TakeIn(drives, keep);
    CheckRules(table);
    for (const std::string& drive : drives)
        Check(!table.LetterOf(drive) || table.DriveOf(table.LetterOf(drive)) == drive);
    Check(letter_table::LetterTable::Parse(table.Text()).Text() == table.Text());
    return 0;
}
