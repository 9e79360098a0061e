#include "picture/pngdecoder.h"

#include "picture/areareducer.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <emmintrin.h>
#include <png.h>
#include <vector>

namespace PngDecoder {

namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit colour is read as B, G, R, A bytes");

using PictureDecoder::AreaReducer;

// The file as libpng reads it: a window at a time, since it asks for a few bytes a chunk.
struct Input
{
    QIODevice *device;
    QByteArray window;
    qsizetype at = 0;
};

void readFromDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *input = static_cast<Input *>(png_get_io_ptr(png));
    while (length > 0) {
        if (input->at == input->window.size()) {
            input->window = input->device->read(64 * 1024);
            input->at = 0;
            if (input->window.isEmpty())
                png_error(png, "the file ends early");
        }
        const size_t count = std::min(length, size_t(input->window.size() - input->at));
        std::memcpy(data, input->window.constData() + input->at, count);
        input->at += qsizetype(count);
        data += count;
        length -= count;
    }
}

// One read of one file: libpng's structures, and its word on the first fault.
class Job
{
public:
    explicit Job(QIODevice *device) : input{device, {}}, position(device->pos())
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info || !device->seek(0)) {
            png_destroy_read_struct(&png, &info, nullptr);
            return;
        }
        png_set_read_fn(png, &input, readFromDevice);
        // The width and height a PNG may state; the callers bound the pixels.
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
        static const png_byte text[] = "tEXt\0zTXt\0iTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, text, 3);
    }

    ~Job()
    {
        png_destroy_read_struct(&png, &info, nullptr);
        input.device->seek(position);
    }

    Q_DISABLE_COPY_MOVE(Job)

    // Runs work, which libpng leaves by a jump on any fault: work and what it calls hold no
    // object with a destructor. False, with error() saying why, when it was left so.
    template<typename Work> bool run(Work &&work)
    {
        if (!png)
            return false;
        if (setjmp(png_jmpbuf(png)))
            return false;
        work();
        return true;
    }

    QString error() const
    {
        return QStringLiteral("libpng error: %1")
            .arg(png ? QString::fromLatin1(message) : QStringLiteral("out of memory"));
    }

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    static void onError(png_structp png, png_const_charp text)
    {
        auto *job = static_cast<Job *>(png_get_error_ptr(png));
        qstrncpy(job->message, text ? text : "", sizeof job->message);
        png_longjmp(png, 1);
    }

    static void onWarning(png_structp, png_const_charp) {}

    Input input;
    qint64 position;
    char message[256] = {};
};

Header headerOf(Job &job)
{
    Header header;
    if (!job.run([&job] { png_read_info(job.png, job.info); })) {
        header.error = job.error();
        return header;
    }
    const png_uint_32 width = png_get_image_width(job.png, job.info);
    const png_uint_32 height = png_get_image_height(job.png, job.info);
    header.size = QSize(int(width), int(height));
    const int type = png_get_color_type(job.png, job.info);
    const bool transparentColour = png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
    header.interlaced = png_get_interlace_type(job.png, job.info) != PNG_INTERLACE_NONE;
    header.dataBytes = qint64(height) * qint64(1 + png_get_rowbytes(job.png, job.info));
    header.alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    header.trueColour = png_get_bit_depth(job.png, job.info) == 8 &&
                        (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA ||
                         type == PNG_COLOR_TYPE_GRAY_ALPHA);
    return header;
}

// 32-bit colour as Qt's reader sets it up: B, G, R, A bytes, a QRgb on a little-endian machine.
void toColour(png_structp png)
{
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

// sums[i] += bytes[i] for every i below count.
void addBytes(quint32 *sums, const uchar *bytes, size_t count)
{
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        const __m128i low = _mm_unpacklo_epi8(in, zero);
        const __m128i high = _mm_unpackhi_epi8(in, zero);
        const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        auto *out = reinterpret_cast<__m128i *>(sums + i);
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(out + k, _mm_add_epi32(_mm_loadu_si128(out + k), words[k]));
    }
    for (; i < count; ++i)
        sums[i] += bytes[i];
}

void addBytes(quint64 *sums, const uchar *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        sums[i] += bytes[i];
}

