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

// Marks the section of a form class whose fields and handlers the form
// description binds by name.
#define __published public Q_SLOTS

// Declares a component field that the form description fills in by name.
#define PUBLISHED_FIELD(Type, Name) \
    Q_PROPERTY(Type* Name MEMBER Name) \
public: \
    Type* Name = nullptr;

// Opens a form class: the meta-object that binding by name relies on.
#define FORM_CLASS Q_OBJECT

// An 8-bit string as it is shown: decoded as UTF-8, invalid bytes replaced.
// The bytes themselves are what the program keeps and writes.
inline QString DisplayText(const AnsiString& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
