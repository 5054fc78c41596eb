#pragma once
// A bounded store of text lines waiting to be read: the oldest whole lines give
// way to new ones, and the count of lines so lost is kept for a notice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace decodeengine {

class LineBuffer {
public:
    explicit LineBuffer(size_t capacity) : capacity_(capacity) {}

    // Appends text made of whole lines, each ended by a line feed. When the
    // buffer would exceed its capacity, the oldest lines are dropped first.
    void append(std::string_view lines);
    // Copies as many whole lines as fit in limit bytes to out, removes them and
    // returns their byte count; 0 when none is pending or the first is longer than limit.
    size_t takeLines(char *out, size_t limit);
    // Removes and returns all pending text.
    std::string takeAll();

    size_t size() const { return text_.size() - head_; }
    size_t capacity() const { return capacity_; }
    // Returns the count of lines dropped since the last call, and restarts it.
    int64_t takeDropped();

private:
    void dropOldest(size_t needed);
    void compact();

    size_t capacity_;
    std::string text_;
    size_t head_ = 0; // bytes of text_ already taken
    int64_t dropped_ = 0;
};

} // namespace decodeengine
