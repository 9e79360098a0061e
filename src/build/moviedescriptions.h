#pragma once

#include <QString>
#include <QStringList>

struct ProjectSnapshot;

// The texts the build writes: the slide configuration and the two compiler inputs.
// Every value is escaped for XML here; encoding is left to the caller.
namespace MovieDescriptions {

// config.xml: eleven values per slide (all but the picture), font names without spaces.
QString configXml(const ProjectSnapshot &snapshot);

// export.xml, the slide movie: one picture clip per slide importing copyPaths[i] (the
// copy's path, written or not) and one font element per slide.
QString exportXml(const ProjectSnapshot &snapshot, const QStringList &copyPaths);

// player.xml, the player movie: W x (H + 50), the music lines that are set and, in
// movie mode, the video display of W x H.
QString playerXml(const ProjectSnapshot &snapshot);

} // namespace MovieDescriptions
