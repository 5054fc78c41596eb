#pragma once
// Reading the decoder engine's own log: each read asks the engine for the log
// text it produced since its previous call, through a buffer that is made at
// the first read and reused by every later one.

#include "engine/engine_link.h"

#include <QString>
#include <memory>

class EngineLogReader {
public:
    // The size of the buffer lent to the engine, terminator included.
    static constexpr size_t kBufferBytes = DECODEENGINE_SYSLOG_BYTES;

    // Calls get_syslog_text once and returns the text the engine wrote: the
    // bytes before the first zero byte (never past the buffer's end), read as
    // UTF-8. Empty when the engine has nothing new. A missing entry point
    // throws EngineMissing, as every engine call does.
    QString read(DecoderEngine &engine);

    // True once the first read has made the buffer.
    bool hasBuffer() const { return m_buffer != nullptr; }

private:
    std::unique_ptr<char[]> m_buffer;
};
