/*
 * Enlarges a form from its designed resolution to the screen's and lists its controls by tab
 * order. The font is scaled first, because its measured height sets the ratio for everything else.
 */
#include "form_layout.h"

#include "Forms.h"
#include "designed_frame.h"

#include <algorithm>

void ScaleForScreen(TForm& form, int screenPpi)
{
    const int designedPpi = form.PixelsPerInch();
    const int designedTextHeight = form.TextHeight();
    if (screenPpi == designedPpi || designedPpi <= 0 || designedTextHeight <= 0)
        return;
    TFont& font = *form.Font();
    font.SetHeight(ScaledCoordinate(font.Height() * double(screenPpi) / designedPpi));
    const int textHeight = font.TextHeight();
    // Text designed 13 pixels high that now measures 20 gives about 1.54, even if the resolution
    // grew by exactly 1.5.
    const double ratio = double(textHeight) / designedTextHeight;
    for (TControl* control : form.Controls())
        control->ScaleBy(ratio);
    // An outer width of 300 leaves 292 for the client area.
    const int designedClientWidth = form.Width() - 2 * kFrameBorder;
    const int designedClientHeight = form.Height() - 2 * kFrameBorder - kFrameCaption;
    form.SetClientSize(ScaledCoordinate(designedClientWidth * ratio), ScaledCoordinate(designedClientHeight * ratio));
    // Storing the new measures makes a second call for the same screen return early.
    form.SetTextHeight(textHeight);
    form.SetPixelsPerInch(screenPpi);
}

std::vector<TControl*> InTabOrder(const TForm& form)
{
    std::vector<TControl*> controls = form.Controls();
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
}
