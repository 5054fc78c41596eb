// The decode road of the main window: decode text and lines, the decode list and
// the tracking of each decode, and the decode-file commands.

#include "app/app.h"
#include "app/main_window.h"

#include <QLabel>
#include <QStringList>

namespace {

// Shows what the flight tracker writes: a new row of the decode list, selected,
// and the twelve status labels of the "General" page. The labels show plain
// text, so nothing the engine sends is read as markup.
class WindowDecodeDisplay final : public DecodeDisplay {
public:
    explicit WindowDecodeDisplay(Window1 &window) : w(window) {}

    int64_t appendDecodeRow(const QStringList &cells) override {
        const int row = w.ListboxDecodes->appendRow(cells);
        w.ListboxDecodes->setSelectedRow(row);
        return w.ListboxDecodes->rowCount();
    }

    void showStatusLabels(const StatusLabelTexts &t) override {
        setLabel(w.LabelSondeID, t.sondeID);
        setLabel(w.LabelSondeFrame, t.frame);
        setLabel(w.LabelSondeTime, t.time);
        setLabel(w.LabelSondeLatitude, t.latitude);
        setLabel(w.LabelSondeLongitude, t.longitude);
        setLabel(w.LabelSondeHeight, t.height);
        setLabel(w.LabelSondeVelocityH, t.velocityH);
        setLabel(w.LabelSondeVelocityD, t.velocityD);
        setLabel(w.LabelSondeVelocityV, t.velocityV);
        setLabel(w.LabelSondeDistance, t.distance);
        setLabel(w.LabelSondeDirection, t.direction);
        setLabel(w.LabelSondeElevation, t.elevation);
    }

private:
    static void setLabel(QLabel *label, const QString &text) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }

    Window1 &w;
};

} // namespace

// ---- Decode line and decode record ---------------------------------------------

void Window1::ProcessDecodeText(const QString &text) {
    flight.ProcessDecodeText(text);
}

void Window1::ProcessDecodeLine(const QString &line) {
    flight.ProcessDecodeLine(line);
}

// ---- Flight tracking -----------------------------------------------------------

// Headings and widths of the decode list's 13 visible columns; the hidden 14th
// column (the running number that links a row to its track point) keeps width 0.
void Window1::ListboxDecodes_Open(DecodeListView *listbox) {
    const QStringList headings = decodeListHeadings();
    for (int c = 0; c < headings.size(); ++c)
        listbox->setHeading(c, headings[c]);
    listbox->setColumnWidths(QStringLiteral("60,70,50,*,100,100,100,60,60,60,100,100,100"));

    // From now on the flight tracker lists decodes here and reads the distance
    // and altitude limits anew for every decode.
    m_decodeDisplay = std::make_unique<WindowDecodeDisplay>(*this);
    flight.view = m_decodeDisplay.get();
    flight.limits = [] { return TrackingLimits{app().prefsMaximumDistance, app().prefsMaxAltitude}; };
}

void Window1::AddDecodeToList(const DecodesPtr &d) {
    flight.AddDecodeToList(d);
}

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
