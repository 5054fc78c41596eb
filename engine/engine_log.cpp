#include "engine/engine_log.h"

#include <cstring>

QString EngineLogReader::read(DecoderEngine &engine) {
    if (!m_buffer) {
        // Zeroed, so that an engine that writes nothing reads as no text.
        m_buffer = std::make_unique<char[]>(kBufferBytes);
    }
    // The buffer is never cleared between reads: the engine writes its text
    // from the first byte and ends it with a zero byte.
    engine.get_syslog_text(m_buffer.get());
    const void *zero = std::memchr(m_buffer.get(), '\0', kBufferBytes);
    const size_t length =
        zero ? static_cast<size_t>(static_cast<const char *>(zero) - m_buffer.get()) : kBufferBytes;
    return QString::fromUtf8(m_buffer.get(), static_cast<qsizetype>(length));
}
