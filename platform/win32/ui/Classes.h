// The class library's base classes: objects, components and events.
#pragma once

#include "exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class TObject
{
public:
    virtual ~TObject() = default;
};

// A component owns the components made with it as their owner and destroys
// them, last made first, when it is destroyed.
class TComponent : public TObject
{
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name) { name_ = name; }
    const std::vector<TComponent*>& Components() const { return components_; }

protected:
    // Destroys the owned components now, last made first.
    void DestroyComponents();

private:
    TComponent* owner_;
    AnsiString name_;
    std::vector<TComponent*> components_;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// What a form class publishes for its description to bind by name. The
// build lists each form class's members from its __published section
// (published.cmake); these helpers do the typing.
struct PublishedField
{
    const char* name;
    // Stores the component in the form's field; false, storing nothing,
    // when the component is not of the field's class.
    bool (*bind)(TComponent& form, TComponent& component);

    template <typename Form, auto Field>
    static PublishedField Of(const char* name)
    {
        return {name, [](TComponent& form, TComponent& component) {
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
    TNotifyEvent (*bind)(TComponent& form);

    template <typename Form, void (Form::*Method)(TObject*)>
    static PublishedMethod Of(const char* name)
    {
        return {name, [](TComponent& form) -> TNotifyEvent {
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

// Opens a form class: its published members, listed by the build.
#define FORM_CLASS                                \
public:                                           \
    static const PublishedMembers& Published();   \
                                                  \
private:
