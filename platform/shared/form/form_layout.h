// What a form does with its controls once its description is read, the
// same on both platforms: it grows them for the screen's resolution and
// puts them in tab order. Each platform's TForm gives the screen's
// resolution, measures its font and puts its own frame around the client
// area.
#pragma once

#include <vector>

class TControl;
class TForm;

// A form is designed at PixelsPerInch, where a line of its font's text is
// TextHeight pixels high. On a screen of another resolution its font grows
// with the screen, then positions and sizes grow as the font's text height
// did, the designed client area (the outer size less the designed frame)
// too, and the platform's frame goes around that. Nothing changes on the
// designed resolution or where the description gives no resolution or text
// height.
void ScaleForScreen(TForm& form, int screenPpi);

// The form's controls in tab order: by TabOrder, those of the same in
// creation order.
std::vector<TControl*> InTabOrder(const TForm& form);
