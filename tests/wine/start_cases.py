"""The start state's cases, in the table of dialog_cases.py: the dialog
started through `start /max` or `start /min`, as a script or a shortcut
starts it, opens maximised or minimised."""
from dialog_cases import case
from user import PATIENCE
from wine_session import DIALOG


def started_with(option):
    """The command that starts the program through cmd's `start` with the
    option, and waits for it, so that the program's status is the run's."""
    def command(session, exe):
        return ["cmd", "/c", "start", "/wait", option, "Z:" + exe.replace("/", "\\")]
    return command


@case(command=started_with("/max"))
def started_maximised(user):
    """`start /max`: the dialog fills the screen and works there; Cancel ends it."""
    user.expect_state("maximised")
    user.expect_folder("c:\\", rows=["windows"])
    user.pick_drive("d", by="mouse")
    user.expect_folder("d:\\", rows=["win98"])
    user.press("Cancel")


@case(command=started_with("/min"))
def started_minimised(user):
    """`start /min`: the application opens minimised, its task-bar button
    alone; restored by a double-click on it, the dialog shows as designed;
    Cancel ends it."""
    application = user.application()
    user.expect(application and application.state == "minimised", "the application is not minimised")
    user.expect(not user.session.read(DIALOG), "the dialog shows while the application is minimised")
    user.session.click_on(application.rect, count=2)
    user.session.wait_for(DIALOG, PATIENCE)
    user.expect_state("normal")
    user.check_layout()
    user.expect(user.application().state == "normal", "the application stays minimised")
    user.press("Cancel")
