// The class library's base classes: objects, components and events.
#pragma once

#include "exceptions.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

using TObject = QObject;
using TComponent = QWidget;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An 8-bit string as it is shown: decoded as UTF-8, invalid bytes replaced.
// The bytes themselves are what the program keeps and writes.
inline QString DisplayText(const AnsiString& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
