#include "picture/jpegdecoder.h"

#include "picture/areareducer.h"

#include <QFile>
#include <QImage>
#include <QTransform>
#include <QtMath>
#include <algorithm>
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
};

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    auto *source = static_cast<Source *>(info->src);
    const qint64 count = source->file->read(reinterpret_cast<char *>(source->buffer), readChunk);
    source->next_input_byte = source->buffer;
    if (count > 0) {
        source->bytes_in_buffer = size_t(count);
        return TRUE;
    }
    if (count < 0)
        source->readFailed = true;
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
    if (count <= 0)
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
    }
    ~Job() { jpeg_destroy_decompress(&info); }
    Q_DISABLE_COPY_MOVE(Job)

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    Source source{};
};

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
    job->info.mem->max_memory_to_use = long(PictureDecoder::fullDecodeLimitMegabytes) << 20;
    job->info.src = &job->source;
    jpeg_save_markers(&job->info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&job->info, TRUE);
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

// The orientation tag of the EXIF data (1 to 8), 0 when there is none, -1 when the data
// cannot be read: the first IFD entry tagged 0x0112 of at most ten IFDs, read the way Qt's
// JPEG reader reads it, so pictures turn exactly as they did through Qt.
class ExifReader
{
public:
    explicit ExifReader(const QByteArray &data) : data(data) {}

    int orientation()
    {
        constexpr qint64 headerStart = 6;
        constexpr int maxIfdCount = 10;
        if (data.size() < headerStart || std::memcmp(data.constData(), "Exif\0\0", 6) != 0)
            return -1;
        pos = headerStart;
        const quint16 order = read16();
        if (order != 0x4949 && order != 0x4d4d)
            return -1;
        little = order == 0x4949;
        if (read16() != 0x2a)
            return -1;
        quint32 offset = read32();
        for (int n = 0; n < maxIfdCount; ++n) {
            const qint64 toSkip = qint64(offset) - (pos - headerStart);
            if (toSkip < 0 || qint64(offset) + headerStart >= data.size())
                return -1;
            pos = qint64(offset) + headerStart;
            for (quint16 entries = read16(); entries > 0 && ok; --entries) {
                const quint16 tag = read16();
                const quint16 type = read16();
                const quint32 components = read32();
                const quint16 value = read16();
                read16();
                if (tag != 0x0112)
                    continue;
                if (components != 1 || type != 3 || value < 1 || value > 8)
                    return -1;
                return value;
            }
            offset = read32();
            if (!ok)
                return -1;
            if (offset == 0)
                return 0;
        }
        return -1;
    }

private:
    // Reads past the end give 0 and leave the reader failed, as a data stream does.
    quint32 read(int bytes)
    {
        if (pos + bytes > data.size()) {
            pos = data.size();
            ok = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const quint32 byte = quint8(data[pos + (little ? bytes - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        pos += bytes;
        return value;
    }
    quint16 read16() { return quint16(read(2)); }
    quint32 read32() { return read(4); }

    const QByteArray &data;
    qint64 pos = 0;
    bool little = false;
    bool ok = true;
};

// The orientation of the picture as its APP1 segments give it, joined in file order.
int orientationOf(const jpeg_decompress_struct &info)
{
    QByteArray exif;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1)
            exif.append(reinterpret_cast<const char *>(marker->data), marker->data_length);
    }
    return exif.isEmpty() ? 0 : ExifReader(exif).orientation();
}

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
    return readFailure(path, QStringLiteral("the picture is too large (%1x%2 pixels)")
                                 .arg(size.width())
                                 .arg(size.height()));
}

} // namespace

bool isJpeg(QFile &file)
{
    const QByteArray start = file.peek(2);
    return start.size() == 2 && quint8(start[0]) == 0xFF && quint8(start[1]) == 0xD8;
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
    const int orientation = orientationOf(job.info);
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
    // A forged frame can claim 65500x65500 pixels: over the bound, rows are averaged as
    // they come. No real photo comes near it at the sizes pictures are shown.
    const qint64 wholeBytes = qint64(decoded.width()) * decoded.height() * (grey ? 1 : 4);
    const bool streamed = wholeBytes > (qint64(wholeScaledDecodeMegabytes) << 20) &&
                          decoded.width() >= scaled.width() && decoded.height() >= scaled.height();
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
        // libjpeg without disk-backed buffers says so when its memory bound is reached.
        result.problem = job.errors.msg_code == JERR_NO_BACKING_STORE
                             ? tooLarge(path, stored)
                             : readFailure(path, libjpegMessage(job));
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
    else if (job.errors.cutShort)
        result.problem =
            QStringLiteral("cannot read %1 completely: the file is cut short").arg(path);
    else if (job.errors.missingPixels[0] != '\0')
        result.problem = QStringLiteral("cannot read %1 completely: %2")
                             .arg(path, QString::fromLocal8Bit(job.errors.missingPixels));
    return result;
}

} // namespace JpegDecoder
