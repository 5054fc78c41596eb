#include "draw/toolkit_fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr qsizetype kMaxKeptFonts = 1024;
thread_local QHash<QString, ToolkitFont> keptFonts;
// The application's font the kept fonts were made from.
thread_local std::optional<QFont> keptFontsBase;
thread_local bool keptFontsDropAsked = false;
void dropKeptFonts() {
    keptFonts.clear();
    keptFontsBase.reset();
    keptFontsDropAsked = false;
}
} // namespace

void dropAtApplicationEnd(bool &asked, void (*drop)()) {
    if (asked || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    qAddPostRoutine(drop);
    asked = true;
}

QFont toolkitFont(const QString &name, double pixelSize) {
    return keptToolkitFont(name, pixelSize).font;
}

ToolkitFont keptToolkitFont(const QString &name, double pixelSize) {
    // QFont takes whole pixel sizes only, and at least 1.
    const double rounded = std::isfinite(pixelSize) ? std::round(pixelSize) : 1.0;
    const int size = static_cast<int>(std::clamp(rounded, 1.0, 100000.0));
    QString family = name;
    QFont::StyleHint hint = QFont::AnyStyle;
    if (name == u"System") {
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    } else if (name == u"Times") {
        family = QStringLiteral("Liberation Serif");
        hint = QFont::Serif;
    } else if (name == u"Courier") {
        family = QStringLiteral("Liberation Mono");
        hint = QFont::TypeWriter;
    }
    // A font is made once per family, hint and size and handed out as copies:
    // a copy keeps the font engine Qt looked up for it on first use, where a
    // new QFont of the same description looks it up again on every draw.
    QHash<QString, ToolkitFont> &kept = keptFonts;
    dropAtApplicationEnd(keptFontsDropAsked, dropKeptFonts);
    // A new QFont takes every property but those set here from the
    // application's font, which may change at run time; the kept fonts are
    // then made anew. Comparing with the same font is a pointer comparison.
    const QFont base;
    if (!keptFontsBase || !(*keptFontsBase == base)) {
        kept.clear();
        keptFontsBase = base;
    }
    QString key = family;
    key += QChar(0x1f);
    key += QString::number(int(hint));
    key += QChar(0x1f);
    key += QString::number(size);
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return found.value();
    if (kept.size() >= kMaxKeptFonts)
        kept.clear();
    QFont font = base;
    font.setFamily(family);
    if (hint != QFont::AnyStyle)
        font.setStyleHint(hint);
    font.setPixelSize(size);
    ToolkitFont made{font, font.key()};
    kept.insert(key, made);
    return made;
}
