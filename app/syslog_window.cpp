/*
 * Builds the hidden engine log window. The constructor runs Layout for the window's frame,
 * CreateControls for the text area and the one-second timer, then Event_Open for position, height
 * and font. Each poll appends the reader's new text and then trims the oldest text with
 * dropOldestText, so the bound holds after every poll.
 */
#include "app/syslog_window.h"

#include "app/handler_guard.h"
#include "draw/qt_drawing.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

SyslogWindow::SyslogWindow(DecoderEngine &engine, QWidget *parent, qsizetype maxCharacters)
    : QWidget(parent, Qt::Window), m_engine(engine), m_maxCharacters(maxCharacters) {
    Layout();
    CreateControls();
    // Event_Open sets the text area's font, so it must come after CreateControls has created the
    // text area.
    Event_Open();
}

SyslogWindow::~SyslogWindow() = default;

void SyslogWindow::Layout() {
    setObjectName(QStringLiteral("SyslogWindow"));
    setWindowTitle(QStringLiteral("SysLog"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 400);
}

void SyslogWindow::CreateControls() {
    _CreateControls0();
}

void SyslogWindow::_CreateControls0() {
    // The text area fills the window whatever its size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textArea = new QPlainTextEdit(this);
    m_textArea->setObjectName(QStringLiteral("TextArea1"));
    m_textArea->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textArea->setTabChangesFocus(true);
    QPalette palette = m_textArea->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_textArea->setPalette(palette);
    // The log only grows at its end; an undo history of every poll would keep
    // all the text ever dropped.
    m_textArea->document()->setUndoRedoEnabled(false);
    layout->addWidget(m_textArea);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this,
            [this] { runHandler("SyslogWindow.Timer1_Action", [this] { Timer1_Action(m_timer); }); });
    m_timer->start();
}

void SyslogWindow::Event_Open() {
    // Keeps the current y, and overrides the x position and the 400-pixel height that Layout set.
    move(1930, y());
    resize(width(), 1350);
    // The text area keeps its default size, in a monospace family.
    m_textArea->setFont(toolkitFont(QStringLiteral("Courier"), QFontInfo(m_textArea->font()).pixelSize()));
}

void SyslogWindow::Timer1_Action(QTimer *) {
    const QString text = m_reader.read(m_engine);
    if (text.isEmpty())
        return;
    QTextDocument &doc = *m_textArea->document();
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    // The cut follows the append, so text already shown is dropped before the newest text.
    dropOldestText(doc, m_maxCharacters);
    QScrollBar *bar = m_textArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void SyslogWindow::AddString(const QString &) {
    hide();
}

void SyslogWindow::AddStringBuffered(const QString &) {
    hide();
}

void dropOldestText(QTextDocument &doc, qsizetype maxCharacters) {
    // characterCount() counts the separator that ends the last line too.
    const qsizetype length = doc.characterCount() - 1;
    // A negative bound counts as 0, which empties the document.
    const qsizetype excess = length - std::max<qsizetype>(maxCharacters, 0);
    if (excess <= 0)
        return;
    int cut = static_cast<int>(excess);
    // For "ab\ncd\nef" (length 8) and a bound of 4, the excess is 4 and position 3 falls in "cd".
    // The cut moves to 6, past that line's separator, and "ef" remains. If the line found is the
    // last one, the cut stays exactly at the excess.
    const QTextBlock line = doc.findBlock(cut - 1);
    if (line.isValid() && line.next().isValid())
        cut = line.position() + line.length();
    QTextCursor head(&doc);
    head.setPosition(0);
    head.setPosition(cut, QTextCursor::KeepAnchor);
    // Removes positions 0 up to the cut, leaving the newest text in place.
    head.removeSelectedText();
}
