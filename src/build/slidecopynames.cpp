/*
 * Chooses names for the slide copies. Each picture gets "slide<N>" plus its own suffix, with a
 * "-2", "-3" and so on appended until the name clashes with neither an existing name nor an
 * earlier choice. Names are compared in lower case.
 */
#include "build/slidecopynames.h"

#include <QSet>

namespace SlideCopyNames {

QString suffixOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // For "a.tar.gz" this is "gz"; for "a." it is empty, so no dot is added to the copy's name.
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QStringList choose(const QStringList &pictureFileNames, const QStringList &existing)
{
    QSet<QString> taken;
    for (const QString &name : existing)
        taken.insert(name.toLower());

    QStringList names;
    names.reserve(pictureFileNames.size());
    for (qsizetype i = 0; i < pictureFileNames.size(); ++i) {
        const QString suffix = suffixOf(pictureFileNames.at(i));
        const QString ending = suffix.isEmpty() ? QString() : u'.' + suffix;
        const QString stem = QStringLiteral("slide%1").arg(i + 1);
        QString name = stem + ending;
        // Example: with existing "Slide1.jpg", the picture "x.JPG" first tries "slide1.JPG", which
        // matches in lower case, and so becomes "slide1-2.JPG".
        for (int attempt = 2; taken.contains(name.toLower()); ++attempt)
            name = stem + u'-' + QString::number(attempt) + ending;
        // Recorded so that later pictures avoid this choice too.
        taken.insert(name.toLower());
        names.append(name);
    }
    return names;
}

} // namespace SlideCopyNames
