// Fontconfig's configuration, loaded before Qt asks for it.
//
// Fontconfig's own start, which Qt calls for its first font, reads the
// configuration and then parses every file of its template folder
// (/usr/share/fontconfig/conf.avail) as well, only to describe them to
// fc-conflist: none of them changes a font. That is about 40 % of the
// loading, some 2 ms of the dialog's start. What is left, some 3 ms of XML,
// is read on a thread of its own while Qt connects to the display, where
// nothing in Qt's start asks fontconfig anything.
#pragma once

#include <thread>

// Loads the configuration as fontconfig does, less the template folder, and
// makes it the current one, which Qt then uses as it is. Leaves the start to
// fontconfig, with its fallbacks and its messages, when there is no
// configuration file or no cache folder, when the file does not load, and
// when fontconfig's debugging output is asked for (FC_DEBUG).
void LoadFontConfiguration();

// The loading, on a thread beside Qt's start, or here and now.
class FontConfigurationLoad
{
public:
    explicit FontConfigurationLoad(bool besideQtStart);
    ~FontConfigurationLoad() { Wait(); }
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Returns once the configuration is current: before anything may ask
    // fontconfig, which would otherwise load one of its own.
    void Wait();

private:
    std::thread loading_;
};
