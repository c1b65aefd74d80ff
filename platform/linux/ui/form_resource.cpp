#include "form_resource.h"

#include <QFile>

// A form unit stores its description as a Qt resource (add_form_unit).
AnsiString FormResource(const AnsiString& name)
{
    QFile file(":/" + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Resource " + name + " not found");
    const QByteArray text = file.readAll();
    return AnsiString(text.constData(), static_cast<size_t>(text.size()));
}
