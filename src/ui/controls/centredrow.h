#pragma once

#include <QWidget>

// A row that places its widgets left to right at their preferred sizes, centred, with a gap
// of 5 pixels between them and around them.
class CentredRow : public QWidget
{
    Q_OBJECT

public:
    explicit CentredRow(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
};
