#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// A key=value settings file in the classic properties format: ISO-8859-1 text, "#" and "!"
// comment lines, "=", ":" or blanks between key and value, backslash escapes (\t \n \r \f,
// \uXXXX, any other character for itself) and a backslash at the end of a line continuing
// the value on the next. A key given twice keeps its last value.
class PropertiesFile
{
public:
    // Reads the file. False when it cannot be read or holds a malformed \u escape; the keys
    // read before the fault stay. errorString() says why.
    bool load(const QString &path);
    // The same for the bytes of a file.
    bool parse(const QByteArray &bytes);

    // The value of the key, or none when the key is absent.
    std::optional<QString> value(const QString &key) const;
    qsizetype size() const { return values.size(); }
    QString errorString() const { return error; }

private:
    QHash<QString, QString> values;
    QString error;
};
