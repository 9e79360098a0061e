/*
 * Turns a movie description, an XML file, into a Description that kilnar compiles.
 * Description::load reads the file within maxFileSize, then a Parser keyed by the path walks the
 * document once from the root <movie>, which gives the size, frame rate and background. Frames and
 * libraries go through readContainer, assets through readAsset, and clips recurse back into
 * frames, with a depth passed down and checked against Description::maxNesting. The first problem
 * found calls fail, which throws CompileError prefixed with the path, so parsing stops there and
 * returns nothing partial.
 */
#include "description.h"

#include "compileerror.h"
#include "filereader.h"

#include <QRegularExpression>
#include <pugixml.hpp>
#include <string_view>

namespace {

// Everything below throws CompileError with the description's path in front of the reason.
class Parser
{
public:
    explicit Parser(const QString &path) : m_path(path) {}

    Description parse(const QByteArray &bytes) const;

private:
    // Being noreturn lets a caller go on after fail as though the check passed: a missing width on
    // a file named demo.xml throws "demo.xml: <movie> has no width attribute".
    [[noreturn]] void fail(const QString &reason) const
    {
        throw CompileError(m_path + u": "_qs + reason);
    }

    static QString text(const char *utf8) { return QString::fromUtf8(utf8); }
    // The name comes back in angle brackets, so the node "frame" reads as "<frame>" in every
    // message.
    static QString elementName(const pugi::xml_node &node)
    {
        return u'<' + text(node.name()) + u'>';
    }

    QString required(const pugi::xml_node &node, const char *name) const;
    int wholeNumber(const pugi::xml_node &node, const char *name, bool isRequired,
                    int fallback) const;
    double number(const pugi::xml_node &node, const char *name, double fallback) const;
    unsigned colour(const pugi::xml_node &node) const;

    // depth: how deep node stands below the document, the root element being 1.
    void readContainer(const pugi::xml_node &node, Description::Frame &frame, int depth) const;
    Description::Asset readAsset(const pugi::xml_node &node, int depth) const;
    Description::Place readPlace(const pugi::xml_node &node) const;
    Description::Frame readFrame(const pugi::xml_node &node, int depth) const;
    void checkDepth(const pugi::xml_node &node, int depth) const;

    QString m_path;
};

// Only a missing attribute fails; an attribute that is present but empty gives an empty string.
QString Parser::required(const pugi::xml_node &node, const char *name) const
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        fail(elementName(node) + u" has no "_qs + text(name) + u" attribute"_qs);
    return text(attribute.value());
}

// The text is trimmed before conversion, so " 12 " gives 12, while "-3", "1.5" and values too big
// for int fail. A missing optional attribute returns fallback unchecked.
int Parser::wholeNumber(const pugi::xml_node &node, const char *name, bool isRequired,
                        int fallback) const
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (isRequired)
            fail(elementName(node) + u" has no "_qs + text(name) + u" attribute"_qs);
        return fallback;
    }
    bool ok = false;
    const int value = text(attribute.value()).trimmed().toInt(&ok);
    if (!ok || value < 0)
        fail(elementName(node) + u' ' + text(name) + u" \""_qs + text(attribute.value()) +
             u"\" is not a whole number of 0 or more"_qs);
    return value;
}

double Parser::number(const pugi::xml_node &node, const char *name, double fallback) const
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    bool ok = false;
    const double value = text(attribute.value()).trimmed().toDouble(&ok);
    if (!ok)
        fail(elementName(node) + u' ' + text(name) + u" \""_qs + text(attribute.value()) +
             u"\" is not a number"_qs);
    return value;
}

// The leading # is optional, and right(6) takes the digits either way: "#ff8000" gives 0xff8000,
// which is 16744448. The message names <background> because that is the only caller.
unsigned Parser::colour(const pugi::xml_node &node) const
{
    static const QRegularExpression form(u"^#?[0-9A-Fa-f]{6}$"_qs);
    const QString value = required(node, "color").trimmed();
    if (!form.match(value).hasMatch())
        fail(u"<background> color \""_qs + value + u"\" is not six hexadecimal digits"_qs);
    return value.right(6).toUInt(nullptr, 16);
}

// The reading below recurses once per level, as does compiling a clip's frames: a limit
// keeps a deeply nested description from overflowing the stack.
void Parser::checkDepth(const pugi::xml_node &node, int depth) const
{
    // A depth equal to maxNesting still passes; one more level fails.
    if (depth > Description::maxNesting)
        fail(elementName(node) + u" stands more than "_qs +
             QString::number(Description::maxNesting) + u" elements deep"_qs);
}

// The kind follows the element name, and any name other than clip, sound or font is taken as a
// video, because callers only pass video otherwise. Every asset first reads id and import as
// optional; sound, font and video then read them again as required.
Description::Asset Parser::readAsset(const pugi::xml_node &node, int depth) const
{
    checkDepth(node, depth);
    using Kind = Description::Asset::Kind;
    const std::string_view name = node.name();
    Description::Asset asset;
    asset.id = text(node.attribute("id").value());
    asset.import = text(node.attribute("import").value());
    if (name == "clip") {
        asset.kind = Kind::Clip;
        asset.className = text(node.attribute("class").value());
        for (const pugi::xml_node &child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) != "frame")
                fail(u"<clip> may hold only <frame> elements, not "_qs + elementName(child));
            asset.frames.push_back(readFrame(child, depth + 1));
        }
        // A clip either imports its content or defines frames, never both, and it must have an id
        // or an import to be referred to.
        if (!asset.import.isEmpty() && !asset.frames.empty())
            fail(u"<clip> \""_qs + asset.id + u"\" has both an import and frames"_qs);
        if (asset.id.isEmpty() && asset.import.isEmpty())
            fail(u"<clip> has neither an id nor an import attribute"_qs);
    } else if (name == "sound") {
        asset.kind = Kind::Sound;
        asset.id = required(node, "id");
        asset.import = required(node, "import");
    } else if (name == "font") {
        asset.kind = Kind::Font;
        asset.id = required(node, "id");
        asset.import = required(node, "import");
        asset.glyphs = text(node.attribute("glyphs").value());
    } else {
        asset.kind = Kind::Video;
        asset.id = required(node, "id");
        // Width and height must be present, but 0 is accepted; smoothing defaults to 0.
        asset.width = wholeNumber(node, "width", true, 0);
        asset.height = wholeNumber(node, "height", true, 0);
        asset.smoothing = wholeNumber(node, "smoothing", false, 0);
    }
    return asset;
}

