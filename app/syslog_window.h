#pragma once
// The engine log window: a second, hidden window whose timer collects the
// decoder engine's log text once a second and appends it to its text area. The
// main window creates it when a WAVE file has been decoded to its end; nothing
// shows it, so the log is gathered but not displayed.

#include "engine/engine_log.h"

#include <QWidget>

class DecoderEngine;
class QPlainTextEdit;
class QTextDocument;
class QTimer;

class SyslogWindow : public QWidget {
    Q_OBJECT
public:
    // The most characters the text area keeps; older text is dropped.
    static constexpr qsizetype kMaxLogCharacters = 2'000'000;

    // Creates the window hidden, with its timer running, polling `engine`
    // (not owned; it must outlive the window). `maxCharacters` bounds the text
    // area (tests use small bounds).
    explicit SyslogWindow(DecoderEngine &engine, QWidget *parent = nullptr,
                          qsizetype maxCharacters = kMaxLogCharacters);
    ~SyslogWindow() override;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPlainTextEdit *TextArea1() const { return m_textArea; }
    QTimer *Timer1() const { return m_timer; }

    // The poll: appends the engine's new log text, exactly as received, and
    // scrolls to its end. An empty text appends nothing and does not scroll.
    void Timer1_Action(QTimer *timer);
    void Event_Open();

    // Both hide the window; the text is neither kept nor shown.
    void AddString(const QString &text);
    void AddStringBuffered(const QString &text);

    // The engine log read by the polls.
    const EngineLogReader &reader() const { return m_reader; }

private:
    DecoderEngine &m_engine;
    qsizetype m_maxCharacters;
    EngineLogReader m_reader;
    QPlainTextEdit *m_textArea = nullptr;
    QTimer *m_timer = nullptr;
};

// Drops the oldest text of `doc` so that at most `maxCharacters` remain (line
// ends count one each). The cut runs on to the end of the line it falls in, so
// that the kept text starts with a whole line, unless that line is the last
// one, which is then cut exactly.
void dropOldestText(QTextDocument &doc, qsizetype maxCharacters);
