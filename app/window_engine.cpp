// The main window's side of the decoder engine: the main-loop timers, WAVE-file
// feeding, the engine log window, live audio input and the demodulator display,
// and the receiver settings.

#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/syslog_window.h"
#include "decode/decode_line.h"
#include "engine/main_loop.h"
#include "engine/wave_file.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// ---- Main loop timers -------------------------------------------------------------

void Window1::Timer1_Action(QTimer *) {
    DecodeTickSteps steps;
    steps.loadDecodeFileLines = [this] { LoadDecodeFileLines(); };
    steps.processDecodeText = [this](std::string_view text) {
        ProcessDecodeText(decodeTextFromBuffer(text.data(), static_cast<int64_t>(text.size())));
    };
    steps.feedWave = [this] { FeedWaveFileChunk(); };
    steps.dropPartialLine = [this] { flight.dropPartialLine(); };
    runDecodeTick(engine(), textBuf, steps);
    // The end of a WAVE file changes the mode inside the tick.
    if (m_appliedMode != static_cast<int>(decodingModeOf(decodingAFile, isRunning)))
        ApplyModeEnabling();
}

void Window1::Timer2_Action(QTimer *) {
    Canvas1->invalidate();
    Canvas2->invalidate();
    Canvas3->invalidate();
}

void Window1::Timer3_Action(QTimer *) {
    StatusTickSteps steps;
    steps.repaintDemod = [this] { CanvasDemod->invalidate(); };
    steps.getMark2Status = [this] { GetMark2Status(); };
    steps.applyModeEnabling = [this] { ApplyModeEnabling(); };
    steps.showClock = [this](const QString &text) { LabelUtcTime->setText(text); };
    runStatusTick(QDateTime::currentDateTime(), steps);
}

// ---- Engine link -------------------------------------------------------------------

DecoderEngine &Window1::engine() {
    if (!m_engine) {
        m_ownEngine = std::make_unique<LibraryEngine>();
        m_engine = m_ownEngine.get();
    }
    return *m_engine;
}

void Window1::setEngine(DecoderEngine *engine) {
    m_engine = engine;
}

void Window1::ApplyModeEnabling() {
    const DecodingMode mode = decodingModeOf(decodingAFile, isRunning);
    const ModeEnabling e = modeEnabling(mode);
    PushButtonStart->setEnabled(e.pushButtonStart);
    PushButtonStop->setEnabled(e.pushButtonStop);
    if (QAction *item = FileStopDecodingFile())
        item->setEnabled(e.fileStopDecodingFile);
    if (QAction *item = FileOpenWAVEFile())
        item->setEnabled(e.fileOpenWAVEFile);
    m_appliedMode = static_cast<int>(mode);
}

void Window1::StartTimers() {
    for (QTimer *t : {Timer1, Timer2, Timer3})
        t->start();
}

// ---- WAVE-file decoding ------------------------------------------------------------

namespace {
// The window's WAVE-file state and the controls that show it, as the WAVE-file
// decoder works on them.
WaveFileDecoder waveFileDecoder(Window1 &w) {
    WaveFileDecoder::Hooks hooks;
    hooks.showMessage = [](const QString &text) { dialogs().showMessage(text); };
    hooks.showStatus = [&w](const QString &text) {
        w.LabelStatus->setTextFormat(Qt::PlainText);
        w.LabelStatus->setText(text);
    };
    // The end of a file creates the engine log window, which the call keeps hidden.
    hooks.log = [&w](const QString &text) { w.syslogWindow().AddStringBuffered(text); };
    // A file being fed starts a new stream of engine text: a line the previous
    // stream left unfinished is not joined to its first line.
    hooks.started = [&w] { w.flight.dropPartialLine(); };
    return WaveFileDecoder({w.decodingFile, w.ReadStream, w.decodingAFile, w.audioSampleRate,
                            w.audioNumChannels, w.audioBitSize},
                           std::move(hooks));
}
} // namespace

bool Window1::_FileOpenWAVEFile_Action() {
    waveFileDecoder(*this).open(fileDialogs().chooseFileToOpen(QStringLiteral("Select a decode file")));
    ApplyModeEnabling();
    Event_EnableMenuItems();
    return true;
}

bool Window1::_FileStopDecodingFile_Action() {
    waveFileDecoder(*this).stop();
    ApplyModeEnabling();
    Event_EnableMenuItems();
    return true;
}

void Window1::FeedWaveFileChunk() {
    // The tick re-applies the mode's enabling when the file ends here.
    waveFileDecoder(*this).feedStep(engine());
}

// ---- Engine log window -------------------------------------------------------------

SyslogWindow &Window1::syslogWindow() {
    // Created hidden: it never shows, not even for the moment before the call
    // that created it hides it.
    if (!m_syslogWindow)
        m_syslogWindow = new SyslogWindow(engine(), this);
    return *m_syslogWindow;
}

// ---- Live audio input and the demodulator display are in window_audio.cpp.

// ---- Receiver settings are in window_receiver.cpp.
