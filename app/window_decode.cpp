// The decode road of the main window: decode text and lines, the decode list and
// the tracking of each decode, and the decode-file commands.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "decode/decode_files.h"
#include "text/numbers.h"

#include <QLabel>
#include <QStringList>

namespace {

// Shows what the flight tracker writes: a new row of the decode list, selected,
// and the twelve status labels of the "General" page. The labels show plain
// text, so nothing the engine sends is read as markup.
//
// Selecting a row makes the table find the row's position, which costs time in
// proportion to the number of rows after each append. Each new row is selected
// once the window's decode call that added it returns (SelectNewRow), so a poll
// of many lines selects only its last row; nothing is drawn in between, so the
// list shows the same as if every row had been selected in turn.
class WindowDecodeDisplay final : public DecodeDisplay {
public:
    explicit WindowDecodeDisplay(Window1 &window) : w(window) {}

    int64_t appendDecodeRow(const QStringList &cells) override {
        pendingSelection = w.ListboxDecodes->appendRow(cells);
        return w.ListboxDecodes->rowCount();
    }

    void selectNewRow() {
        if (pendingSelection >= 0 && pendingSelection < w.ListboxDecodes->rowCount())
            w.ListboxDecodes->setSelectedRow(pendingSelection);
        pendingSelection = -1;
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
    int pendingSelection = -1; // the row appended last and not yet selected
};

// Selects the last row appended when it goes out of scope, also when the call
// it guards ends in an exception.
class SelectNewRow {
public:
    explicit SelectNewRow(DecodeDisplay *display) : d(static_cast<WindowDecodeDisplay *>(display)) {}
    ~SelectNewRow() {
        if (d != nullptr)
            d->selectNewRow();
    }
    SelectNewRow(const SelectNewRow &) = delete;
    SelectNewRow &operator=(const SelectNewRow &) = delete;

private:
    WindowDecodeDisplay *d;
};

// The row of the decode list whose hidden cell holds the running number
// `number`: `hint` when it still does, else the one found by a search; -1 when
// no row has it. Running numbers are never reused, so at most one row has it.
int rowWithNumber(const DecodeListView &list, int hint, const QString &number) {
    const int column = kDecodeListColumns - 1;
    if (hint >= 0 && hint < list.rowCount() && list.cell(hint, column) == number)
        return hint;
    for (int r = list.rowCount() - 1; r >= 0; --r) {
        if (list.cell(r, column) == number)
            return r;
    }
    return -1;
}

} // namespace

// ---- Decode line and decode record ---------------------------------------------

void Window1::ProcessDecodeText(const QString &text) {
    const SelectNewRow select(m_decodeDisplay.get());
    flight.ProcessDecodeText(text);
}

void Window1::ProcessDecodeLine(const QString &line) {
    const SelectNewRow select(m_decodeDisplay.get());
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
    const SelectNewRow select(m_decodeDisplay.get());
    flight.AddDecodeToList(d);
}

// ---- Decode files, clear and delete --------------------------------------------

bool Window1::_FileOpenDecodes_Action() {
    const QString path = fileDialogs().chooseFileToOpen(QStringLiteral("Select a decode file"));
    if (!path.isEmpty())
        OpenDecodeFile(path);
    return true;
}

bool Window1::_EditClearDecodes_Action() {
    ResetVariables();
    return true;
}

bool Window1::_FileSaveDecodes_Action() {
    const QString prompt = QStringLiteral("Select save decodes file");
    SaveDecodes(fileDialogs().chooseFileToSave(prompt, prompt, QStringLiteral("Untitled.txt")));
    return true;
}

bool Window1::_EditDeleteMessage_Action() {
    const int row = ListboxDecodes->selectedRow();
    if (row < 0)
        return true;
    // The row is known by its running number from here on: the message boxes
    // below let the main loop run, and decodes arriving meanwhile add rows and
    // select the newest.
    const QString number = ListboxDecodes->cell(row, kDecodeListColumns - 1);
    const int64_t u = textToInteger(number);
    dialogs().showMessage(integerToText(u));

    const int64_t index = removeTrackPoint(flight, u);
    if (index < 0)
        return true; // a decode that never became a track point keeps its row
    dialogs().showMessage(QStringLiteral("removing MapPoints ") + integerToText(index) +
                          QStringLiteral(" with ") + integerToText(u));
    const int current = rowWithNumber(*ListboxDecodes, row, number);
    if (current >= 0)
        ListboxDecodes->removeRow(current);
    RebuildGraphSeries();
    Canvas1->repaint();
    Canvas2->repaint();
    Canvas3->repaint();
    return true;
}

void Window1::OpenDecodeFile(const QString &path) {
    // The file is opened first, so that one that cannot be read leaves the
    // decodes (and any load in progress) as they are.
    auto stream = std::make_shared<DecodeFileStream>(path);
    if (!stream->openForLoading()) {
        dialogs().showMessage(QStringLiteral("Can't Open File"));
        return;
    }
    ResetVariables();
    // A file still loading is dropped here; its load ends without finishing.
    decodesStream = std::move(stream);
}

void Window1::ResetVariables() {
    resetFlight(flight);
    ListboxDecodes->clearRows();
}

void Window1::SaveDecodes(const QString &path) {
    if (path.isEmpty())
        return;
    // Nothing to write: a file chosen is left as it is rather than emptied.
    if (decodeLines.isEmpty()) {
        dialogs().showMessage(QStringLiteral("No decodes to save"));
        return;
    }
    if (!saveDecodeLines(path, decodeLines))
        dialogs().showMessage(QStringLiteral("Can't Save File"));
}

void Window1::DoneLoadingDecodes() {
    finishDecodeLoad(aSeries.get(), ascentSeries.get(), lastFrameNumber);
    if (decodesStream)
        decodesStream->close();
    decodesStream.reset();
}

void Window1::LoadDecodeFileLines() {
    if (!decodesStream)
        return;
    // Held here so that the stream outlives this step whatever the lines do.
    const std::shared_ptr<DecodeFileStream> stream = decodesStream;
    // Each line loaded is kept with the lines received, so a later save writes
    // it out again.
    const auto processLine = [this](const QString &line) {
        const SelectNewRow select(m_decodeDisplay.get());
        flight.ProcessDecodeFileLine(line);
    };
    if (loadDecodeFileLines(*stream, processLine) && decodesStream == stream)
        DoneLoadingDecodes();
}
