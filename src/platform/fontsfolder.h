#pragma once

#include <QString>

namespace FontsFolder {

// The system fonts folder: "C:/windows/fonts" on Windows; elsewhere FRAMELOOM_FONTS_DIR when
// set, else /usr/share/fonts.
QString path();

} // namespace FontsFolder
