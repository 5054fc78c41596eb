#pragma once
// The fonts behind the toolkit's font names, made once and handed out as copies.

#include <QFont>
#include <QString>

// A toolkit font and its QFont::key(), made together once.
struct ToolkitFont {
    QFont font;
    QString key;
};

// The font for a toolkit font name and pixel size. Names map as "System" ->
// the general system font family, "Times" -> Liberation Serif, "Courier" -> a
// monospace family; any other name is taken as a family. Every other property
// comes from the application's font as it stands.
ToolkitFont keptToolkitFont(const QString &name, double pixelSize);

// The QFont of keptToolkitFont().
QFont toolkitFont(const QString &name, double pixelSize);

// Has drop() run as the application ends, when asked on its main thread and
// not asked already (`asked` records that; drop() clears it). Kept fonts and
// glyphs hold font engines, which must be let go before the application takes
// the fonts down.
void dropAtApplicationEnd(bool &asked, void (*drop)());
