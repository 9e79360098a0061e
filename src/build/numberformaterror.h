#pragma once

#include <stdexcept>

// A text that should hold a number or a colour does not (NumberText::readWholeNumber,
// readColour): raised by the setters that take such values as text, for their callers to catch.
class NumberFormatError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};
