#include "Forms.h"

#include <QApplication>
#include <QMessageBox>

AnsiString ExceptionDisplayText(const AnsiString& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

AnsiString DefaultTitle(const AnsiString& exeName)
{
    AnsiString title = exeName.substr(exeName.rfind('/') + 1);
    size_t dot = title.rfind('.');
    if (dot != AnsiString::npos && dot > 0)
        title.erase(dot);
    for (size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

void TApplication::ShowException(const Exception* exception)
{
    const AnsiString text = ExceptionDisplayText(exception->Message());
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(Title.data(), static_cast<qsizetype>(Title.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    MainForm());
    box.setTextFormat(Qt::PlainText);  // a folder name is text, never markup
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
