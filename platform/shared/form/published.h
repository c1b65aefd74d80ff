// What a form class publishes for its description to bind by name: the
// component fields (PUBLISHED_FIELD) and the handlers of its __published
// section. The build lists each form class's members from its header
// (published.cmake) into a table of its own, the same on both platforms;
// these helpers do the typing.
#pragma once

#include "Classes.h"

#include <type_traits>
#include <utility>
#include <vector>

class TControl;

struct PublishedField
{
    const char* name;
    // Stores the component in the form's field; false, storing nothing,
    // when the component is not of the field's class.
    bool (*bind)(TControl& form, TControl& component);

    template <typename Form, auto Field>
    static PublishedField Of(const char* name)
    {
        return {name, [](TControl& form, TControl& component) {
                    using Type = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<Form&>().*Field)>>;
                    auto* typed = dynamic_cast<Type*>(&component);
                    if (!typed)
                        return false;
                    static_cast<Form&>(form).*Field = typed;
                    return true;
                }};
    }
};

struct PublishedMethod
{
    const char* name;
    // The handler as an event of the form's: a plain call, through which
    // what the handler throws reaches whoever fired the event.
    TNotifyEvent (*bind)(TControl& form);

    template <typename Form, void (Form::*Method)(TObject*)>
    static PublishedMethod Of(const char* name)
    {
        return {name, [](TControl& form) -> TNotifyEvent {
                    Form* typed = &static_cast<Form&>(form);
                    return [typed](TObject* sender) { (typed->*Method)(sender); };
                }};
    }
};

struct PublishedMembers
{
    const char* className;
    std::vector<PublishedField> fields;
    std::vector<PublishedMethod> methods;
};

// Marks the section of a form class whose handlers the description binds.
#define __published public

// Declares a component field that the form description fills in by name.
#define PUBLISHED_FIELD(Type, Name) \
public:                             \
    Type* Name = nullptr;

// Opens a form class: what it publishes, listed by the build.
#define FORM_CLASS                                      \
public:                                                 \
    const PublishedMembers& Published() const override; \
                                                        \
private:
