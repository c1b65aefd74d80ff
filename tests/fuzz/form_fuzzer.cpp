// Fuzzes reading a form description into the dialog's form: any text
// either builds the form or raises an Exception with a message.
#include "Unit1.h"
#include "form_reader.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
QApplication* qt;
TApplication* application;
char folder[] = "/tmp/win98cd-fuzz-XXXXXX";

// libFuzzer ends the run with exit(): the folder goes with it.
void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The lists read the folder they start in: an empty one is quick. The
    // drive box keeps its letters there too, not in the user's table.
    if (!mkdtemp(folder) || std::atexit(RemoveFolder) != 0 || chdir(folder) != 0 ||
        setenv("XDG_STATE_HOME", folder, 1) != 0)
        std::abort();
    qt = new QApplication(*argc, *argv);
    application = new TApplication(*qt, "win98cd");
    Application = application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TForm1 form(nullptr);
    try {
        ApplyFormDescription(form, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception& e) {
        if (e.Message().empty())
            std::abort();
    }
    return 0;
}
