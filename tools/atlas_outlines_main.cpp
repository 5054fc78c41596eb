// atlas_outlines <counties-10m.json> <output folder>
// Writes stateline.txt and countyline.txt for the map from the us-atlas
// county topology (npm package us-atlas). The generated files are committed;
// building the application does not run this tool.
#include "tools/atlas_outlines.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {
bool writeFile(const QString &path, const QByteArray &data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        std::fprintf(stderr, "atlas_outlines: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: atlas_outlines <counties-10m.json> <output folder>\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "atlas_outlines: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const AtlasOutlines r = atlasOutlines(in.readAll());
    if (!r.error.isEmpty()) {
        std::fprintf(stderr, "atlas_outlines: %s\n", qPrintable(r.error));
        return 1;
    }
    if (!writeFile(args.at(2) + QStringLiteral("/stateline.txt"), r.stateText) ||
        !writeFile(args.at(2) + QStringLiteral("/countyline.txt"), r.countyText))
        return 1;
    std::printf("%d state arcs, %d county arcs\n", r.stateArcs, r.countyArcs);
    return 0;
}
