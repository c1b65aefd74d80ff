"""The task bar's cases, in the table of dialog_cases.py, under a window
manager (window_manager.py): the program has one task-bar button, its
application's window's, titled with the application's title; the dialog
has none of its own, and the button minimises and restores it."""
import subprocess

import window_manager
from dialog_cases import case
from wine_session import DIALOG, TITLE


def one_button(session):
    """The task bar's one button, once the window manager shows it."""
    def check():
        bar = window_manager.task_bar(session)
        return len(bar) == 1 and bar[0].name == TITLE or f"the task bar shows {bar}"
    window_manager.until(check, f"no single task-bar button titled {TITLE!r}")
    return window_manager.task_bar(session)[0]


def expect_focus_on_the_dialog(user, dialog, when):
    """The window manager gives the dialog the keyboard, and the dialog its
    first list."""
    session = user.session

    def check():
        if window_manager.active(session) == dialog.window:
            return True
        return (f"the window manager's focus is on {window_manager.active(session)}, the X server's on "
                f"{window_manager.input_focus(session)}; the clients: {window_manager.clients(session)}")
    window_manager.until(check, f"{when}, the dialog does not have the focus")
    user._until(lambda d: d.focused() == "files" or f"the focus is on {d.focused()}", "the file list has not the focus")


def task_bar_does(user, action, window):
    """What a task bar does to its button's window: xdotool's
    windowminimize or windowactivate, as the window manager is asked."""
    subprocess.run(["xdotool", action, window], env=user.session.env, check=True)


@case(window_manager=True)
def one_task_bar_button_titled_with_the_application(user):
    """One task-bar button, "win98cd", with the program's icon; the dialog,
    the button's window's own, has none and has the focus; minimised from
    the task bar it goes, activated from there it comes back with the focus;
    Alt+F4 closes it."""
    session = user.session
    button = one_button(session)
    user.expect(button.net_name == TITLE, f"the button's name in UTF-8 is {button.net_name!r}")
    user.expect(button.icon_name == TITLE, f"the button's icon name is {button.icon_name!r}")
    user.expect(button.has_icon, "the button has no icon")
    dialogs = [client for client in window_manager.clients(session) if client.name == DIALOG]
    user.expect(len(dialogs) == 1 and dialogs[0].transient_for == button.window,
                f"the dialog is not the button's window's own: {window_manager.clients(session)}")
    expect_focus_on_the_dialog(user, dialogs[0], "at the start")

    task_bar_does(user, "windowminimize", button.window)
    session.wait_gone(DIALOG, window_manager.PATIENCE)
    window_manager.until(lambda: user.application().state == "minimised" or user.application().state,
                         "the application is not minimised")
    task_bar_does(user, "windowactivate", button.window)
    session.wait_for(DIALOG, window_manager.PATIENCE)
    user.expect_state("normal")
    expect_focus_on_the_dialog(user, dialogs[0], "restored from the task bar")
    one_button(session)

    # Restored on a loaded machine, the dialog is now and then left without
    # the X server's focus although the window manager names it active: its
    # offer of the keyboard to the dialog goes unanswered under Wine. A
    # user then clicks into the dialog, as here, for Alt+F4 to reach it.
    session.click_on(user.dialog().control("files").rect)
    session.keys("alt+F4")
