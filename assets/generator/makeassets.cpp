// Draws the program's pictures (std/*.png and splash.png) from plain shapes and DejaVu text.
// Usage: frameloom_make_assets ASSETS_DIR
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor ink(0x1d, 0x2b, 0x3a);
const QColor night(0x23, 0x31, 0x3f);
const QColor slate(0x34, 0x49, 0x5e);
const QColor sky(0x4a, 0x90, 0xc8);
const QColor amber(0xf2, 0xa3, 0x3a);
const QColor paper(0xf4, 0xf1, 0xea);

// Set once in main before any drawing; save joins it with names that already carry their std/
// subfolder, so every picture lands under the one directory given on the command line.
QString outDir;
// Any failed write sets this, but drawing goes on so the remaining pictures are still written;
// main turns it into exit status 1.
bool failed = false;

QFont dejaVu(int pixels, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage canvas(int width, int height, QColor fill = Qt::transparent)
{
    // Premultiplied ARGB lets the default transparent fill leave see-through corners around
    // rounded shapes.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void save(const QImage &image, const QString &name)
{
    const QString path = outDir + u'/' + name;
    // A write failure is reported with its full path and remembered rather than ending the run.
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

// A rounded button with a centred caption.
void button(const QString &name, int width, int height, const QString &caption, QColor colour)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    // The half-pixel offset centres the one-pixel pen on pixel centres, so the outline stays
    // inside the image: for width 249 it runs from 0.5 to 248.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 8, 8);
    p.setPen(Qt::white);
    // Caption size follows button height: 37 gives 16 pixels, 43 gives 19, 45 gives 20.
    p.setFont(dejaVu(height / 2 - 2));
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    // Ending the painter finishes drawing on the image before save reads it.
    p.end();
    save(image, name);
}

// A framed placeholder for an advertisement.
void adPicture(const QString &name, int width, int height, const QString &caption)
{
    QImage image = canvas(width, height, paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(slate, 2, Qt::DashLine));
    // A 3-pixel inset keeps the 2-pixel dashed frame wholly inside the picture.
    p.drawRect(QRectF(3, 3, width - 6, height - 6));
    p.setPen(ink);
    // Text is an eighth of the shorter side: 201x109 gives 13 pixels, 120x240 gives 15, 250x250
    // gives 31.
    p.setFont(dejaVu(qMin(width, height) / 8));
    // An 8-pixel margin and word wrap let the caption break onto lines within the frame on narrow
    // pictures such as 120 wide.
    p.drawText(image.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, caption);
    p.end();
    save(image, name);
}

void panel(const QString &name, int width, int height, QColor colour, int alpha)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    // The alpha applies only to the fill; the outline stays opaque, so a panel with alpha 160 is
    // translucent inside a solid edge.
    fill.setAlpha(alpha);
    p.setPen(QPen(colour.lighter(150), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 10, 10);
    p.end();
    save(image, name);
}

void background()
{
    QImage image = canvas(800, 600, night);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A 96-pixel header band with a 3-pixel amber rule directly under it.
    p.fillRect(0, 0, 800, 96, ink);
    p.fillRect(0, 96, 800, 3, amber);
    p.setPen(Qt::white);
    p.setFont(dejaVu(40));
    p.drawText(QRect(24, 0, 500, 96), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Frameloom"));
    p.setPen(sky);
    p.setFont(dejaVu(14, false));
    // Right-aligned in a box ending at 770, giving the tagline the same 24-pixel margin on the
    // right as the title has on the left.
    p.drawText(QRect(290, 0, 480, 96), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("pictures in, slide movie out"));
    p.end();
    save(image, QStringLiteral("std/bg.png"));
}

void tickIcons()
{
    // Draws two icons: a green box with a tick for on, a plain slate box for off.
    for (bool on : {true, false}) {
        QImage image = canvas(16, 16);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(on ? QColor(0x3c, 0xa0, 0x4a) : slate);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        if (on) {
            p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 5)}));
        }
        p.end();
        save(image, on ? QStringLiteral("std/tick.png") : QStringLiteral("std/notick.png"));
    }
}

