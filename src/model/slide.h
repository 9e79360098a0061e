#pragma once

#include <QString>

// The twelve text values of one slide, in the order the editor shows them.
struct Slide
{
    QString image;
    QString transition;
    QString duration;
    QString text;
    QString texttransition;
    QString textposition;
    QString textfont;
    QString textstyle;
    QString textcolor;
    QString textsize;
    QString textspeed;
    QString transitionspeed;
};
