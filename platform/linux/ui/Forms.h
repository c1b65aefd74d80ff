// Forms and the application object with its message loop.
#pragma once

#include "Controls.h"
#include "application_text.h"
#include "designed_frame.h"
#include "published.h"

#include <memory>
#include <optional>

class Machine;
class TApplication;

class TForm : public TControl
{
    Q_OBJECT

public:
    explicit TForm(TComponent* Owner);

    // What the form's class publishes (FORM_CLASS), for its description.
    virtual const PublishedMembers& Published() const = 0;

    // Position and size of the whole window, frame included. Width and
    // Height keep the class library's names and meaning, which the program
    // and its description use; QWidget's width() and height() stay the
    // client area, as Qt's own code expects.
    void SetLeft(int left) noexcept override;
    void SetTop(int top) noexcept override;
    int Width() const override { return width() + 2 * kFrameBorder; }
    void SetWidth(int width) noexcept override;
    int Height() const override { return height() + 2 * kFrameBorder + kFrameCaption; }
    void SetHeight(int height) noexcept override;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption) noexcept;
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) noexcept { pixelsPerInch_ = ppi; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int height) noexcept { textHeight_ = height; }

    // The components on the form, in creation order.
    std::vector<TControl*> Controls() const;
    // The window's client area (the widget's own size): the window manager
    // draws the frame around it.
    void SetClientSize(int width, int height) noexcept;

    // Scales for the screen, keeps the window on it, sets the tab order and
    // the first focus.
    void Loaded() override;

    // The application that created the form; null for a form made otherwise.
    TApplication* Creator() const { return application_; }

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Keeps the designed position when the whole window fits the screen's
    // available area; otherwise moves it just enough to fit.
    void KeepOnScreen();

    // The application that created the form runs what its controls' signals start.
    friend class TApplication;
    friend class TControl;
    TApplication* application_ = nullptr;

    AnsiString caption_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    int left_ = 0, top_ = 0;
};

class QApplication;

class TApplication
{
public:
    // The drive box and the lists of its forms show the machine given, a
    // test's; with none, the host's drives.
    TApplication(QApplication& qt, const AnsiString& exeName, Machine* machine = nullptr);

    void Initialize() {}

    // Creates the form, reads its description, stores it in the reference;
    // the first form created is the main form.
    template <typename Form>
    void CreateForm(Form** reference)
    {
        auto created = std::make_unique<Form>(nullptr);
        Form& form = *created;
        form.application_ = this;
        forms_.push_back(std::move(created));
        *reference = &form;
        LoadForm(form);
    }

    // Shows the main form, with Title for task bars, and dispatches events
    // until it closes, or until Halt is called from a handler, which it then
    // passes on.
    void Run();

    // The standard exception display: a modal error box under Title.
    void ShowException(const Exception* exception);

    AnsiString Title;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    Machine* GivenMachine() const { return machine_; }

private:
    friend class TControl;
    // Runs work that a control's signal started: exceptions are shown and
    // the loop goes on; a Halt ends the loop and Run passes it on.
    void Dispatch(const std::function<void()>& work);
    void LoadForm(TForm& form);

    QApplication& qt_;
    Machine* machine_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::optional<int> haltStatus_;
};

extern TApplication* Application;
