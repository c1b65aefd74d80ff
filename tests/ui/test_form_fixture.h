// The test form on a machine of two drives: C: with the current folder, a
// fresh one holding SUB/ and a.txt, and D: mounted under /mnt. Its
// application is its own; the global Application stays unset, so nothing
// the form does may depend on it.
#pragma once

#include "test_form.h"
#include "temp_dir.h"

#include <memory>

class TestFormFixture
{
public:
    TestFormFixture();
    ~TestFormFixture();

    const TempDir& root() const { return root_; }
    TApplication& application() { return *application_; }
    // Creates the form from its description, as the program's entry does.
    TTestForm& Create();

private:
    TempDir root_;
    std::unique_ptr<TApplication> application_;
};
