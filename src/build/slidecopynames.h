#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Names for the slide copies a build writes into the project's folder.
namespace SlideCopyNames {

// The text after the last dot of a file name; empty when it has no dot.
QString suffixOf(const QString &fileName);

// One name per picture file name, in order: "slide<N>.<suffix>" (N counting from 1),
// with "-2", "-3", ... after the number when that name is taken. A name is taken when
// it matches a name in existing or a name chosen before it, ignoring letter case, so no
// copy ever replaces a file it did not write, even on a case-insensitive file system.
QStringList choose(const QStringList &pictureFileNames, const QStringList &existing);

} // namespace SlideCopyNames
