#include "model/projectfilereader.h"

#include "model/xmltext.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <utility>

namespace ProjectFileReader {

namespace {

// Child elements are kept this many levels below the root: project values, the slides'
// slide elements and their values.
constexpr int keptLevels = 3;

// The parser keeps every character of the text as it stands: references are decoded
// here (parse_escapes off), so that undefined ones are caught instead of being kept
// literally; line breaks are not normalised (parse_eol off), so a CR LF written into a
// value comes back as written; whitespace-only text is kept (parse_ws_pcdata), so a value
// of blanks survives. parse_fragment keeps text outside the root, which is checked below.
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_fragment;

struct Position
{
    qint64 line = 1;
    qint64 column = 1;
};

// The 1-based line and column (in characters) of a byte offset into UTF-8 text.
Position positionAt(const QByteArray &utf8, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, utf8.size());
    Position position;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto c = uchar(utf8[i]);
        if (c == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

ProjectFileResult failure(const QString &message, Position at)
{
    ProjectFileResult result;
    result.errorString = QStringLiteral("line %1, column %2: %3")
                             .arg(QString::number(at.line), QString::number(at.column), message);
    result.errorLine = at.line;
    result.errorColumn = at.column;
    return result;
}

struct Fault
{
    qsizetype offset = 0; // into the UTF-8 text
    QString message;
};

bool isXmlWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A numeric character reference ("#60" or "#x3c") as a code point; nullopt when it is
// malformed or names a character XML does not allow (NUL and other controls, a surrogate,
// U+FFFE, U+FFFF, beyond U+10FFFF).
std::optional<char32_t> characterReference(std::string_view ref)
{
    const bool hex = ref.size() > 1 && ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    char32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
    }
    if (!XmlText::isAllowed(value))
        return std::nullopt;
    return value;
}

// Decodes the references in raw character data: the five predefined entities and numeric
// character references. Any other '&' makes the text not well-formed; the fault's offset
// is then relative to raw. out may be null to only check.
std::optional<Fault> decodeReferences(std::string_view raw, QByteArray *out)
{
    size_t from = 0;
    while (from < raw.size()) {
        const size_t amp = raw.find('&', from);
        const size_t plainEnd = amp == std::string_view::npos ? raw.size() : amp;
        if (out)
            out->append(raw.data() + from, qsizetype(plainEnd - from));
        if (amp == std::string_view::npos)
            break;

        const size_t semicolon = raw.find(';', amp + 1);
        const std::string_view ref = semicolon == std::string_view::npos
                                         ? std::string_view()
                                         : raw.substr(amp + 1, semicolon - amp - 1);
        const bool isName = !ref.empty() && std::none_of(ref.begin(), ref.end(), [](char c) {
            return isXmlWhitespace(c) || c == '&' || c == '<';
        });
        if (!isName)
            return Fault{qsizetype(amp), QStringLiteral("'&' starts no entity or character "
                                                        "reference")};

        // Shown in a message, cut short when a stray '&' runs on to a distant ';'.
        const auto shown = [ref] {
            return QString::fromUtf8(ref.data(), qsizetype(std::min<size_t>(ref.size(), 40)));
        };
        char32_t code = 0;
        if (ref == "amp") {
            code = '&';
        } else if (ref == "lt") {
            code = '<';
        } else if (ref == "gt") {
            code = '>';
        } else if (ref == "quot") {
            code = '"';
        } else if (ref == "apos") {
            code = '\'';
        } else if (ref.front() == '#') {
            const std::optional<char32_t> number = characterReference(ref);
            if (!number)
                return Fault{qsizetype(amp),
                             QStringLiteral("invalid character reference &%1;").arg(shown())};
            code = *number;
        } else {
            return Fault{qsizetype(amp), QStringLiteral("undefined entity &%1;").arg(shown())};
        }
        if (out) {
            if (code < 0x80)
                out->append(char(code));
            else
                out->append(QString::fromUcs4(&code, 1).toUtf8());
        }
        from = semicolon + 1;
    }
    return std::nullopt;
}

// Offset of a string of the parsed document inside the buffer it was parsed in place from.
qsizetype offsetOf(const char *text, const char *buffer)
{
    return qsizetype(text - buffer);
}

// The node after node in document order inside within; null after the last one. Walks
// without recursion, so that deep nesting cannot exhaust the stack.
pugi::xml_node nextInside(pugi::xml_node node, const pugi::xml_node within)
{
    if (node.first_child())
        return node.first_child();
    while (node != within && !node.next_sibling())
        node = node.parent();
    return node == within ? pugi::xml_node() : node.next_sibling();
}

// Allocations of the parser on this thread while a parse runs count against this budget,
// so that a file packed with tiny elements is refused before its tree fills the memory.
thread_local qint64 treeBytesLeft = -1; // -1: no parse runs
thread_local bool treeBudgetExceeded = false;

void *allocateCounted(size_t size)
{
    if (treeBytesLeft >= 0) {
        if (qint64(size) > treeBytesLeft) {
            treeBudgetExceeded = true;
            return nullptr;
        }
        treeBytesLeft -= qint64(size);
    }
    return std::malloc(size);
}

void deallocate(void *pointer)
{
    std::free(pointer);
}

// Counts the parser's allocations on this thread while it lives. The functions allocate
// and free as the parser's own do, so any other use of the parser in the process is
// unaffected.
class TreeBudget
{
public:
    TreeBudget()
    {
        static std::once_flag installed;
        std::call_once(installed,
                       [] { pugi::set_memory_management_functions(allocateCounted, deallocate); });
        treeBytesLeft = maxTreeBytes;
        treeBudgetExceeded = false;
    }
    ~TreeBudget() { treeBytesLeft = -1; }
    Q_DISABLE_COPY_MOVE(TreeBudget)

    bool exceeded() const { return treeBudgetExceeded; }
};

QString limitText(qsizetype limit, const char16_t *what)
{
    return QStringLiteral("more than %1 %2: a project file holds at most %1")
        .arg(QString::number(limit), QString::fromUtf16(what));
}

// Refuses a document beyond any real project before a tree is made of it: a "slides"
// element of the root with more than maxSlides slides, or more than maxAttributes
// attributes (a conforming parser checks each attribute against all others of its element).
std::optional<Fault> limitFault(const pugi::xml_document &document, const char *buffer)
{
    for (const pugi::xml_node slides : document.document_element().children("slides")) {
        qsizetype count = 0;
        for (const pugi::xml_node slide : slides.children()) {
            if (slide.type() == pugi::node_element && ++count > maxSlides)
                return Fault{offsetOf(slide.name(), buffer) - 1, limitText(maxSlides, u"slides")};
        }
    }
    qsizetype count = 0;
    for (pugi::xml_node node = document.first_child(); node; node = nextInside(node, document)) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (++count > maxAttributes)
                return Fault{offsetOf(attribute.name(), buffer),
                             limitText(maxAttributes, u"attributes")};
        }
    }
    return std::nullopt;
}

// Checks what the parser lets through but well-formed XML forbids: references other than
// the predefined ones (in text and attributes), "]]>" in text, text outside the root
// element, and a missing or second root element.
std::optional<Fault> checkDocument(const pugi::xml_document &document, const char *buffer,
                                   qsizetype size)
{
    int roots = 0;
    for (const pugi::xml_node top : document.children()) {
        if (top.type() == pugi::node_element) {
            if (++roots > 1)
                return Fault{offsetOf(top.name(), buffer) - 1,
                             QStringLiteral("more than one root element")};
        } else if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
            const std::string_view text(top.value());
            if (top.type() == pugi::node_cdata ||
                !std::all_of(text.begin(), text.end(), isXmlWhitespace))
                return Fault{offsetOf(top.value(), buffer),
                             QStringLiteral("text outside the root element")};
        }
    }
    if (roots == 0)
        return Fault{size, QStringLiteral("no root element")};

    pugi::xml_node node = document.document_element();
    while (node) {
        if (node.type() == pugi::node_pcdata) {
            if (auto fault = decodeReferences(node.value(), nullptr)) {
                fault->offset += offsetOf(node.value(), buffer);
                return fault;
            }
            const size_t sectionEnd = std::string_view(node.value()).find("]]>");
            if (sectionEnd != std::string_view::npos)
                return Fault{offsetOf(node.value(), buffer) + qsizetype(sectionEnd),
                             QStringLiteral("']]>' outside a CDATA section")};
        }
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (auto fault = decodeReferences(attribute.value(), nullptr)) {
                fault->offset += offsetOf(attribute.value(), buffer);
                return fault;
            }
        }
        node = nextInside(node, document);
    }
    return std::nullopt;
}

// All the character data inside the element, that of nested elements included: its text
// and CDATA descendants joined in document order.
QString valueOf(const pugi::xml_node element)
{
    QByteArray bytes;
    for (pugi::xml_node node = element.first_child(); node; node = nextInside(node, element)) {
        if (node.type() == pugi::node_pcdata)
            decodeReferences(node.value(), &bytes); // checked before, cannot fail
        else if (node.type() == pugi::node_cdata)
            bytes.append(node.value());
    }
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromUtf8(bytes);
}

