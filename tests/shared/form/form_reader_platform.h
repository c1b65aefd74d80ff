// What the form reader's cases need of a platform: the test form, made as
// the platform makes a form before it reads its description, and the
// reading of a description into it.
#pragma once

#include "test_form.h"

#include <memory>
#include <string>
#include <string_view>

// The smallest description that binds every field and handler of the test
// form, with lines added to the form's own properties and another first
// line for its button.
std::string Description(const std::string& extra = "", const std::string& button = "Button: TButton");
// The description with a line added to the component's own properties.
std::string WithComponentLine(const std::string& component, const std::string& line);

class FormReaderPlatform
{
public:
    FormReaderPlatform();
    ~FormReaderPlatform();

    std::unique_ptr<TTestForm> NewForm();
    // Raises Exception naming what is wrong with the description.
    void Apply(TTestForm& form, std::string_view description);

private:
    struct Setting;
    std::unique_ptr<Setting> setting_;
};
