// The decode road of the main window: decode text and lines, the decode list and
// the tracking of each decode, and the decode-file commands.

#include "app/main_window.h"

#include <QStringList>

// ---- Decode line and decode record ---------------------------------------------

void Window1::ProcessDecodeText(const QString &) {}

void Window1::ProcessDecodeLine(const QString &) {}

// ---- Flight tracking -----------------------------------------------------------

// Headings and widths of the decode list's 13 visible columns; the hidden 14th
// column (the running number that links a row to its track point) keeps width 0.
void Window1::ListboxDecodes_Open(DecodeListView *listbox) {
    static const char *const headings[] = {"ID",        "frame",   "day",      "timestamp", "latitude",
                                           "longitude", "meters",  "H Vel",    "Motion",    "V Vel",
                                           "km",        "azimuth", "elevation"};
    for (int c = 0; c < 13; ++c)
        listbox->setHeading(c, QString::fromUtf8(headings[c]));
    listbox->setColumnWidths(QStringLiteral("60,70,50,*,100,100,100,60,60,60,100,100,100"));
}

void Window1::AddDecodeToList(const DecodesPtr &) {}

// ---- Decode files, clear and delete --------------------------------------------

bool Window1::_FileOpenDecodes_Action() {
    return true;
}

bool Window1::_EditClearDecodes_Action() {
    return true;
}

bool Window1::_FileSaveDecodes_Action() {
    return true;
}

bool Window1::_EditDeleteMessage_Action() {
    return true;
}

void Window1::OpenDecodeFile(const QString &) {}

void Window1::ResetVariables() {}

void Window1::SaveDecodes(const QString &) {}

void Window1::DoneLoadingDecodes() {}

void Window1::LoadDecodeFileLines() {}
