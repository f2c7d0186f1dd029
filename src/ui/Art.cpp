/*
 * Paints the program's pictures in code with QPainter: 48x48 hint tiles, status dots, chart
 * animation frames, the splash background and a help icon, and loads the program icon from the
 * built-in resources. Every tile shares the rounded gradient base from tile, and each glyph
 * function draws only its symbol, using the pen tile leaves set unless it sets its own. The chart
 * frames and the splash reuse one polyline, with partOf cutting it to the share of its length a
 * frame shows.
 */
#include "Art.h"

#include <QEvent>
#include <QPointer>
#include <QIcon>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QStyleOptionButton>

#include <cmath>

// Resources of a static library must be registered by hand.
static void initShellResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function;
    // programIcon calls it before loading from the resources.
    Q_INIT_RESOURCE(shell);
}

namespace Art {

namespace {

// The program's colours, taken from its icon.
const QColor kIndigo(0x5B, 0x5C, 0xE2);
const QColor kDeep(0x2E, 0x2F, 0x8F);
const QColor kRed(0xEF, 0x4F, 0x4F);
const QColor kYellow(0xF7, 0xC9, 0x48);
const QColor kGreen(0x2F, 0xB8, 0x5E);
const QColor kGrey(0x7A, 0x7C, 0x96);
const QColor kWhite(Qt::white);

// Draws a 44x44 rounded square inset 2 pixels on a transparent 48x48 pixmap, shaded from a lighter
// top to a darker bottom of base, then hands the painter to glyph with a 3.2-wide round white pen
// and no brush.
QPixmap tile(const QColor &base, const std::function<void(QPainter &)> &glyph)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 2, 0, 46);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 10, 10);
    p.setPen(QPen(kWhite, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return pm;
}

void pencil(QPainter &p)
{
    // The body is drawn about the tile centre turned 45 degrees with no pen; restore brings back
    // tile's white pen and the unturned axes, so the underline at y 37 is drawn level.
    p.save();
    p.translate(24, 24);
    p.rotate(-45);
    p.setBrush(kWhite);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(-11, -3.5, 18, 7));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF({QPointF(7, -3.5), QPointF(13, 0), QPointF(7, 3.5)}));
    p.setBrush(kRed);
    p.drawRect(QRectF(-14, -3.5, 3, 7));
    p.restore();
    p.drawLine(QPointF(13, 37), QPointF(35, 37));
}

void grid(QPainter &p)
{
    p.setPen(QPen(kWhite, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(11, 13, 26, 22), 2, 2);
    p.drawLine(QPointF(11, 20), QPointF(37, 20));
    p.drawLine(QPointF(11, 27.5), QPointF(37, 27.5));
    p.drawLine(QPointF(20, 13), QPointF(20, 35));
}

void speaker(QPainter &p)
{
    p.setBrush(kWhite);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(11, 20), QPointF(17, 20), QPointF(24, 13), QPointF(24, 35),
                             QPointF(17, 28), QPointF(11, 28)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWhite, 2.6, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree: a start of -50 and a span of 100 run from 50
    // degrees below to 50 above the right-hand side, giving the two sound waves.
    p.drawArc(QRectF(20, 17, 10, 14), -50 * 16, 100 * 16);
    p.drawArc(QRectF(20, 12, 18, 24), -50 * 16, 100 * 16);
}

void bell(QPainter &p, bool ringing)
{
    QPainterPath path;
    path.moveTo(13, 32);
    path.cubicTo(16, 29, 15, 24, 16, 20);
    path.cubicTo(17, 14, 21, 12, 24, 12);
    path.cubicTo(27, 12, 31, 14, 32, 20);
    path.cubicTo(33, 24, 32, 29, 35, 32);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawPath(path);
    p.drawEllipse(QPointF(24, 35.5), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWhite, 2.4, Qt::SolidLine, Qt::RoundCap));
    // A ringing bell gets two 140-degree arcs, one on each side; a silent one instead gets a red
    // diagonal stroke across the tile.
    if (ringing) {
        p.drawArc(QRectF(6, 12, 10, 14), 110 * 16, 140 * 16);
        p.drawArc(QRectF(32, 12, 10, 14), -70 * 16, 140 * 16);
    } else {
        p.setPen(QPen(kRed, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(37, 37));
    }
}

void envelope(QPainter &p)
{
    p.drawRoundedRect(QRectF(10, 15, 28, 19), 2, 2);
    p.drawPolyline(QPolygonF({QPointF(11, 16), QPointF(24, 26), QPointF(37, 16)}));
}

void minimise(QPainter &p)
{
    // A window folding down to the task bar.
    p.setPen(QPen(kWhite, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(11, 11, 26, 20), 2, 2);
    p.drawLine(QPointF(11, 16), QPointF(37, 16));
    p.setPen(QPen(kYellow, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(16, 37), QPointF(32, 37));
    p.setPen(QPen(kWhite, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(19, 21), QPointF(24, 26), QPointF(29, 21)}));
}

void power(QPainter &p)
{
    // Starting at 120 degrees and spanning 300 leaves a gap from 60 to 120 degrees at the top,
    // where the upright line stands.
    p.drawArc(QRectF(13, 14, 22, 22), 120 * 16, 300 * 16);
    p.drawLine(QPointF(24, 11), QPointF(24, 24));
}

void house(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(10, 24), QPointF(24, 12), QPointF(38, 24)}));
    p.drawPolyline(QPolygonF({QPointF(15, 21), QPointF(15, 36), QPointF(33, 36), QPointF(33, 21)}));
    p.drawRect(QRectF(21, 27, 6, 9));
}

