#include "picture/jpegdecoder.h"

#include "picture/areareducer.h"
#include "picture/picturecheck.h"

#include <QFile>
#include <QImage>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// jerror.h depends on the configuration that jpeglib.h brings in.
#include <jpeglib.h>

#include <jerror.h>

namespace JpegDecoder {

namespace {

// Bytes read from the file at a time.
constexpr qint64 readChunk = 64 * 1024;

// 32-bit rows in QRgb order, the fourth byte opaque.
constexpr J_COLOR_SPACE qrgbRows = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The decoder's warnings that mean part of the picture is missing or wrong. The others
// concern metadata, or bytes between segments that belong to no part of the picture.
bool meansMissingPixels(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

// Errors jump back to the function that called libjpeg; warnings are noted, never printed.
struct ErrorManager : jpeg_error_mgr
{
    std::jmp_buf jump;
    bool cutShort = false;
    // The first warning that means missing pixels, as libjpeg words it; empty when none.
    char missingPixels[JMSG_LENGTH_MAX] = {};
};

void exitOnError(j_common_ptr info)
{
    std::longjmp(static_cast<ErrorManager *>(info->err)->jump, 1);
}

void noteMessage(j_common_ptr info, int level)
{
    auto *errors = static_cast<ErrorManager *>(info->err);
    if (level >= 0)
        return;
    ++errors->num_warnings;
    if (errors->msg_code == JWRN_JPEG_EOF)
        errors->cutShort = true;
    if (meansMissingPixels(errors->msg_code) && errors->missingPixels[0] == '\0')
        errors->format_message(info, errors->missingPixels);
}

void discardMessage(j_common_ptr) {}

// Reads the file in chunks into one buffer; at its end a fake end-of-image marker lets the
// decoder finish with what it has, as libjpeg's own sources do, and the end is warned about.
struct Source : jpeg_source_mgr
{
    QFile *file = nullptr;
    JOCTET *buffer = nullptr;
    bool readFailed = false;
    // Set at the scan limit: what is left of the file is not read, the decoder gets the end.
    bool ended = false;
};

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    auto *source = static_cast<Source *>(info->src);
    const qint64 count =
        source->ended ? 0 : source->file->read(reinterpret_cast<char *>(source->buffer), readChunk);
    source->next_input_byte = source->buffer;
    if (count > 0) {
        source->bytes_in_buffer = size_t(count);
        return TRUE;
    }
    if (count < 0)
        source->readFailed = true;
    if (!source->ended)
        WARNMS(info, JWRN_JPEG_EOF);
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    source->bytes_in_buffer = 2;
    return TRUE;
}

// Segments the decoder does not keep (large APP segments) are passed over unread.
void skipInput(j_decompress_ptr info, long count)
{
    auto *source = static_cast<Source *>(info->src);
    if (count <= 0 || source->ended)
        return;
    if (size_t(count) <= source->bytes_in_buffer) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
        return;
    }
    const qint64 beyond = qint64(count) - qint64(source->bytes_in_buffer);
    source->bytes_in_buffer = 0;
    if (source->file->skip(beyond) < 0)
        source->readFailed = true;
}

void termSource(j_decompress_ptr) {}

// The orientation tag of the EXIF data (1 to 8), 0 when there is none, -1 when the data
// cannot be read: the first IFD entry tagged 0x0112 of at most ten IFDs, read the way Qt's
// JPEG reader reads it from the picture's APP1 segments joined in file order, so pictures
// turn exactly as they did through Qt. That reading only moves forward, so the bytes are
// taken as the segments are read, and only those of the field it waits for are kept: time
// and memory stay linear in the file, however many segments it holds.
class OrientationReader
{
public:
    // The next bytes of the joined APP1 segments.
    void append(const JOCTET *data, size_t size)
    {
        const qint64 start = given;
        given += qint64(size);
        while (result == pending) {
            const qint64 next = at + have;
            if (next >= given)
                return;
            const qint64 count = std::min<qint64>(need - have, given - next);
            std::memcpy(field.data() + have, data + (next - start), size_t(count));
            have += int(count);
            if (have == need)
                take();
        }
    }

    // Whether more bytes could change the orientation.
    bool wantsMore() const { return result == pending; }