void logo()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    p.setBrush(amber);
    p.drawRect(QRectF(6, 22, 20, 4));
    p.setPen(Qt::white);
    p.setFont(dejaVu(20));
    // The box is raised 3 pixels so the letter sits above the amber bar drawn at y 22.
    p.drawText(QRect(0, -3, 32, 32), Qt::AlignCenter, QStringLiteral("F"));
    p.end();
    save(image, QStringLiteral("std/logo32.png"));
}

void splash()
{
    QImage image = canvas(460, 320, ink);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A row of film frames.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Odd frames are sky, even ones slate, alternating across the strip.
        p.setBrush(i % 2 ? sky : slate);
        // Frames 70 wide at an 82-pixel step start at 30, 112, 194, 276 and 358; the last ends at
        // 428.
        p.drawRoundedRect(QRectF(30 + i * 82, 40, 70, 52), 4, 4);
    }
    p.fillRect(0, 200, 460, 3, amber);
    p.setPen(Qt::white);
    p.setFont(dejaVu(44));
    p.drawText(QRect(0, 105, 460, 80), Qt::AlignCenter, QStringLiteral("Frameloom"));
    p.setPen(sky);
    p.setFont(dejaVu(16, false));
    p.drawText(QRect(0, 215, 460, 40), Qt::AlignCenter,
               QStringLiteral("slide movies and web players"));
    p.end();
    save(image, QStringLiteral("splash.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before fonts and text painting are used, so it is made
    // even when the arguments turn out wrong.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    // Creates the output directory and its std subfolder in one call; if this fails, the saves
    // fail and set the error status.
    QDir().mkpath(outDir + QStringLiteral("/std"));

    background();
    button(QStringLiteral("std/tellafriend.png"), 249, 37, QStringLiteral("Tell A Friend"), sky);
    button(QStringLiteral("std/makemoney.png"), 249, 37, QStringLiteral("Earn With Frameloom"),
           sky);
    button(QStringLiteral("std/next.png"), 153, 43, QStringLiteral("Next \u00bb"), amber);
    button(QStringLiteral("std/videoline.png"), 310, 43, QStringLiteral("Use My Own Movie Line"),
           slate);
    button(QStringLiteral("std/create.png"), 159, 45, QStringLiteral("Create \u00bb"), amber);
    button(QStringLiteral("std/prev.png"), 153, 43, QStringLiteral("\u00ab Back"), slate);
    button(QStringLiteral("std/complete.png"), 153, 43, QStringLiteral("Complete"), amber);

    QImage note = canvas(352, 74);
    {
        QPainter p(&note);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::white);
        p.setFont(dejaVu(13, false));
        p.drawText(note.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("Collect your pictures, set up the movie and the player, "
                                  "then press Complete to build and publish it."));
    }
    save(note, QStringLiteral("std/mainnote.png"));

    QImage adSpace = canvas(221, 129, slate);
    {
        QPainter p(&adSpace);
        p.setPen(QPen(amber, 2));
        // Frame inset by 1 so the 2-pixel amber pen stays within the 221x129 picture.
        p.drawRect(QRectF(1, 1, 219, 127));
    }
    save(adSpace, QStringLiteral("std/adspace.png"));
    adPicture(QStringLiteral("std/ad1.png"), 201, 109, QStringLiteral("Your ad here"));
    adPicture(QStringLiteral("std/ad2.png"), 120, 240, QStringLiteral("Your ad here"));
    adPicture(QStringLiteral("std/ad3.png"), 250, 250, QStringLiteral("Your ad here"));
    panel(QStringLiteral("std/panelback.png"), 380, 300, QColor(0x6a, 0x9a, 0xc4), 255);
    panel(QStringLiteral("std/scrollpanebg.png"), 760, 295, slate, 160);
    panel(QStringLiteral("std/imagebg.png"), 220, 260, paper, 235);
    tickIcons();
    logo();
    splash();
    // Status 1 if any picture could not be written; 2 was already used for wrong usage.
    return failed ? 1 : 0;
}
