// A list of 8-bit strings, as list components hold their entries.
#pragma once

#include "exceptions.h"

#include <vector>

class TStrings
{
public:
    int Count() const { return static_cast<int>(strings_.size()); }
    const AnsiString& operator[](int index) const { return strings_.at(static_cast<size_t>(index)); }
    void Assign(std::vector<AnsiString> strings) { strings_ = std::move(strings); }
    bool Holds(const std::vector<AnsiString>& strings) const { return strings_ == strings; }

private:
    std::vector<AnsiString> strings_;
};