// A conforming parser as the last word on well-formedness: it refuses what the checks
// above let through, such as an attribute given twice, an XML declaration that does not
// open the text and characters XML does not allow.
std::optional<QString> conformanceFault(const QString &text, Position *at)
{
    // The byte order mark of the file's encoding is not part of the text.
    QXmlStreamReader reader(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return std::nullopt;
    *at = Position{reader.lineNumber(), std::max<qint64>(reader.columnNumber(), 1)};
    return reader.errorString();
}

QString tooLargeText()
{
    return QStringLiteral("larger than %1 MiB (%2 bytes), the most a project file may hold")
        .arg(QString::number(maxFileBytes / (1024 * 1024)), QString::number(maxFileBytes));
}

ProjectElement elementOf(const pugi::xml_node node, int levels)
{
    ProjectElement element;
    element.name = QString::fromUtf8(node.name());
    element.value = valueOf(node);
    if (levels > 0) {
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                element.children.append(elementOf(child, levels - 1));
        }
    }
    return element;
}

// The work of parse. It takes the bytes over: a large file is held in several forms on the
// way, and each is released as soon as it is no longer needed.
ProjectFileResult parseOwned(QByteArray bytes)
{
    if (bytes.size() > maxFileBytes) {
        ProjectFileResult result;
        result.errorString = QStringLiteral("the text is %1").arg(tooLargeText());
        return result;
    }
    QStringDecoder decoder(QStringConverter::System);
    QString text = decoder.decode(bytes);
    bytes = QByteArray();
    if (decoder.hasError()) {
        const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
        const QByteArray before = text.left(bad < 0 ? text.size() : bad).toUtf8();
        return failure(QStringLiteral("the text is not in the platform's character set"),
                       positionAt(before, before.size()));
    }
    QByteArray utf8 = text.toUtf8();
    // pugixml would take a NUL for the end of the text and silently drop the rest.
    const qsizetype nul = utf8.indexOf('\0');
    if (nul >= 0)
        return failure(QStringLiteral("NUL character"), positionAt(utf8, nul));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (!XmlText::isAllowed(c)) {
            const QByteArray before = text.left(i).toUtf8();
            const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
            return failure(QStringLiteral("character U+%1 is not allowed in XML").arg(code),
                           positionAt(before, before.size()));
        }
    }

    // Parsed in place in a copy, so every node's text points into the buffer and its
    // offset gives the position of a fault; utf8 stays untouched for counting lines.
    QByteArray buffer(utf8.constData(), utf8.size());
    pugi::xml_document document;
    pugi::xml_parse_result parsed;
    {
        const TreeBudget budget;
        parsed = document.load_buffer_inplace(buffer.data(), size_t(buffer.size()), parseOptions,
                                              pugi::encoding_utf8);
        if (budget.exceeded()) {
            // The part that was read may already hold more slides or attributes than a
            // project file may, which says better what is wrong with the file.
            if (const std::optional<Fault> fault = limitFault(document, buffer.constData()))
                return failure(fault->message, positionAt(utf8, fault->offset));
            return failure(QStringLiteral("more elements, texts and attributes than a project "
                                          "file holds: their tree would take more than %1 MiB")
                               .arg(maxTreeBytes / (1024 * 1024)),
                           positionAt(utf8, parsed.offset));
        }
    }
    if (!parsed)
        return failure(QString::fromUtf8(parsed.description()), positionAt(utf8, parsed.offset));
    if (const std::optional<Fault> fault = limitFault(document, buffer.constData()))
        return failure(fault->message, positionAt(utf8, fault->offset));
    if (const std::optional<Fault> fault =
            checkDocument(document, buffer.constData(), buffer.size()))
        return failure(fault->message, positionAt(utf8, fault->offset));
    utf8 = QByteArray();

    Position at;
    if (const std::optional<QString> fault = conformanceFault(text, &at))
        return failure(*fault, at);
    text = QString();

    ProjectFileResult result;
    result.ok = true;
    result.root = elementOf(document.document_element(), keptLevels);
    return result;
}

} // namespace

ProjectFileResult parse(const QByteArray &bytes)
{
    return parseOwned(bytes);
}

ProjectFileResult read(const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    // A file beyond the limit is refused unread: by the size it states, and should it grow
    // meanwhile (or state none), after one byte more than the limit.
    const auto tooLarge = [&path] {
        ProjectFileResult result;
        result.errorString = QStringLiteral("%1: the file is %2").arg(path, tooLargeText());
        return result;
    };
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > maxFileBytes)
            return tooLarge();
        bytes = file.read(maxFileBytes + 1);
        if (bytes.size() > maxFileBytes)
            return tooLarge();
    }
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        ProjectFileResult result;
        result.errorString = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    ProjectFileResult result = parseOwned(std::move(bytes));
    if (!result.ok)
        result.errorString = QStringLiteral("%1: %2").arg(path, result.errorString);
    return result;
}

} // namespace ProjectFileReader
