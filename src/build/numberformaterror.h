#pragma once

#include <stdexcept>

// A text that should hold a number does not: raised by the setters that read numbers from
// project files (the slide card's duration and text colour) for the file reader to catch.
class NumberFormatError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};
