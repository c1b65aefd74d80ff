/*
 * Parses the text of a form description by recursive descent, in one forward pass, into a tree of
 * objects. A Parser holds the position and the line number that its methods share; ParseObject
 * reads a header, then properties through ParseValue and nested objects by calling itself. What is
 * accepted moves the position on, and the first mistake raises Exception with the current line, so
 * no partial tree comes out.
 */
#include "form_text.h"

#include <cctype>
#include <charconv>

namespace form_text {
namespace {

// Bounds the recursion of ParseObject, so that deep nesting ends in an Exception and not in an
// exhausted stack. The root has depth 0, so 65 levels pass.
constexpr int kMaxDepth = 64;

class Parser
{
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Object ParseRoot()
    {
        Object root = ParseObject(0);
        SkipBlanks();
        if (at_ < text_.size())
            Fail("text after the last end");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Exception("Form description, line " + std::to_string(line_) + ": " + what);
    }

    void SkipBlanks()
    {
        // The cast matters: isspace is undefined for a negative char. Line feeds are counted only
        // here, which suffices because neither a name nor a quoted string can contain one.
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            if (text_[at_] == '\n')
                ++line_;
            ++at_;
        }
    }

    bool Peek(char c)
    {
        SkipBlanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    void Expect(char c)
    {
        if (!Peek(c))
            Fail(std::string("'") + c + "' expected");
        ++at_;
    }

    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    AnsiString Name(bool dotted = false)
    {
        SkipBlanks();
        size_t start = at_;
        // A dot counts only after the first character: Font.Style is one name, .Style is refused.
        while (at_ < text_.size() && (IsNameChar(text_[at_]) || (dotted && text_[at_] == '.' && at_ > start)))
            ++at_;
        if (start == at_ || std::isdigit(static_cast<unsigned char>(text_[start])))
            Fail("name expected");
        return AnsiString(text_.substr(start, at_ - start));
    }

    Object ParseObject(int depth)
    {
        if (depth > kMaxDepth)
            Fail("objects nested too deeply");
        Object object;
        // Blanks go first, so that the line noted is that of the word object and not of the text
        // before it.
        object.line = (SkipBlanks(), line_);
        if (Name() != "object")
            Fail("'object' expected");
        object.name = Name();
        Expect(':');
        object.className = Name();
        for (;;) {
            SkipBlanks();
            if (at_ >= text_.size())
                Fail("'end' expected for " + object.name);
            // Noted so that a nested object can be read again from its first word, which
            // ParseObject expects to find itself.
            size_t mark = at_;
            int markLine = line_;
            AnsiString word = Name(true);
            if (word == "end")
                return object;
            if (word == "object") {
                at_ = mark;
                line_ = markLine;
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            Expect('=');
            // The line kept is that of the property's name, even when its value stands on a later
            // line.
            object.properties.push_back({word, ParseValue(), markLine});
        }
    }

    Value ParseValue()
    {
        SkipBlanks();
        if (at_ >= text_.size())
            Fail("value expected");
        char c = text_[at_];
        if (c == '\'' || c == '#')
            return ParseString();
        if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
            std::int64_t number = 0;
            // from_chars takes a leading minus but no plus, so a plus is stepped over.
            const char* begin = text_.data() + at_ + (c == '+');
            auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), number);
            if (error != std::errc())
                Fail("number expected");
            at_ = static_cast<size_t>(end - text_.data());
            // Refuses 12ab, which would otherwise be read as 12 followed by a name.
            if (at_ < text_.size() && IsNameChar(text_[at_]))
                Fail("number expected");
            return number;
        }
        if (c == '[') {
            ++at_;
            Set set;
            // Only an empty set may close here; after a comma a name must follow.
            if (Peek(']')) {
                ++at_;
                return set;
            }
            for (;;) {
                set.push_back(Name());
                if (Peek(']')) {
                    ++at_;
                    return set;
                }
                Expect(',');
            }
        }
        return Identifier{Name(true)};
    }

    // 'text' runs with '' for a quote, joined with #nn character codes.
    AnsiString ParseString()
    {
        AnsiString value;
        // Each round takes one quoted run or one code, with no blanks between them: 'It''s'#33
        // gives It's!
        while (at_ < text_.size() && (text_[at_] == '\'' || text_[at_] == '#')) {
            if (text_[at_] == '#') {
                unsigned code = 0;
                auto [end, error] = std::from_chars(text_.data() + at_ + 1, text_.data() + text_.size(), code);
                if (error != std::errc() || code > 255)
                    Fail("character code expected");
                value += static_cast<char>(code);
                at_ = static_cast<size_t>(end - text_.data());
                continue;
            }
            for (++at_;; ++at_) {
                if (at_ >= text_.size() || text_[at_] == '\n')
                    Fail("unterminated string");
                if (text_[at_] == '\'') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                        value += '\'';
                        // Moves to the second quote of the pair; the loop's own step then passes
                        // it.
                        ++at_;
                        continue;
                    }
                    ++at_;
                    break;
                }
                value += text_[at_];
            }
        }
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

Object Parse(std::string_view text)
{
    return Parser(text).ParseRoot();
}

}  // namespace form_text
