// The class library's base classes: objects, components and events.
#pragma once

#include "exceptions.h"

#include <functional>
#include <string>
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