void circleArrow(QPainter &p)
{
    // A 280-degree arc from 60 degrees leaves a gap at the upper right, where the filled triangle
    // forms the arrowhead.
    p.drawArc(QRectF(13, 13, 22, 22), 60 * 16, 280 * 16);
    p.setBrush(kWhite);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(27, 8), QPointF(35, 14), QPointF(26, 18)}));
}

// dx shifts the whole can sideways; the delete-all tile shifts it 3 pixels right to make room for
// a stroke on its left.
void trash(QPainter &p, double dx = 0)
{
    p.drawLine(QPointF(13 + dx, 16), QPointF(35 + dx, 16));
    p.drawLine(QPointF(21 + dx, 12), QPointF(27 + dx, 12));
    p.drawPolyline(QPolygonF({QPointF(16 + dx, 16), QPointF(18 + dx, 36), QPointF(30 + dx, 36),
                              QPointF(32 + dx, 16)}));
    // The thinner pen for the ribs stays set after return, so the delete-all lambda sets its own
    // pen before its extra stroke.
    p.setPen(QPen(kWhite, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22 + dx, 21), QPointF(22.5 + dx, 31));
    p.drawLine(QPointF(26 + dx, 21), QPointF(25.5 + dx, 31));
}

void newDocument(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(28, 11), QPointF(15, 11), QPointF(15, 37), QPointF(33, 37),
                              QPointF(33, 16), QPointF(28, 11), QPointF(28, 16), QPointF(33, 16)}));
    p.setPen(QPen(kYellow, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 22), QPointF(24, 32));
    p.drawLine(QPointF(19, 27), QPointF(29, 27));
}

void saveGlyph(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(12, 28), QPointF(12, 36), QPointF(36, 36), QPointF(36, 28)}));
    p.drawLine(QPointF(24, 10), QPointF(24, 29));
    p.drawPolyline(QPolygonF({QPointF(17, 22), QPointF(24, 29), QPointF(31, 22)}));
}

void listGlyph(QPainter &p)
{
    // Three rows 8 pixels apart, at y 16, 24 and 32, each a dot and a line.
    for (int i = 0; i < 3; ++i) {
        const double y = 16 + i * 8;
        p.drawPoint(QPointF(14, y));
        p.drawLine(QPointF(20, y), QPointF(35, y));
    }
}

