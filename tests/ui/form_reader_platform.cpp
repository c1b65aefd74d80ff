/*
 * Builds the fixture before it hands out a form and keeps it as long as the platform lives, so
 * that forms and the descriptions applied to them find its drives and application in place.
 */
#include "form_reader_platform.h"

#include "form_reader.h"
#include "test_form_fixture.h"

// The test form's drives and application.
struct FormReaderPlatform::Setting
{
    TestFormFixture fixture;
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
