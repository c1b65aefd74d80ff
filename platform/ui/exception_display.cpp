/*
 * Shows an exception's message in a modal box, closing the sentence with a full stop where needed.
 */
#include "Forms.h"
#include "message_box.h"

AnsiString ExceptionDisplayText(const AnsiString& message)
{
    // "Disk full" gains a full stop, while "Done." and "(none)" stay. The cast makes bytes from
    // 0x80 up compare as large, not negative.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const Exception* exception)
{
    const AnsiString text = ExceptionDisplayText(exception->Message());
    MessageBox box(QMessageBox::Critical, DisplayText(Title), DisplayText(text), MainForm());
    box.exec();
}
