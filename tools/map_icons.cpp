// map_icons <output folder>
// Draws the map's four position icons as PNGs with transparent backgrounds:
// launch1 (green upward arrow), burst1 (orange star), landing1 (purple target)
// and house (teal house). Each symbol is centred in its image, because the map
// centres an icon's image on its position. The colours stay clear of the map's
// own red track, blue state lines, grey county lines and black frame.
// The generated PNGs are committed; building the application does not run this.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

constexpr int kSize = 21; // odd, so that the centre is a pixel's centre
const QPointF kCentre(kSize / 2.0, kSize / 2.0);

QImage blank() {
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

void drawPath(QImage &img, const QPainterPath &path, const QColor &fill) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QImage launchIcon() {
    // An upward arrow: the balloon leaving the ground.
    QPainterPath path;
    const double c = kCentre.x();
    path.moveTo(c, 1.5);
    path.lineTo(kSize - 2.5, 10);
    path.lineTo(c + 3, 10);
    path.lineTo(c + 3, kSize - 1.5);
    path.lineTo(c - 3, kSize - 1.5);
    path.lineTo(c - 3, 10);
    path.lineTo(2.5, 10);
    path.closeSubpath();
    QImage img = blank();
    drawPath(img, path, QColor(20, 170, 70));
    return img;
}

QImage burstIcon() {
    // An eight-pointed star: the balloon bursting at its peak.
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double r = (i % 2 == 0) ? 9.5 : 4.0;
        const double a = i * M_PI / 8 - M_PI / 2;
        const QPointF pt(kCentre.x() + r * std::cos(a), kCentre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    QImage img = blank();
    drawPath(img, path, QColor(255, 150, 0));
    return img;
}

QImage landingIcon() {
    // A target: a ring with a filled centre, where the sonde came down.
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor purple(150, 40, 190);
    p.setPen(QPen(purple, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, 8, 8);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(purple);
    p.drawEllipse(kCentre, 3.5, 3.5);
    return img;
}

QImage houseIcon() {
    // A house: the receiving station.
    QPainterPath path;
    const double c = kCentre.x();
    path.moveTo(c, 2);
    path.lineTo(kSize - 2, 10);
    path.lineTo(kSize - 4.5, 10);
    path.lineTo(kSize - 4.5, kSize - 2.5);
    path.lineTo(4.5, kSize - 2.5);
    path.lineTo(4.5, 10);
    path.lineTo(2, 10);
    path.closeSubpath();
    QImage img = blank();
    drawPath(img, path, QColor(0, 150, 160));
    QPainter p(&img);
    p.fillRect(QRectF(c - 1.5, kSize - 8, 3, 5.5), QColor(250, 240, 200));
    return img;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: map_icons <output folder>\n");
        return 2;
    }
    const struct {
        const char *name;
        QImage image;
    } icons[] = {{"launch1", launchIcon()},
                 {"burst1", burstIcon()},
                 {"landing1", landingIcon()},
                 {"house", houseIcon()}};
    for (const auto &icon : icons) {
        const QString path =
            args.at(1) + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png");
        if (!icon.image.save(path, "PNG")) {
            std::fprintf(stderr, "map_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
