// Letters of the locale's text, which is UTF-8 (Qt's file names are): a
// character is a lead byte and its continuation bytes, and its lower case
// is the locale's (Qt's, through ICU: a Turkish I lowers to a dotless i).
#include "application_text.h"

#include <QLocale>
#include <QString>

namespace {

size_t FirstCharacterSize(const AnsiString& text)
{
    size_t size = text.empty() ? 0 : 1;
    while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        ++size;
    return size;
}

AnsiString Lower(const AnsiString& text)
{
    return QLocale().toLower(QString::fromStdString(text)).toStdString();
}

}  // namespace

const LetterCase& SystemLetterCase()
{
    static const LetterCase letters{FirstCharacterSize, Lower};
    return letters;
}
