/*
 * Sends all three handlers through Handle, which records the sender's name before the reaction
 * runs, so a reaction that throws still leaves it in fired.
 */
#include "test_form.h"

TTestForm::TTestForm(TComponent* Owner) : TForm(Owner) {}

void TTestForm::FoldersChange(TObject* Sender)
{
    Handle(Sender);
}

void TTestForm::DriveBoxChange(TObject* Sender)
{
    Handle(Sender);
}

void TTestForm::ButtonClick(TObject* Sender)
{
    Handle(Sender);
}

void TTestForm::Handle(TObject* sender)
{
    fired.push_back(static_cast<TControl*>(sender)->Name());
    if (reaction)
        reaction();
}
