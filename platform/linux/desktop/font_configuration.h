// Fontconfig's configuration, loaded before Qt asks for it.
//
// Fontconfig's own start, which Qt calls for its first font, reads the
// configuration and then parses every file of its template folder
// (/usr/share/fontconfig/conf.avail) as well, only to describe them to
// fc-conflist: none of them changes a font. That is about 40 % of the
// loading, some 2 ms of the dialog's start.
#pragma once

// Loads the configuration as fontconfig does, less the template folder, and
// makes it the current one, which Qt then uses as it is. Leaves the start to
// fontconfig, with its fallbacks and its messages, when there is no
// configuration file or no cache folder, when the file does not load, and
// when fontconfig's debugging output is asked for (FC_DEBUG).
void LoadFontConfiguration();
