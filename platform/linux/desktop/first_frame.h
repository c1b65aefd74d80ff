// What the start leaves until the user has the window to look at.
#pragma once

#include <functional>

class QGuiApplication;

// Calls the work once, when the first window shown has been painted.
void AfterFirstFrame(QGuiApplication& qt, std::function<void()> work);
