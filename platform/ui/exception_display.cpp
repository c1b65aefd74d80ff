#include "Forms.h"

#include <QMessageBox>

AnsiString ExceptionDisplayText(const AnsiString& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const Exception* exception)
{
    const AnsiString text = ExceptionDisplayText(exception->Message());
    QMessageBox box(QMessageBox::Critical, DisplayText(Title),
                    DisplayText(text), QMessageBox::Ok,
                    MainForm());
    box.setTextFormat(Qt::PlainText);  // a folder name is text, never markup
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
