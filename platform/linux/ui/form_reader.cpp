/*
 * Builds a form from its text description, a resource found by the form's class name. The text is
 * parsed into objects, and FormBuilder walks them through the overrides of Reader, which create
 * the components and set names, fields, properties and events by way of Qt's meta-object system. A
 * description can thus name only the classes and constants in the tables here and the properties,
 * events and slots that the classes declare. Property values pass through Checked before they are
 * written, and a mismatch ends in Fail.
 */
#include "form_reader.h"

#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "form_builder.h"
#include "form_text.h"

#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <charconv>
#include <climits>
#include <functional>
#include <map>

namespace {

using form_text::Identifier;

// The component classes a description may create.
const std::map<AnsiString, std::function<TControl*(QWidget*)>>& ComponentClasses()
{
    static const std::map<AnsiString, std::function<TControl*(QWidget*)>> classes = {
        {"TButton", [](QWidget* parent) { return new TButton(parent); }},
        {"TDriveComboBox", [](QWidget* parent) { return new TDriveComboBox(parent); }},
        {"TDirectoryListBox", [](QWidget* parent) { return new TDirectoryListBox(parent); }},
        {"TFileListBox", [](QWidget* parent) { return new TFileListBox(parent); }},
    };
    return classes;
}

// Named constants a description may use as values.
const std::map<AnsiString, int>& Constants()
{
    // Consulted for integer properties only.
    static const std::map<AnsiString, int> constants = {
        {"clWindowText", clWindowText}, {"clBlack", clBlack}, {"DEFAULT_CHARSET", 1}, {"ANSI_CHARSET", 0}};
    return constants;
}

// Holds the form by reference, and the event handlers it binds keep a pointer to the form, so the
// form has to outlive both.
class Reader : public FormBuilder
{
public:
    explicit Reader(TForm& form) : form_(form) {}

private:
    AnsiString FormClassName() const override { return form_.metaObject()->className(); }
    TControl& Form() override { return form_; }
    void SetName(TControl& control, const AnsiString& name) override
    {
        control.setObjectName(QString::fromStdString(name));
    }
    TControl* Create(const AnsiString& className) override
    {
        auto maker = ComponentClasses().find(className);
        return maker == ComponentClasses().end() ? nullptr : maker->second(&form_);
    }
    void Loaded(TControl& control) override { control.Loaded(); }

    void BindField(TControl& control, const form_text::Object& object) override
    {
        const QMetaObject* meta = form_.metaObject();
        int index = meta->indexOfProperty(object.name.c_str());
        // Qt numbers inherited properties first and gives -1 for an unknown name, so one
        // comparison covers both cases: were there 70 properties up to TForm, the form class's own
        // would start at 70.
        if (index < TForm::staticMetaObject.propertyCount())  // none, or not the form class's own
            Fail(AnsiString(meta->className()) + " has no field " + object.name);
        QMetaProperty field = meta->property(index);
        const QMetaObject* fieldClass = field.metaType().metaObject();
        // fieldClass is null for a type without a meta-object, such as int. The write below passes
        // a plain QObject pointer, so the component's class is compared here.
        if (!fieldClass || !control.metaObject()->inherits(fieldClass))
            Fail("field " + object.name + " is not of class " + object.className);
        if (!field.write(&form_, QVariant::fromValue(static_cast<QObject*>(&control))))
            Fail("field " + object.name + " cannot be set");
    }

    void SetProperty(TControl& control, const form_text::Object& owner, const form_text::Property& property) override
    {
        SetProperty(control, owner.className, property.name, property.name, property.value);
    }

    // name is what is left of fullName once the objects before it are found.
    void SetProperty(QObject& target, const AnsiString& className, const AnsiString& fullName,
                     const AnsiString& name, const form_text::Value& value)
    {
        // For "Font.Color" head is "Font"; the object it holds is read and the call repeats on
        // that with "Color", while fullName stays whole for the messages. Without a dot, head is
        // the whole name.
        size_t dot = name.find('.');
        const AnsiString head = name.substr(0, dot);
        int index = target.metaObject()->indexOfProperty(head.c_str());
        // Every QObject has objectName, so without this test a description could replace the name
        // given through SetName.
        if (index < 0 || head == "objectName")
            Fail("unknown property " + fullName + " of " + className);
        QMetaProperty property = target.metaObject()->property(index);
        if (dot != AnsiString::npos) {
            QObject* inner = property.read(&target).value<QObject*>();
            if (!inner)
                Fail("unknown property " + fullName + " of " + className);
            SetProperty(*inner, className, fullName, name.substr(dot + 1), value);
            return;
        }
        if (!property.isWritable())
            Fail("property " + fullName + " cannot be set");
        // Checked in full before it is written: the setter that Qt calls
        // has nothing left to refuse.
        if (!property.write(&target, Checked(value, *target.metaObject(), property, fullName)))
            Fail("invalid value for " + fullName);
    }

