// How forms present themselves to screen readers.
#pragma once

// Makes every form a window to assistive technology. Qt presents a plain
// top-level widget as a filler, so a screen reader would not take the
// form's caption for a window's title. Installing it again changes nothing.
void InstallFormAccessibility();
