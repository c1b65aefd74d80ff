# What both builds compile from tests/shared (Linux's tests/ui and
# tests/system, and tests/win32, run under Wine), listed once: the tests of
# platform/shared, in folders that mirror its own, and the cases that each
# platform drives through its own input (the dialog's, the profile service's).
set(shared_tests ${CMAKE_CURRENT_LIST_DIR})

# Their helpers' headers: the error number of a failed action, the machine
# described in memory, the tests' own form and each platform's reading of it.
add_library(shared_test_headers INTERFACE)
target_include_directories(shared_test_headers INTERFACE
  ${shared_tests} ${shared_tests}/components ${shared_tests}/form)

# The machine described in memory, which the cores' tests and the dialog's
# drivers hand to the components.
set(shared_described_machine
  ${shared_tests}/components/described_machine.cpp ${shared_tests}/components/described_machine.h)

# The rules of platform/shared: the components' cores on a described
# machine, the form description, its reader and layout, the rules on text.
set(shared_rule_tests
  ${shared_described_machine}
  ${shared_tests}/components/directory_list_test.cpp
  ${shared_tests}/components/drive_row_text_test.cpp
  ${shared_tests}/components/drive_rows_test.cpp
  ${shared_tests}/components/file_list_test.cpp
  ${shared_tests}/components/folder_rows_test.cpp
  ${shared_tests}/components/shared_reads_test.cpp
  ${shared_tests}/form/component_classes_cases.cpp
  ${shared_tests}/form/form_layout_cases.cpp
  ${shared_tests}/form/form_reader_cases.cpp ${shared_tests}/form/form_reader_platform.h
  ${shared_tests}/form/published_cases.cpp
  ${shared_tests}/text/application_text_test.cpp
  ${shared_tests}/text/unicode_test.cpp
)

# The tests' own form, which each platform's class library builds as a form unit.
set(shared_test_form
  ${shared_tests}/form/test_form.cpp ${shared_tests}/form/test_form.h)
set(shared_test_form_description ${shared_tests}/form/test_form.dfm)

# The program's dialog as both platforms' drivers see it, and its cases.
set(shared_dialog_driver
  ${shared_described_machine}
  ${shared_tests}/dialog_driver.h
  ${shared_tests}/dialog_tree.cpp ${shared_tests}/dialog_tree.h
  ${shared_tests}/directory_rows.h)
set(shared_dialog_cases ${shared_tests}/dialog_cases.cpp)

# The profile service's table, run through Linux's writer and Windows' own service.
set(shared_profile_cases ${shared_tests}/profile_cases.cpp ${shared_tests}/profile_cases.h)