// A missing x or y is 0. When depth is given it must be 1 to 65535; when absent, place.depth keeps
// the value Description::Place starts with.
Description::Place Parser::readPlace(const pugi::xml_node &node) const
{
    Description::Place place;
    place.id = required(node, "id");
    place.name = text(node.attribute("name").value());
    place.x = number(node, "x", 0);
    place.y = number(node, "y", 0);
    if (node.attribute("depth")) {
        const int depth = wholeNumber(node, "depth", true, 0);
        if (depth < 1 || depth > 0xffff)
            fail(u"<place> \""_qs + place.id + u"\" depth "_qs + QString::number(depth) +
                 u" is not between 1 and 65535"_qs);
        place.depth = depth;
    }
    return place;
}

// Everything is appended to the frame passed in, so a nested <library> adds its assets and places
// to that same frame, one level deeper. Text and other non-element nodes are skipped.
void Parser::readContainer(const pugi::xml_node &node, Description::Frame &frame, int depth) const
{
    checkDepth(node, depth);
    for (const pugi::xml_node &child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = child.name();
        if (name == "clip" || name == "sound" || name == "font" || name == "video")
            frame.assets.push_back(readAsset(child, depth + 1));
        else if (name == "library")
            readContainer(child, frame, depth + 1);
        else if (name == "place")
            frame.places.push_back(readPlace(child));
        else
            fail(u"unexpected element "_qs + elementName(child) + u" in "_qs + elementName(node));
    }
}

// The frame's own depth check happens inside readContainer.
Description::Frame Parser::readFrame(const pugi::xml_node &node, int depth) const
{
    Description::Frame frame;
    readContainer(node, frame, depth);
    return frame;
}

Description Parser::parse(const QByteArray &bytes) const
{
    pugi::xml_document document;
    // pugixml reads the encoding from the declaration (ISO-8859-1 here) and hands back UTF-8;
    // comments are dropped by the default options.
    const pugi::xml_parse_result result = document.load_buffer(bytes.constData(), bytes.size());
    // The offset is the byte position pugixml reports for the first error.
    if (!result)
        fail(u"malformed XML at byte "_qs + QString::number(result.offset) + u": "_qs +
             text(result.description()));

    const pugi::xml_node movie = document.document_element();
    if (std::string_view(movie.name()) != "movie")
        fail(u"the root element is "_qs + elementName(movie) + u", not <movie>"_qs);

    Description description;
    // Both dimensions are required, and the range check below also rejects 0.
    description.width = wholeNumber(movie, "width", true, 0);
    description.height = wholeNumber(movie, "height", true, 0);
    // Twips must fit the signed fields of the header's frame rectangle, whose bit count is a
    // five-bit number: 31 bits at most, the sign included.
    constexpr int maxPixels = ((1 << 30) - 1) / 20;
    // maxPixels is (2^30 - 1) / 20 = 53687091 with integer division, and 53687091 × 20 =
    // 1073741820 twips stays below 2^30.
    if (description.width < 1 || description.height < 1 || description.width > maxPixels ||
        description.height > maxPixels)
        fail(u"<movie> size "_qs + QString::number(description.width) + u'x' +
             QString::number(description.height) + u" is out of range"_qs);
    // A missing frame rate means 12. The test below is written as a negation, so any value for
    // which either comparison is false, NaN included, is rejected.
    description.frameRate = number(movie, "framerate", 12);
    // The header holds the rate as an 8.8 fixed-point number.
    if (!(description.frameRate > 0 && description.frameRate < 256))
        fail(u"<movie> framerate "_qs + QString::number(description.frameRate) +
             u" is not between 0 and 256"_qs);

    // The root is depth 1, so top-level frames and assets start at 2. A second <background>
    // replaces the first.
    for (const pugi::xml_node &child : movie.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = child.name();
        if (name == "background") {
            description.background = colour(child);
        } else if (name == "frame") {
            description.frames.push_back(readFrame(child, 2));
        } else if (name == "clip" || name == "sound" || name == "font" || name == "video") {
            description.assets.push_back(readAsset(child, 2));
        } else if (name == "library") {
            // A top-level library is read into a temporary frame: its assets join the movie's
            // assets, and any place inside it fails because there is no frame for it.
            Description::Frame holder;
            readContainer(child, holder, 2);
            if (!holder.places.empty())
                fail(u"<place> outside a <frame>"_qs);
            for (Description::Asset &asset : holder.assets)
                description.assets.push_back(std::move(asset));
        } else {
            fail(u"unexpected element "_qs + elementName(child) + u" in <movie>"_qs);
        }
    }
    return description;
}

} // namespace

Description Description::load(const QString &path)
{
    // Reading is capped at maxFileSize before any parsing; the third argument is the message
    // FileReader is given for a failed read.
    const QByteArray bytes =
        FileReader::read(path, maxFileSize, path + u": cannot read the description: "_qs);
    return Parser(path).parse(bytes);
}
