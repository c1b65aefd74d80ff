/*
 * Registers a factory that Qt asks with each class name up an object's inheritance, so forms
 * derived from TForm are matched too.
 */
#include "form_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* FormAsWindow(const QString& className, QObject* object)
{
    if (className != QLatin1String("TForm") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void InstallFormAccessibility()
{
    QAccessible::installFactory(FormAsWindow);
}