    // Once every APP1 segment ahead of the picture has been given; a field that lies beyond
    // their end cannot be read.
    int orientation() const
    {
        if (result != pending)
            return result;
        return given == 0 ? 0 : -1;
    }

private:
    enum class Step
    {
        Header,
        EntryCount,
        Entry,
        NextIfd
    };

    static constexpr int pending = -2;
    static constexpr qint64 headerStart = 6;
    static constexpr int maxIfdCount = 10;

    quint32 value(int offset, int bytes) const
    {
        quint32 result = 0;
        for (int i = 0; i < bytes; ++i)
            result = (result << 8) | field[size_t(offset + (little ? bytes - 1 - i : i))];
        return result;
    }

    // Waits for the field of count bytes at position.
    void expect(Step next, qint64 position, int count)
    {
        step = next;
        at = position;
        need = count;
        have = 0;
    }

    // The IFD at offset from the TIFF header, read from position on: never backwards.
    void toIfd(quint32 offset, qint64 position)
    {
        if (qint64(offset) + headerStart < position)
            result = -1;
        else
            expect(Step::EntryCount, qint64(offset) + headerStart, 2);
    }

    void take()
    {
        const qint64 end = at + need;
        switch (step) {
        case Step::Header: {
            little = field[6] == 0x49 && field[7] == 0x49;
            const bool big = field[6] == 0x4d && field[7] == 0x4d;
            if (std::memcmp(field.data(), "Exif\0\0", 6) != 0 || (!little && !big) ||
                value(8, 2) != 0x2a)
                result = -1;
            else
                toIfd(value(10, 4), end);
            break;
        }
        case Step::EntryCount:
            entriesLeft = int(value(0, 2));
            if (entriesLeft == 0)
                expect(Step::NextIfd, end, 4);
            else
                expect(Step::Entry, end, 12);
            break;
        case Step::Entry:
            if (value(0, 2) == 0x0112) {
                const quint32 type = value(2, 2);
                const quint32 components = value(4, 4);
                const quint32 orientation = value(8, 2);
                const bool valid =
                    components == 1 && type == 3 && orientation >= 1 && orientation <= 8;
                result = valid ? int(orientation) : -1;
            } else if (--entriesLeft == 0) {
                expect(Step::NextIfd, end, 4);
            } else {
                expect(Step::Entry, end, 12);
            }
            break;
        case Step::NextIfd: {
            const quint32 offset = value(0, 4);
            if (offset == 0)
                result = 0;
            else if (++ifdsRead == maxIfdCount)
                result = -1;
            else
                toIfd(offset, end);
            break;
        }
        }
    }

    Step step = Step::Header;
    // Bytes given so far; where the awaited field starts, its length and what of it is held.
    qint64 given = 0;
    qint64 at = 0;
    int need = 14;
    int have = 0;
    std::array<quint8, 14> field{};
    bool little = false;
    int entriesLeft = 0;
    int ifdsRead = 0;
    int result = pending;
};

// Everything libjpeg works on, kept outside the frames that its errors jump out of.
struct Job
{
    Job(QFile &file, JOCTET *buffer)
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = exitOnError;
        errors.emit_message = noteMessage;
        errors.output_message = discardMessage;
        source.file = &file;
        source.buffer = buffer;
        source.next_input_byte = buffer;
        source.bytes_in_buffer = 0;
        source.init_source = initSource;
        source.fill_input_buffer = fillInput;
        source.skip_input_data = skipInput;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = termSource;
        // Kept by jpeg_create_decompress, which clears the rest.
        info.client_data = this;
    }
    ~Job() { jpeg_destroy_decompress(&info); }
    Q_DISABLE_COPY_MOVE(Job)

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    Source source{};
    jpeg_progress_mgr progress{};
    OrientationReader orientation;
    // Whether the markers ahead of the first scan have all been read.
    bool headerRead = false;
    // Whether the file was read no further than the scan limit.
    bool tooManyScans = false;
};

// The next byte of the file, the source refilled when it is empty.
JOCTET nextByte(j_decompress_ptr info)
{
    jpeg_source_mgr *source = info->src;
    if (source->bytes_in_buffer == 0)
        source->fill_input_buffer(info);
    --source->bytes_in_buffer;
    return *source->next_input_byte++;
}

