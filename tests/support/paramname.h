#pragma once

#include <string>
#include <string_view>

// A row of a parameterised test named after its description or its value. GoogleTest takes
// only letters, digits and '_' in a row's name, and CTest lists the row under it: each run of
// other characters becomes one '_' ("text colour on slide 3" -> "text_colour_on_slide_3"), and
// an empty text is "empty".
inline std::string paramName(std::string_view text)
{
    if (text.empty())
        return "empty";
    std::string name;
    for (const char c : text) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept)
            name += c;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    return name;
}
