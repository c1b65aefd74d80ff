// Forms and the application object with its message loop.
#pragma once

#include "Controls.h"
#include "published.h"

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

    // What the form's class publishes (FORM_CLASS), for its description.
    virtual const PublishedMembers& Published() const = 0;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int height) { textHeight_ = height; }

    // The components on the form, in creation order.
    std::vector<TControl*> Controls() const;
    // Sizes the window so that its client area is that large.
    void SetClientSize(int width, int height);

    // Scales for the screen, sets the tab order and the first focus.
    void Loaded() override;

    std::intptr_t WindowProc(const WindowMessage& message) override;

    // The id under which a child's window tells the form of itself.
    int ChildId(TControl& child);

    // Makes the window unless it has one: of a class named after the form's
    // class, at the place and size and with the caption set so far. The
    // first control loaded on the form asks for it, or the form itself
    // when it has none.
    void HandleNeeded();

private:
    TControl* ChildWithId(int id) const;
    void OnCommand(int id, HWND__* child, unsigned code);
    // The control whose window has the focus, or null.
    TControl* FocusedControl() const;
    bool IsMainForm() const;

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
    ~TApplication() override;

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
        LoadForm(*form);
    }

    // Shows the main form as the process was started to show it and
    // dispatches messages until it closes.
    void Run();
    // Shows the application's window and the main form as the show command
    // says; minimised, the application's button alone.
    void ShowMainForm(int showCommand);
    // Dispatches the messages that are waiting, as Run does, and returns.
    void ProcessMessages();

    // The standard exception display: a modal error box under Title, owned
    // by the application's window, the program's other windows disabled
    // while it is up.
    void ShowException(const Exception* exception);

    AnsiString Title;
    TForm* MainForm() const { return mainForm_; }
    Machine* GivenMachine() const { return machine_; }

    // The application's window, as the class library's programs have it:
    // of no size, so never seen itself, captioned Title and with the
    // program's icon, it owns the forms and carries the task-bar button.
    // Made with the first form; shown with the main form.
    WindowHandle Handle() const { return handle_; }
    void HandleNeeded();
    // Minimises the application, as the main form's minimise box and the
    // task-bar button do: the button stays, the main form goes until it is
    // restored.
    void Minimize();
    // Told by the main form as it closes: the button goes and the loop ends.
    void MainFormClosed();

    // The handling of its window's messages, reached only through the
    // dispatcher, which catches what it throws.
    std::intptr_t WindowProc(const WindowMessage& message);

private:
    friend class WindowDispatch;  // names the window while it is made
    void LoadForm(TForm& form);
    void Dispatch(tagMSG& message);
    // Shows the main form again once the application is restored.
    void Restored();

    Machine* machine_;
    TForm* mainForm_ = nullptr;
    WindowHandle handle_ = nullptr;
    bool mainFormHidden_ = false;  // by the application's minimising
};

// The application that owns the component, or null.
TApplication* OwningApplication(const TComponent* component);

extern TApplication* Application;
