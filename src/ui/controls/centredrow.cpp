/*
 * Lays widgets out in a horizontal box between two stretches, which share the spare width equally
 * and so centre them.
 */
#include "ui/controls/centredrow.h"

#include <QHBoxLayout>

namespace {
constexpr int gap = 5;
}

CentredRow::CentredRow(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    layout->addStretch();
    layout->addStretch();
}

void CentredRow::addWidget(QWidget *widget)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Before the trailing stretch.
    row->insertWidget(row->count() - 1, widget);
}
