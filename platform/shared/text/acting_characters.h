// Characters that act on the text around them rather than show: the one
// rule for what a label or a name shown to a person must escape, on a
// screen or in a terminal (read character by character with unicode.h).
#pragma once

// Controls (C0, DEL and C1: a tab pushes the rest away, a line feed starts
// another line, an escape starts a terminal's command), the line and
// paragraph separators, and the marks, embeddings, overrides and isolates
// that reorder text (a right-to-left override shows what follows reversed).
bool ActsRatherThanShows(char32_t c);
