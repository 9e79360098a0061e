#pragma once

#include <QByteArray>
#include <QString>

// Text encodings of the files the system writes.
namespace Charsets {

QByteArray toUtf8(const QString &text);
// The platform's default character set.
QByteArray toSystem(const QString &text);
// ISO-8859-1; a character it cannot hold becomes a numeric character reference
// (&#NNNN;), so XML and HTML readers get the text back unchanged.
QByteArray toLatin1WithReferences(const QString &text);

} // namespace Charsets
