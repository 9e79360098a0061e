#include "platform/propertiesfile.h"

#include <QFile>
#include <QStringList>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f';
}

qsizetype skipBlanks(const QString &text, qsizetype from)
{
    while (from < text.size() && isBlank(text[from]))
        ++from;
    return from;
}

// Natural lines end at "\n", "\r" or "\r\n".
QStringList naturalLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// Whether the line ends with an odd number of backslashes, the last one continuing it.
bool continues(QStringView line)
{
    qsizetype count = 0;
    for (qsizetype i = line.size() - 1; i >= 0 && line[i] == u'\\'; --i)
        ++count;
    return count % 2 == 1;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Undoes the escapes of a key or a value; none when a \u escape is malformed.
std::optional<QString> unescape(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out.append(raw[i]);
            continue;
        }
        if (++i == raw.size())
            break;
        const QChar c = raw[i];
        if (c == u'u') {
            if (i + 4 >= raw.size())
                return std::nullopt;
            char16_t code = 0;
            for (qsizetype k = i + 1; k <= i + 4; ++k) {
                const int digit = hexDigit(raw[k]);
                if (digit < 0)
                    return std::nullopt;
                code = char16_t(code * 16 + digit);
            }
            out.append(QChar(code));
            i += 4;
        } else if (c == u't') {
            out.append(u'\t');
        } else if (c == u'n') {
            out.append(u'\n');
        } else if (c == u'r') {
            out.append(u'\r');
        } else if (c == u'f') {
            out.append(u'\f');
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

bool PropertiesFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!parse(bytes)) {
        error = path + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}

bool PropertiesFile::parse(const QByteArray &bytes)
{
    error.clear();
    const QStringList lines = naturalLines(QString::fromLatin1(bytes));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const qsizetype firstLine = n;
        QString line = lines[n].mid(skipBlanks(lines[n], 0));
        if (line.isEmpty() || line[0] == u'#' || line[0] == u'!')
            continue;
        // Only the natural line just appended is looked at: what stands before it ends in an
        // even number of backslashes, which cannot change whether the line goes on. Looking
        // at the whole joined line would make long continued values quadratic.
        QStringView last = line;
        while (continues(last)) {
            line.chop(1);
            if (++n == lines.size())
                break;
            last = QStringView(lines[n]).mid(skipBlanks(lines[n], 0));
            line += last;
        }

        // The key ends at the first unescaped "=", ":" or blank.
        qsizetype keyEnd = 0;
        bool hasSeparator = false;
        while (keyEnd < line.size()) {
            const QChar c = line[keyEnd];
            if (c == u'\\') {
                keyEnd += 2;
                continue;
            }
            if (c == u'=' || c == u':') {
                hasSeparator = true;
                break;
            }
            if (isBlank(c))
                break;
            ++keyEnd;
        }
        keyEnd = qMin(keyEnd, line.size());
        // Blanks and at most one "=" or ":" stand between key and value.
        qsizetype valueStart = keyEnd + (hasSeparator ? 1 : 0);
        while (valueStart < line.size()) {
            const QChar c = line[valueStart];
            if (!isBlank(c)) {
                if (hasSeparator || (c != u'=' && c != u':'))
                    break;
                hasSeparator = true;
            }
            ++valueStart;
        }

        const std::optional<QString> key = unescape(line.left(keyEnd));
        const std::optional<QString> value = unescape(line.mid(valueStart));
        if (!key || !value) {
            error = QStringLiteral("malformed \\uXXXX escape in line %1").arg(firstLine + 1);
            return false;
        }
        values.insert(*key, *value);
    }
    return true;
}

std::optional<QString> PropertiesFile::value(const QString &key) const
{
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}
