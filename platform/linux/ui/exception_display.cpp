/*
 * Shows an exception's message in a modal error box titled with the application's Title.
 */
#include "Forms.h"
#include "message_box.h"

void TApplication::ShowException(const Exception* exception)
{
    const AnsiString text = ExceptionDisplayText(exception->Message());
    MessageBox box(QMessageBox::Critical, DisplayText(Title), DisplayText(text), MainForm());
    box.exec();
}