// An APP1 segment: ahead of the first scan its bytes go to the orientation reader for as long
// as it wants them, straight from the source's buffer; the rest is passed over unread.
boolean readApp1(j_decompress_ptr info)
{
    auto *job = static_cast<Job *>(info->client_data);
    const int high = nextByte(info);
    long remaining = long((high << 8) | nextByte(info)) - 2;
    jpeg_source_mgr *source = info->src;
    while (remaining > 0 && !job->headerRead && job->orientation.wantsMore() &&
           !job->errors.cutShort) {
        if (source->bytes_in_buffer == 0)
            source->fill_input_buffer(info);
        const size_t count = std::min(size_t(remaining), source->bytes_in_buffer);
        job->orientation.append(source->next_input_byte, count);
        source->next_input_byte += count;
        source->bytes_in_buffer -= count;
        remaining -= long(count);
    }
    if (remaining > 0)
        source->skip_input_data(info, remaining);
    return TRUE;
}

// Called by libjpeg between rows and scans as it reads on. Past the scan limit the rest of
// the file is left unread: the decoder meets the end of the picture there and draws what the
// scans before it hold, as for a file cut short.
void limitScans(j_common_ptr common)
{
    auto *info = reinterpret_cast<j_decompress_ptr>(common);
    auto *job = static_cast<Job *>(info->client_data);
    if (info->input_scan_number <= scanLimit || job->source.ended)
        return;
    job->tooManyScans = true;
    job->source.ended = true;
    job->source.bytes_in_buffer = 0;
}

// Where decoded rows go: row(y) is the buffer libjpeg fills with row y, done(y) follows.
class RowTarget
{
public:
    virtual ~RowTarget() = default;
    virtual JSAMPROW row(int y) = 0;
    virtual void done(int y) = 0;
};

// libjpeg jumps back into these frames on any error, so they hold no object with a
// destructor.
bool readHeader(Job *job)
{
    if (setjmp(job->errors.jump))
        return false;
    jpeg_create_decompress(&job->info);
    job->info.src = &job->source;
    job->progress.progress_monitor = limitScans;
    job->info.progress = &job->progress;
    jpeg_set_marker_processor(&job->info, JPEG_APP0 + 1, readApp1);
    jpeg_read_header(&job->info, TRUE);
    job->headerRead = true;
    return true;
}

bool prepare(Job *job, int scale, J_COLOR_SPACE space)
{
    if (setjmp(job->errors.jump))
        return false;
    job->info.scale_num = unsigned(scale);
    job->info.scale_denom = 8;
    job->info.out_color_space = space;
    jpeg_calc_output_dimensions(&job->info);
    return true;
}

bool readRows(Job *job, RowTarget *target)
{
    if (setjmp(job->errors.jump))
        return false;
    jpeg_start_decompress(&job->info);
    while (job->info.output_scanline < job->info.output_height) {
        const int y = int(job->info.output_scanline);
        JSAMPROW row = target->row(y);
        jpeg_read_scanlines(&job->info, &row, 1);
        target->done(y);
    }
    // Reads on to the end-of-image marker, so a file cut after its last scan is noticed.
    jpeg_finish_decompress(&job->info);
    return true;
}