// Qt's own reduction while reading: every output row the integer mean of the input rows it
// covers (in the input's own units of 1/target), then every output pixel the mean of the
// columns it covers. Sums are as wide as the picture needs: 32 bits, as Qt's, below 16
// million pixels a side. The rows an output row covers whole are added first and weighted
// once, which gives the same integers, in 32 bits too.
template<typename Sum>
void readScaled(png_structp png, QSize source, QImage *out, std::vector<Sum> *sums,
                std::vector<Sum> *whole, std::vector<png_byte> *in, std::vector<uchar> *row)
{
    const auto iysz = Sum(source.height());
    const auto ixsz = Sum(source.width());
    const auto oysz = Sum(out->height());
    const auto oxsz = Sum(out->width());
    const size_t ibw = size_t(4) * size_t(ixsz);
    Sum *acc = sums->data();
    Sum *rows = whole->data();
    const png_byte *input = in->data();
    qint64 rval = 0;
    for (Sum oy = 0; oy < oysz; ++oy) {
        // What is left of the previous input row, then the next rows.
        const auto rest = Sum(rval);
        for (size_t i = 0; i < ibw; ++i)
            acc[i] = rest * input[i];
        std::fill(rows, rows + ibw, Sum(0));
        for (rval = qint64(iysz) - rval; rval > 0; rval -= qint64(oysz)) {
            png_read_row(png, in->data(), nullptr);
            const Sum share = std::min(oysz, Sum(rval));
            if (share == oysz) {
                addBytes(rows, input, ibw);
                continue;
            }
            for (size_t i = 0; i < ibw; ++i)
                acc[i] += share * input[i];
        }
        rval = -rval;
        for (size_t i = 0; i < ibw; ++i)
            (*row)[i] = uchar((acc[i] + oysz * rows[i]) / iysz);

        uchar *pixels = out->scanLine(int(oy));
        Sum a[4] = {};
        qint64 cval = qint64(oxsz);
        size_t ix = 0;
        for (Sum ox = 0; ox < oxsz; ++ox) {
            for (size_t c = 0; c < 4; ++c)
                a[c] = Sum(cval) * (*row)[ix + c];
            for (cval = qint64(ixsz) - cval; cval > 0; cval -= qint64(oxsz)) {
                ix += 4;
                if (ix >= ibw)
                    break;
                const Sum share = std::min(oxsz, Sum(cval));
                for (size_t c = 0; c < 4; ++c)
                    a[c] += share * (*row)[ix + c];
            }
            cval = -cval;
            for (size_t c = 0; c < 4; ++c)
                pixels[4 * ox + c] = uchar(a[c] / ixsz);
        }
    }
}

void readWhole(png_structp png, int passes, QImage *out)
{
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < out->height(); ++y)
            png_read_row(png, out->scanLine(y), nullptr);
}

// Adam7's passes, each a picture of every few pixels from a first one; the picture itself
// when it is not interlaced.
struct Pass
{
    int firstColumn;
    int columnStep;
    int columns;
    int firstRow;
    int rowStep;
    int rows;
};

std::vector<Pass> passesOf(QSize size, bool interlaced)
{
    if (!interlaced)
        return {{0, 1, size.width(), 0, 1, size.height()}};
    std::vector<Pass> passes;
    for (int pass = 0; pass < 7; ++pass) {
        const Pass p{int(PNG_PASS_START_COL(pass)),
                     1 << PNG_PASS_COL_SHIFT(pass),
                     int(PNG_PASS_COLS(png_uint_32(size.width()), pass)),
                     int(PNG_PASS_START_ROW(pass)),
                     1 << PNG_PASS_ROW_SHIFT(pass),
                     int(PNG_PASS_ROWS(png_uint_32(size.height()), pass))};
        // libpng skips a pass without pixels.
        if (p.columns > 0 && p.rows > 0)
            passes.push_back(p);
    }
    return passes;
}

void readReduced(png_structp png, const std::vector<Pass> *passes, bool grey, bool alpha,
                 AreaReducer *reducer, std::vector<QRgb> *row)
{
    auto *bytes = reinterpret_cast<png_bytep>(row->data());
    for (const Pass &pass : *passes) {
        for (int r = 0; r < pass.rows; ++r) {
            png_read_row(png, bytes, nullptr);
            const int y = pass.firstRow + r * pass.rowStep;
            if (grey) {
                reducer->addGreyRow(y, bytes, pass.firstColumn, pass.columnStep, pass.columns);
                continue;
            }
            if (alpha)
                for (auto pixel = row->begin(); pixel != row->begin() + pass.columns; ++pixel) {
                    // What qPremultiply gives, without its arithmetic where alpha settles it.
                    if (qAlpha(*pixel) == 0)
                        *pixel = 0;
                    else if (qAlpha(*pixel) != 255)
                        *pixel = qPremultiply(*pixel);
                }
            reducer->addRow(y, row->data(), pass.firstColumn, pass.columnStep, pass.columns);
        }
    }
}

void readAll(png_structp png, png_infop info, std::vector<png_byte> *row)
{
    png_read_info(png, info);
    row->resize(png_get_rowbytes(png, info));
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y)
            png_read_row(png, row->data(), nullptr);
    png_read_end(png, nullptr);
}

