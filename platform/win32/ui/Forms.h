// Forms and the application object with its message loop.
#pragma once

#include "Controls.h"

#include <map>
#include <memory>

class Machine;
class TApplication;
struct tagMSG;

class TForm : public TControl
{
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int height) { textHeight_ = height; }

    // The components on the form, in creation order.
    std::vector<TControl*> Controls() const;

    // Scales for the screen, sets the tab order and the first focus.
    void Loaded() override;

    std::intptr_t WindowProc(const WindowMessage& message) override;

    // The id under which a child's window tells the form of itself.
    int ChildId(TControl& child);

    // Makes the window, of a class named after the form's class, at the
    // place and size and with the caption set so far.
    void CreateFormWindow(const char* className);

private:
    TControl* ChildWithId(int id) const;
    void OnCommand(int id, HWND__* child, unsigned code);
    // Enter pressed: the button that has the focus is pressed, as by Space.
    void PressFocusedButton();
    void ScaleForScreen();

    AnsiString caption_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    std::map<int, TControl*> children_;
    TControl* focused_ = nullptr;  // while the window is inactive
};

class TApplication : public TComponent
{
public:
    // The drive box and the lists of its forms show the machine given, a
    // test's; with none, the system's own.
    explicit TApplication(Machine* machine = nullptr);

    // Registers the controls' classes with the system.
    void Initialize();

    // Creates the form, reads its description, stores it in the reference;
    // the first form created is the main form.
    template <typename Form>
    void CreateForm(Form** reference)
    {
        auto* form = new Form(this);
        *reference = form;
        if (!mainForm_)
            mainForm_ = form;
        LoadForm(*form, Form::Published());
    }

    // Shows the main form as the process was started to show it and
    // dispatches messages until it closes.
    void Run();
    // Dispatches the messages that are waiting, as Run does, and returns.
    void ProcessMessages();

    // The standard exception display: a modal error box under Title, owned
    // by the main form.
    void ShowException(const Exception* exception);

    AnsiString Title;
    TForm* MainForm() const { return mainForm_; }
    Machine* GivenMachine() const { return machine_; }

private:
    void LoadForm(TForm& form, const PublishedMembers& published);
    void Dispatch(tagMSG& message);

    Machine* machine_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