// Adobe's inverted CMYK, as Qt's JPEG reader turns it into RGB.
void cmykToRgb(const uchar *in, QRgb *out, int width)
{
    for (int x = 0; x < width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// Rows straight into a picture held whole (CMYK through a row of its own).
class WholeRows : public RowTarget
{
public:
    WholeRows(QImage *picture, bool cmyk)
        : picture(picture), cmyk(cmyk ? size_t(picture->width()) * 4 : 0)
    {}
    JSAMPROW row(int y) override { return cmyk.empty() ? picture->scanLine(y) : cmyk.data(); }
    void done(int y) override
    {
        if (!cmyk.empty())
            cmykToRgb(cmyk.data(), reinterpret_cast<QRgb *>(picture->scanLine(y)),
                      picture->width());
    }

private:
    QImage *picture;
    std::vector<uchar> cmyk;
};

// Rows averaged into the target as they come, so the decode is never held whole.
class ReducedRows : public RowTarget
{
public:
    ReducedRows(QSize decoded, QSize target, bool cmyk)
        : reducer(decoded, target), line(size_t(decoded.width())),
          cmyk(cmyk ? size_t(decoded.width()) * 4 : 0)
    {}
    JSAMPROW row(int) override
    {
        return cmyk.empty() ? reinterpret_cast<JSAMPROW>(line.data()) : cmyk.data();
    }
    void done(int y) override
    {
        if (!cmyk.empty())
            cmykToRgb(cmyk.data(), line.data(), int(line.size()));
        reducer.addRow(y, line.data());
    }
    QImage result() const { return reducer.result(false); }

private:
    PictureDecoder::AreaReducer reducer;
    std::vector<QRgb> line;
    std::vector<uchar> cmyk;
};

bool turnsQuarter(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Mirrors and quarter turns as the EXIF orientation asks, in the order Qt applies them.
QImage upright(const QImage &picture, int orientation)
{
    switch (orientation) {
    case 2:
        return picture.mirrored(true, false);
    case 3:
        return picture.mirrored(true, true);
    case 4:
        return picture.mirrored(false, true);
    case 5:
        return picture.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return picture.transformed(QTransform().rotate(90));
    case 7:
        return picture.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}

constexpr qint64 megabyte = 1024 * 1024;

// Bytes of the buffers libjpeg holds for all coefficients of a picture stored in several
// scans: 64 two-byte coefficients for every block, each component's blocks rounded up to
// whole sampling units, as libjpeg allocates them.
qint64 coefficientBytes(const jpeg_decompress_struct &info)
{
    qint64 blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        const auto roundedUp = [](qint64 count, qint64 unit) {
            return (count + unit - 1) / unit * unit;
        };
        blocks += roundedUp(component.width_in_blocks, component.h_samp_factor) *
                  roundedUp(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * qint64(sizeof(JBLOCK));
}

// What a file of fileBytes justifies for those buffers: every block costs at least one bit
// of the first DC scan, and a block's coefficients take 128 bytes, so 1 KB a byte.
qint64 coefficientAllowance(qint64 fileBytes)
{
    const qint64 justified = fileBytes * 8 * qint64(sizeof(JBLOCK));
    return std::clamp(justified, qint64(unjustifiedCoefficientMegabytes) * megabyte,
                      qint64(largestCoefficientMegabytes) * megabyte);
}

QString readFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("cannot read %1: %2").arg(path, reason);
}

QString libjpegMessage(Job &job)
{
    char text[JMSG_LENGTH_MAX] = {};
    job.errors.format_message(reinterpret_cast<j_common_ptr>(&job.info), text);
    return QString::fromLocal8Bit(text);
}

QString tooLarge(const QString &path, QSize size)
{
    return readFailure(path, PictureCheck::tooLarge(size.width(), size.height()));
}

} // namespace

bool isJpeg(QFile &file)
{
    const QByteArray start = file.peek(2);
    return start.size() == 2 && quint8(start[0]) == 0xFF && quint8(start[1]) == 0xD8;
}

Frame frame(QFile &file)
{
    std::vector<JOCTET> buffer(readChunk);
    Job job(file, buffer.data());
    Frame frame;
    if (!readHeader(&job))
        return frame;
    frame.size = QSize(int(job.info.image_width), int(job.info.image_height));
    if (jpeg_has_multiple_scans(&job.info))
        frame.coefficientBytes = coefficientBytes(job.info);
    return frame;
}

PictureDecoder::Result decode(QFile &file, const QString &path,
                              const std::function<QSize(QSize)> &targetFor)
{
    PictureDecoder::Result result;
    std::vector<JOCTET> buffer(readChunk);
    Job job(file, buffer.data());
    if (!readHeader(&job)) {
        result.problem =
            readFailure(path, job.errors.cutShort ? QStringLiteral("the file is cut short")
                                                  : libjpegMessage(job));
        return result;
    }
    const QSize stored(int(job.info.image_width), int(job.info.image_height));
    // Refused before anything of the size of the picture is held or decoded.
    if (qint64(stored.width()) * stored.height() >
        PictureDecoder::largestPictureMegapixels * 1000000) {
        result.problem = tooLarge(path, stored);
        return result;
    }
    if (jpeg_has_multiple_scans(&job.info)) {
        const qint64 coefficients = coefficientBytes(job.info);
        if (coefficients > qint64(largestCoefficientMegabytes) * megabyte) {
            result.problem = tooLarge(path, stored);
            return result;
        }
        if (coefficients > coefficientAllowance(file.size())) {
            result.problem = readFailure(path, QStringLiteral("the file is too small for a "
                                                              "picture of %1x%2 pixels")
                                                   .arg(stored.width())
                                                   .arg(stored.height()));
            return result;
        }
    }
    // libjpeg's own buffers besides the coefficients stay within the bound they always had.
    job.info.mem->max_memory_to_use =
        long(coefficientAllowance(file.size()) +
             qint64(PictureDecoder::fullDecodeLimitMegabytes) * megabyte);
    const int orientation = job.orientation.orientation();
    const bool turned = turnsQuarter(orientation);
    const QSize target = targetFor(turned ? stored.transposed() : stored).expandedTo(QSize(1, 1));
    // Decoded in the stored orientation; the turn comes last.
    const QSize scaled = turned ? target.transposed() : target;

    const J_COLOR_SPACE colours = job.info.out_color_space;
    if (colours != JCS_GRAYSCALE && colours != JCS_RGB && colours != JCS_CMYK) {
        result.problem = readFailure(path, QStringLiteral("its colour format is not supported"));
        return result;
    }
    const bool grey = colours == JCS_GRAYSCALE;
    const bool cmyk = colours == JCS_CMYK;
    // The DCT scaling Qt's reader asks for: the smallest M/8 that leaves the picture at
    // least as large as the target both ways.
    const double factor = std::min(double(stored.width()) / scaled.width(),
                                   double(stored.height()) / scaled.height());
    const int scale = qBound(1, qCeil(8 / factor), 8);
    if (!prepare(&job, scale, grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : qrgbRows))) {
        result.problem = readFailure(path, libjpegMessage(job));
        return result;
    }
    const QSize decoded(int(job.info.output_width), int(job.info.output_height));
    // Over the bound, rows are averaged as they come. No real photo comes near it at the sizes
    // pictures are shown. A grey picture held whole is also widened to 32-bit colour, by Qt's
    // smooth scaling or at the end: five bytes a pixel.
    const qint64 wholeBytes = qint64(decoded.width()) * decoded.height() * (grey ? 5 : 4);
    const bool streamed = wholeBytes > qint64(wholeScaledDecodeMegabytes) * megabyte &&
                          decoded.width() >= scaled.width() && decoded.height() >= scaled.height();
    if (!streamed && wholeBytes > qint64(PictureDecoder::fullDecodeLimitMegabytes) * megabyte) {
        result.problem = tooLarge(path, stored);
        return result;
    }
    if (streamed && grey && !prepare(&job, scale, qrgbRows)) {
        result.problem = readFailure(path, libjpegMessage(job));
        return result;
    }

    QImage picture;
    bool read = false;
    if (streamed) {
        ReducedRows rows(decoded, scaled, cmyk);
        read = readRows(&job, &rows);
        if (read)
            picture = rows.result();
    } else {
        picture = QImage(decoded, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (picture.isNull()) {
            result.problem = tooLarge(path, stored);
            return result;
        }
        WholeRows rows(&picture, cmyk);
        read = readRows(&job, &rows);
        if (read && picture.size() != scaled)
            picture = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!read) {
        // libjpeg without disk-backed buffers says that it has none when its memory bound is
        // reached.
        if (job.errors.msg_code == JERR_NO_BACKING_STORE)
            result.problem = tooLarge(path, stored);
        else
            result.problem = readFailure(path, libjpegMessage(job));
        return result;
    }
    if (picture.isNull()) {
        result.problem = tooLarge(path, stored);
        return result;
    }
    picture = upright(picture, orientation);
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    result.image = picture;

    if (job.source.readFailed)
        result.problem = readFailure(path, file.errorString());
    else if (job.tooManyScans)
        result.problem = QStringLiteral("cannot read %1 completely: the picture has more than %2 "
                                        "scans")
                             .arg(path)
                             .arg(scanLimit);
    else if (job.errors.cutShort)
        result.problem =
            QStringLiteral("cannot read %1 completely: the file is cut short").arg(path);
    else if (job.errors.missingPixels[0] != '\0')
        result.problem = QStringLiteral("cannot read %1 completely: %2")
                             .arg(path, QString::fromLocal8Bit(job.errors.missingPixels));
    return result;
}

} // namespace JpegDecoder
