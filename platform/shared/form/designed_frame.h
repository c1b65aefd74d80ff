// The frame that a form description's outer size (Width, Height) was
// designed with at 96 pixels per inch: a 4-pixel border and a 19-pixel
// caption, so that the designed client area is the outer size less them.
#pragma once

constexpr int kFrameBorder = 4;
constexpr int kFrameCaption = 19;
