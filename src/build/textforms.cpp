/*
 * Each function here ignores its inputs apart from the template: populate hands the template back
 * unchanged, both speeds are 10, the total time is 0 and applySizeChoice leaves both sizes as they
 * are.
 */
#include "build/textforms.h"

// TODO(model): implement.
namespace TextForms {
QString populate(const QString &tmpl, const QVariant &) { return tmpl; }
QString populate(const QString &tmpl, const QVariantList &) { return tmpl; }
QString getColor(const QColor &) { return {}; }
int getSpeedForImageTransition(const QString &) { return 10; }
int getSpeedForTextTransition(const QString &) { return 10; }
int getTotalTime(const QList<Slide> &) { return 0; }
void applySizeChoice(int, int &, int &) {}
} // namespace TextForms
