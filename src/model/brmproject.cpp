#include "model/brmproject.h"

BRMProject::BRMProject(const QString &name, const QString &dir, const QString &size,
                       const QString &mp31, const QString &mp32, const QString &quality)
    : projectName(name), projectDir(dir), projectSize(size), projectMp31(mp31),
      projectMp32(mp32), projectQuality(quality)
{
}

void BRMProject::setSlides(const QList<SlideEntry> &entries)
{
    slides.clear();
    slides.reserve(entries.size());
    for (const SlideEntry &entry : entries)
        slides.append(entry.slide);
}

// TODO(model): render the project file.
QString BRMProject::generateProject() const { return {}; }

QString BRMProject::getSlides() const { return {}; }