void resetHighs(QPainter &p)
{
    // A peak taken back to the baseline.
    p.drawPolyline(QPolygonF({QPointF(10, 32), QPointF(17, 22), QPointF(23, 27), QPointF(31, 13)}));
    p.setPen(QPen(kYellow, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(31, 18), QPointF(31, 34));
    p.drawPolyline(QPolygonF({QPointF(27, 30), QPointF(31, 35), QPointF(35, 30)}));
    p.setPen(QPen(kWhite, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 38), QPointF(38, 38));
}

void folder(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(11, 34), QPointF(11, 14), QPointF(19, 14), QPointF(22, 17),
                              QPointF(35, 17), QPointF(35, 21)}));
    p.drawPolygon(QPolygonF({QPointF(11, 34), QPointF(16, 22), QPointF(39, 22), QPointF(34, 34)}));
}

// The chart line of the program's icon, in a 480x360 picture.
const QPolygonF &chartLine()
{
    // chartScene scales these points to its target size; splashBackground doubles them for its
    // picture.
    static const QPolygonF line({QPointF(40, 300), QPointF(120, 240), QPointF(185, 262),
                                 QPointF(250, 190), QPointF(315, 205), QPointF(380, 110),
                                 QPointF(440, 150)});
    return line;
}

// The first part of a polyline, fraction t of its length.
QPolygonF partOf(const QPolygonF &line, double t)
{
    // Example: for t = 0.5 on a line of total length 100, left starts at 50; whole segments are
    // copied while they fit, and the segment that crosses 50 is cut at the matching point.
    double total = 0;
    for (int i = 1; i < line.size(); ++i)
        total += QLineF(line[i - 1], line[i]).length();
    double left = total * t;
    // The first point is always kept, so even t = 0 gives a one-point polygon and drawn.last() in
    // chartScene has a point to use.
    QPolygonF out{line.first()};
    for (int i = 1; i < line.size() && left > 0; ++i) {
        const QLineF seg(line[i - 1], line[i]);
        if (seg.length() <= left) {
            out << line[i];
            left -= seg.length();
        } else {
            out << seg.pointAt(left / seg.length());
            left = 0;
        }
    }
    return out;
}

void chartScene(QPainter &p, const QSizeF &size, double t, bool title)
{
    // The sky is filled in target pixels before the scale; everything after scale is drawn in the
    // 480x360 design space.
    const double sx = size.width() / 480.0, sy = size.height() / 360.0;
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, kIndigo.lighter(112));
    sky.setColorAt(1, kDeep);
    p.fillRect(QRectF(QPointF(0, 0), size), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.scale(sx, sy);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int y = 60; y < 360; y += 50)
        p.drawLine(QPointF(20, y), QPointF(460, y));
    // The alarm line fades in with the chart.
    QColor red = kRed;
    // Alpha is t * 1.4 - 0.2 clamped to 0..1: t = 1/16 gives about -0.11, so 0; t = 0.5 gives 0.5;
    // from about t = 0.86 the line is fully opaque.
    red.setAlphaF(std::clamp(t * 1.4 - 0.2, 0.0, 1.0));
    p.setPen(QPen(red, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 150), QPointF(430, 150));
    p.setPen(QPen(kWhite, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPolygonF drawn = partOf(chartLine(), t);
    p.drawPolyline(drawn);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // The dot marks where the drawn part of the chart ends: a white disc of radius 13 under a
    // yellow one of radius 8.
    p.drawEllipse(drawn.last(), 13, 13);
    p.setBrush(kYellow);
    p.drawEllipse(drawn.last(), 8, 8);
    // The title boxes are in the design space too, so the title scales with the frame.
    if (title) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setBold(true);
        f.setPixelSize(44);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 235));
        p.drawText(QRectF(0, 24, 480, 60), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("VALQUOR"));
        f.setPixelSize(13);
        f.setBold(false);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 170));
        p.drawText(QRectF(0, 78, 480, 20), Qt::AlignHCenter, QStringLiteral("STOCK PRICE ALARMS"));
    }
    // restore drops the scale and the pens, brushes and fonts set since save.
    p.restore();
}

} // namespace