// libpng's own rows while it reads one (as stored and as transformed, at most 8 bytes a pixel
// each), and the result of target pixels.
qint64 libpngAndResultBytes(QSize source, QSize target)
{
    return qint64(source.width()) * 16 + qint64(target.width()) * target.height() * 4;
}

} // namespace

Header header(QIODevice *device)
{
    Job job(device);
    return headerOf(job);
}

Read trueColour(QIODevice *device, QSize target)
{
    Read read;
    Job job(device);
    const Header header = headerOf(job);
    if (!header.size.isValid() || !header.trueColour) {
        read.error = header.size.isValid() ? QStringLiteral("not a true-colour PNG") : header.error;
        return read;
    }
    const QSize source = header.size;
    toColour(job.png);
    const int passes = png_set_interlace_handling(job.png);
    if (!job.run([&job] { png_read_update_info(job.png, job.info); })) {
        read.error = job.error();
        return read;
    }
    const QImage::Format format = header.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const bool scaledWhileRead = !header.interlaced && target != source &&
                                 target.width() <= source.width() &&
                                 target.height() <= source.height();
    QImage image(scaledWhileRead ? target : source, format);
    if (image.isNull()) {
        read.error = QStringLiteral("out of memory");
        return read;
    }
    bool complete = false;
    if (scaledWhileRead) {
        const size_t rowBytes = size_t(source.width()) * 4;
        std::vector<png_byte> in(rowBytes);
        std::vector<uchar> row(rowBytes);
        if (std::max(source.width(), source.height()) < (1 << 24)) {
            std::vector<quint32> sums(rowBytes);
            std::vector<quint32> whole(rowBytes);
            complete =
                job.run([&] { readScaled(job.png, source, &image, &sums, &whole, &in, &row); });
        } else {
            std::vector<quint64> sums(rowBytes);
            std::vector<quint64> whole(rowBytes);
            complete =
                job.run([&] { readScaled(job.png, source, &image, &sums, &whole, &in, &row); });
        }
    } else {
        complete = job.run([&] { readWhole(job.png, passes, &image); });
    }
    if (!complete) {
        read.error = job.error();
        return read;
    }
    read.image = image.size() == target
                     ? image
                     : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return read;
}

Read reduced(QIODevice *device, QSize target)
{
    Read read;
    Job job(device);
    const Header header = headerOf(job);
    if (!header.size.isValid()) {
        read.error = header.error;
        return read;
    }
    const QSize source = header.size;
    const bool grey = png_get_color_type(job.png, job.info) == PNG_COLOR_TYPE_GRAY && !header.alpha;
    if (grey) {
        png_set_expand(job.png);
        png_set_strip_16(job.png);
    } else {
        toColour(job.png);
    }
    if (!job.run([&job] { png_read_update_info(job.png, job.info); })) {
        read.error = job.error();
        return read;
    }
    if (png_get_rowbytes(job.png, job.info) != size_t(source.width()) * (grey ? 1 : 4)) {
        read.error = QStringLiteral("its rows cannot be read one by one");
        return read;
    }
    using Channels = AreaReducer::Channels;
    AreaReducer reducer(source, target,
                        grey           ? Channels::Grey
                        : header.alpha ? Channels::ColourAndAlpha
                                       : Channels::Colour);
    std::vector<QRgb> row(size_t(source.width()));
    const std::vector<Pass> passes = passesOf(source, header.interlaced);
    if (!job.run([&] { readReduced(job.png, &passes, grey, header.alpha, &reducer, &row); })) {
        read.error = job.error();
        return read;
    }
    read.image = reducer.result(header.alpha);
    if (read.image.isNull())
        read.error = QStringLiteral("out of memory");
    return read;
}

qint64 scaledReadBytes(QSize source, QSize target)
{
    // Four bytes a pixel as read and as averaged, and two rows of sums of up to 8 bytes.
    return qint64(source.width()) * 4 * (1 + 1 + 8 + 8) + libpngAndResultBytes(source, target);
}

qint64 wholeReadBytes(QSize source, QSize target, bool alpha)
{
    // Smooth scaling takes a picture with alpha from a premultiplied copy of it.
    return qint64(source.width()) * source.height() * 4 * (alpha ? 2 : 1) +
           libpngAndResultBytes(source, target);
}

qint64 reducingBytes(QSize source, QSize target)
{
    // The reducer and the row as read.
    return AreaReducer::bytes(source, target) + qint64(source.width()) * 4 +
           libpngAndResultBytes(source, target);
}

QString verify(QIODevice *device)
{
    Job job(device);
    std::vector<png_byte> row;
    return job.run([&] { readAll(job.png, job.info, &row); }) ? QString() : job.error();
}

} // namespace PngDecoder
