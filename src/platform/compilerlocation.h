#pragma once

#include <QString>

// Where the external SWF compiler lives: in the working directory.
namespace CompilerLocation {

// The file name the argument vector names the compiler by: "kilnar" ("kilnar.exe" on
// Windows).
QString fileName();

// The absolute path of the compiler inside the working directory.
QString program();

} // namespace CompilerLocation