QPixmap hintIcon(const QString &holder)
{
    // Holder names are lowered first, so matching ignores case; an unknown name gives a null
    // pixmap.
    const QString h = holder.toLower();
    if (h == QLatin1String("editstocksicon")) return tile(kIndigo, pencil);
    if (h == QLatin1String("detailsicon")) return tile(kIndigo, grid);
    if (h == QLatin1String("setupalarmicon")) return tile(kIndigo, speaker);
    if (h == QLatin1String("alarmonicon")) return tile(kGreen, [](QPainter &p) { bell(p, true); });
    if (h == QLatin1String("alarmofficon")) return tile(kGrey, [](QPainter &p) { bell(p, false); });
    if (h == QLatin1String("setupealarmicon")) return tile(kIndigo, envelope);
    if (h == QLatin1String("hideicon")) return tile(kIndigo, minimise);
    if (h == QLatin1String("exiticon")) return tile(kRed, power);
    if (h == QLatin1String("mainmenuicon")) return tile(kIndigo, house);
    if (h == QLatin1String("refreshicon")) return tile(kGreen, circleArrow);
    if (h == QLatin1String("deleteicon")) return tile(kRed, [](QPainter &p) { trash(p); });
    if (h == QLatin1String("newicon")) return tile(kIndigo, newDocument);
    if (h == QLatin1String("saveicon")) return tile(kIndigo, saveGlyph);
    if (h == QLatin1String("listicon")) return tile(kIndigo, listGlyph);
    // Delete-all is the trash glyph moved 3 pixels right on a darker red, with an extra upright
    // stroke at x 10.
    if (h == QLatin1String("deleteallicon"))
        return tile(kRed.darker(115), [](QPainter &p) {
            trash(p, 3);
            p.setPen(QPen(kWhite, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 19), QPointF(10, 33));
        });
    if (h == QLatin1String("clearallhighsicon")) return tile(kIndigo, resetHighs);
    if (h == QLatin1String("browseicon")) return tile(kIndigo, folder);
    return {};
}

// A 20-pixel dot, green with a tick when good and red with a cross otherwise, lit by a radial
// gradient centred at (9, 8).
QPixmap statusPicture(bool good)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = good ? kGreen : kRed;
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(110));
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(kWhite, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (good) {
        p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 8.5)}));
    } else {
        p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
    }
    return pm;
}

QPixmap transitionFrame(int number)
{
    // The pixmap is not filled first; chartScene's sky covers every pixel.
    QPixmap pm(480, 360);
    QPainter p(&pm);
    // number is clamped to 1..16 and becomes the drawn fraction: frame 4 draws a quarter of the
    // chart, 16 and above draw it all with the title, and 0 or less draws as frame 1.
    const double t = std::clamp(number, 1, 16) / 16.0;
    chartScene(p, pm.size(), t, number >= 16);
    return pm;
}

QPixmap splashBackground()
{
    QPixmap pm(960, 720);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 960, 720);
    g.setColorAt(0, QColor(0x80, 0x80, 0xFF));
    g.setColorAt(1, QColor(0x3C, 0x3D, 0xB0));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    for (int y = 40; y < 720; y += 40)
        p.drawLine(0, y, 960, y);
    // A faint chart across the whole picture.
    QPolygonF line = chartLine();
    // Each point is doubled and moved 20 down to suit the 960x720 picture.
    for (QPointF &pt : line)
        pt = QPointF(pt.x() * 2, pt.y() * 2 + 20);
    p.setPen(QPen(QColor(255, 255, 255, 45), 26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    return pm;
}

QPixmap helpIcon()
{
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kWhite, 2));
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(2, 2, 24, 24));
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(17);
    p.setFont(f);
    p.setPen(kDeep);
    p.drawText(QRectF(2, 2, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QIcon programIcon()
{
    // Registration runs on every call, before the resource path is looked up.
    initShellResources();
    return QIcon(QStringLiteral(":/valquor/valquor-256.png"));
}

} // namespace Art