    // The value as the property takes it; Fail for one it does not take.
    QVariant Checked(const form_text::Value& value, const QMetaObject& owner, const QMetaProperty& property,
                     const AnsiString& name) const
    {
        const QMetaType type = property.metaType();
        if (type == QMetaType::fromType<int>()) {
            std::int64_t number = 0;
            if (auto* literal = std::get_if<std::int64_t>(&value)) {
                number = *literal;
            } else if (auto* identifier = std::get_if<Identifier>(&value)) {
                auto constant = Constants().find(identifier->name);
                if (constant == Constants().end())
                    Fail("unknown value " + identifier->name + " for " + name);
                number = constant->second;
            } else {
                Fail("invalid value for " + name);
            }
            // Compared in 64 bits before the cast, so that with the default range 4294967296 is
            // refused and does not wrap to 0.
            const Range range = RangeOf(owner, property.name());
            if (number < range.min || number > range.max)
                Fail(std::to_string(number) + " is out of range for " + name + ", which takes " +
                     std::to_string(range.min) + " to " + std::to_string(range.max));
            return static_cast<int>(number);
        }
        if (property.isFlagType()) {
            auto* set = std::get_if<form_text::Set>(&value);
            if (!set)
                Fail("invalid value for " + name);
            const QMetaEnum flags = property.enumerator();
            // Each element adds its bits: keys worth 1 and 4 give 5, and an empty set gives 0.
            int bits = 0;
            for (const AnsiString& element : *set) {
                bool known = false;
                const int bit = flags.keyToValue(element.c_str(), &known);
                if (!known)
                    Fail("unknown value " + element + " for " + name);
                bits |= bit;
            }
            return QVariant(bits);
        }
        if (type == QMetaType::fromType<bool>()) {
            if (auto* identifier = std::get_if<Identifier>(&value); identifier && (identifier->name == "True" || identifier->name == "False"))
                return identifier->name == "True";
        } else if (type == QMetaType::fromType<AnsiString>()) {
            if (auto* text = std::get_if<AnsiString>(&value))
                return QVariant::fromValue(*text);
        }
        // Reached by a value of the wrong kind and by a property whose type has no case above.
        // Nothing is returned after it, so Fail must not come back.
        Fail("invalid value for " + name);
    }

    struct Range
    {
        std::int64_t min, max;
    };

    // An integer property takes the range its class states beside it, as
    // Q_CLASSINFO("TabOrder range", "-1..32767"), or else that of int.
    Range RangeOf(const QMetaObject& owner, const char* property) const
    {
        // Qt searches the base classes too, so a range stated there holds unless a derived class
        // states its own.
        const int index = owner.indexOfClassInfo((AnsiString(property) + " range").c_str());
        if (index < 0)
            return {INT_MIN, INT_MAX};
        const std::string_view text = owner.classInfo(index).value();
        const size_t dots = text.find("..");
        Range range{};
        // For "-1..32767" dots is 2: the first two characters give -1 and those from the fifth on
        // give 32767. Reading must stop exactly at the end of each part, so a space or letter left
        // over is refused.
        if (dots == std::string_view::npos ||
            std::from_chars(text.data(), text.data() + dots, range.min).ptr != text.data() + dots ||
            std::from_chars(text.data() + dots + 2, text.data() + text.size(), range.max).ptr != text.data() + text.size())
            Fail("the range stated for " + AnsiString(property) + " is not min..max");
        return range;
    }

    void BindEvent(TControl& control, const form_text::Object& object, const form_text::Property& property) override
    {
        TNotifyEvent* event = control.EventNamed(property.name);
        if (!event)
            Fail("unknown event " + property.name + " of " + object.className);
        const AnsiString handler = std::get<Identifier>(property.value).name;
        // Slots are found by their normalized signature: a handler named Done is looked up as
        // "Done(TObject*)" and has to be a slot with just that parameter.
        const QByteArray signature = QMetaObject::normalizedSignature((handler + "(TObject*)").c_str());
        const int index = form_.metaObject()->indexOfSlot(signature.constData());
        if (index < 0)
            Fail(AnsiString(form_.metaObject()->className()) + " has no handler " + handler);
        // Called through the form's own generated dispatcher, so that an
        // exception from the handler passes no frame of Qt's.
        TForm* form = &form_;
        *event = [form, index](TObject* sender) {
            // Qt's calling convention takes addresses: the first is for a return value, null as
            // none is wanted, and the next points at the argument. index counts from the root
            // class, as qt_metacall expects.
            void* arguments[] = {nullptr, &sender};
            form->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
        };
    }

    TForm& form_;
};

}  // namespace

void ApplyFormDescription(TForm& form, std::string_view text)
{
    // The text is parsed whole before Build makes anything, so an exception from Parse leaves the
    // form as it was.
    Reader(form).Build(form_text::Parse(text));
}

void ReadFormDescription(TForm& form)
{
    // A form of class TMainForm reads ":/TMAINFORM".
    const QString resource = QString(form.metaObject()->className()).toUpper();
    QFile file(":/" + resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Resource " + resource.toStdString() + " not found");
    const QByteArray text = file.readAll();
    ApplyFormDescription(form, std::string_view(text.constData(), static_cast<size_t>(text.size())));
}
