#pragma once

#include <QString>

// The system fonts folder: the font list is scanned from it and the compiler input
// imports font files from it.
namespace FontsFolder {

// "C:/windows/fonts" on Windows; elsewhere the folder named by FRAMELOOM_FONTS_DIR,
// else /usr/share/fonts. No trailing separator.
QString path();

// The same folder as the compiler input names it: "C:/Windows/fonts" on Windows.
QString importPath();

} // namespace FontsFolder
