#pragma once

#include "model/projectsnapshot.h"
#include "model/slide.h"

#include <QList>
#include <QString>
#include <optional>

// The project record and the renderer of the project file (*.brp).
// The six values given at construction are public; the other twelve have setters and
// stay unset (rendered as "null") until the save fills them.
class BRMProject
{
public:
    BRMProject(const QString &name, const QString &dir, const QString &size, const QString &mp31,
               const QString &mp32, const QString &quality);

    void setProjectMovieLine(const QString &value) { projectMovieLine = value; }
    void setProjectAddToSiteEnable(const QString &value) { projectAddToSiteEnable = value; }
    void setProjectAddToSite(const QString &value) { projectAddToSite = value; }
    void setProjectAddToSiteAffid(const QString &value) { projectAddToSiteAffid = value; }
    void setProjectTextAdEnable(const QString &value) { projectTextAdEnable = value; }
    void setProjectTextAdEmbed(const QString &value) { projectTextAdEmbed = value; }
    void setProjectTextAdAdText(const QString &value) { projectTextAdAdText = value; }
    void setProjectTextAdUrl(const QString &value) { projectTextAdUrl = value; }
    void setProjectTellAFriendEnable(const QString &value) { projectTellAFriendEnable = value; }
    void setProjectPlayerColor1(const QString &value) { projectPlayerColor1 = value; }
    void setProjectPlayerColor2(const QString &value) { projectPlayerColor2 = value; }
    void setProjectPlayerColor3(const QString &value) { projectPlayerColor3 = value; }

    // Replaces the slide list by a copy of each entry's Slide, in order.
    void setSlides(const QList<SlideEntry> &entries);
    const QList<Slide> &slideList() const { return slides; }

    // The whole project-file text; changes nothing.
    QString generateProject() const;

    QString projectName;
    QString projectDir;
    QString projectSize;
    QString projectMp31;
    QString projectMp32;
    QString projectQuality;

private:
    QString getSlides() const;

    std::optional<QString> projectMovieLine;
    std::optional<QString> projectAddToSiteEnable;
    std::optional<QString> projectAddToSite;
    std::optional<QString> projectAddToSiteAffid;
    std::optional<QString> projectTextAdEnable;
    std::optional<QString> projectTextAdEmbed;
    std::optional<QString> projectTextAdAdText;
    std::optional<QString> projectTextAdUrl;
    std::optional<QString> projectTellAFriendEnable;
    std::optional<QString> projectPlayerColor1;
    std::optional<QString> projectPlayerColor2;
    std::optional<QString> projectPlayerColor3;

    QList<Slide> slides;
};
