// What a window asks of an X window manager beyond Qt's window flags.
#pragma once

class QWidget;

// Asks for a title bar with a close box only and for moving and closing
// alone, as a fixed box needs: Qt asks for resizing and resize handles on
// every decorated window. Call it once the window exists and before it is
// mapped; it does nothing on a platform other than X.
void AskForCloseBoxOnly(QWidget& window);
