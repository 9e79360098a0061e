/*
 * Reads PNG files through libpng, one Job per read. The Job owns libpng's structures, feeds libpng
 * the device in 64 KiB windows from the start of the file, turns libpng's error jump into a false
 * return with the message kept, and seeks the device back when done. header() and reduced() both
 * begin with headerOf, which reads the chunks before the picture data. reduced() then sets
 * transforms to 8-bit grey or B, G, R, A colour and hands each row, or each interlace pass's row,
 * to an AreaReducer at its place. verify() reads everything and keeps nothing.
 */
#include "picture/pngdecoder.h"

#include "picture/areareducer.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace PngDecoder {

namespace {

// QRgb is 0xAARRGGBB, and only on a little-endian machine are its bytes in memory the B, G, R, A
// that toColour makes, so rows are read straight into QRgb values.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit colour is read as B, G, R, A bytes");

using PictureDecoder::AreaReducer;

// The file as libpng reads it: a window at a time, since it asks for a few bytes a chunk.
struct Input
{
    QIODevice *device;
    QByteArray window;
    qsizetype at = 0;
};

// Copies length bytes across as many windows as it takes; a window starts empty, so the first call
// reads. An empty read calls png_error, which jumps out through Job::onError, so a cut-off file
// fails the read.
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
    // If either libpng structure cannot be made or the device cannot seek to its start, png is
    // left null and every run() returns false.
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
        // Three four-letter chunk names, each ended by a zero as libpng expects; handled as NEVER,
        // these chunks are skipped, so their text is never inflated.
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
        // Nonzero only when onError's png_longjmp lands here mid-work; run's frame stays alive for
        // the whole of work, so the jump target is valid.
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
    // qstrncpy cuts the message to 255 characters and always terminates it; the jump back to run()
    // means this handler never returns to libpng.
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

// dataBytes counts each row's filter byte with its stored bytes: a 1000 by 1000 8-bit RGB picture
// has 3000-byte rows, so 1000 times 3001 = 3,001,000 bytes.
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
    return header;
}

// 32-bit colour: B, G, R, A bytes, a QRgb on a little-endian machine.
void toColour(png_structp png)
{
    // png_set_expand turns palettes, low-bit grey and a transparent colour into 8-bit channels
    // with alpha; the filler adds an opaque alpha only where none exists; png_set_bgr puts blue
    // first.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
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

// For a picture 10 pixels wide, pass 0 starts at column 0, steps 8 and has (10 + 7) >> 3 = 2
// columns; pass 1 starts at column 4 with (10 + 7 - 4) >> 3 = 1. In a 1 by 1 picture only pass 0
// keeps a pixel.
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

// No interlace handling is asked for, so each png_read_row gives one row of the current pass
// holding only that pass's pixels, and the Pass gives its row y and columns. Grey rows are one
// byte a pixel; colour rows with alpha are premultiplied before the reducer sees them.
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

// With interlace handling libpng wants every row in each pass, seven passes or one; png_read_end
// then reads the chunks after the data, so libpng meets the whole file.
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

} // namespace

Header header(QIODevice *device)
{
    Job job(device);
    return headerOf(job);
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
    // A grey picture with a transparent colour goes through toColour instead, to gain its alpha.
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
    // The row buffer holds one QRgb a pixel, used as one byte a pixel for grey; a picture whose
    // transformed rows take any other size is refused rather than read into it.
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

// A picture 8000 wide reduced to 1000 by 750 adds 8000 times 20 = 160,000 bytes of rows and
// 3,000,000 of result to the reducer's own.
qint64 reducingBytes(QSize source, QSize target)
{
    // The reducer, the row as read, libpng's own rows (as stored and as transformed, at most
    // 8 bytes a pixel each) and the result.
    return AreaReducer::bytes(source, target) + qint64(source.width()) * (4 + 16) +
           qint64(target.width()) * target.height() * 4;
}

QString verify(QIODevice *device)
{
    Job job(device);
    std::vector<png_byte> row;
    return job.run([&] { readAll(job.png, job.info, &row); }) ? QString() : job.error();
}

} // namespace PngDecoder
