#include "form_reader_platform.h"

#include "form_reader.h"

// Nothing beyond the system: the form reads the process's drives and folder.
struct FormReaderPlatform::Setting
{
};

FormReaderPlatform::FormReaderPlatform() : setting_(std::make_unique<Setting>()) {}

FormReaderPlatform::~FormReaderPlatform() = default;

std::unique_ptr<TTestForm> FormReaderPlatform::NewForm()
{
    return std::make_unique<TTestForm>(nullptr);
}

void FormReaderPlatform::Apply(TTestForm& form, std::string_view description)
{
    ApplyFormDescription(form, description);
}
