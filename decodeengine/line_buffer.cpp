/*
 * Pending text sits in one string, with head_ marking the bytes already taken. A take only
 * advances head_, and compact() erases the taken prefix later. append() stays within capacity by
 * giving up whole oldest lines, and counts each lost line feed in dropped_.
 */
#include "decodeengine/line_buffer.h"

#include <algorithm>
#include <cstring>

namespace decodeengine {

void LineBuffer::append(std::string_view lines) {
    if (lines.empty())
        return;
    if (lines.size() > capacity_) {
        // All pending lines go, and the oldest new lines until the rest fits.
        dropped_ += std::count(text_.begin() + head_, text_.end(), '\n');
        text_.clear();
        head_ = 0;
        // The kept tail starts after the first line feed at or past index size - capacity - 1, so
        // it is whole lines within capacity: with capacity 10 and 25 bytes, a line feed at 16
        // keeps bytes 17 to 24.
        const size_t nl = lines.find('\n', lines.size() - capacity_ - 1);
        const size_t start = nl == std::string_view::npos ? lines.size() : nl + 1;
        dropped_ += std::count(lines.begin(), lines.begin() + start, '\n');
        text_.append(lines.substr(start));
        return;
    }
    // Here the new lines fit the capacity, so needed never exceeds size(): pending ab, cd lines (6
    // bytes), capacity 8 and 4 new bytes give needed 2, dropping the ab line.
    if (size() + lines.size() > capacity_)
        dropOldest(size() + lines.size() - capacity_);
    compact();
    text_.append(lines);
}

void LineBuffer::dropOldest(size_t needed) {
    size_t end = head_ + needed;
    // Extend to the end of the line that holds the last byte to drop.
    size_t nl = text_.find('\n', end - 1);
    end = nl == std::string::npos ? text_.size() : nl + 1;
    dropped_ += std::count(text_.begin() + head_, text_.begin() + end, '\n');
    head_ = end;
}

void LineBuffer::compact() {
    // Erasing only once the taken prefix is half the string spreads its cost over many takes.
    if (head_ > 0 && head_ >= text_.size() / 2) {
        text_.erase(0, head_);
        head_ = 0;
    }
}

size_t LineBuffer::takeLines(char *out, size_t limit) {
    const size_t avail = std::min(limit, size());
    if (avail == 0)
        return 0;
    // The result is relative to head_; no line feed means the first line is longer than limit.
    const size_t nl = std::string_view(text_).substr(head_, avail).rfind('\n');
    if (nl == std::string_view::npos)
        return 0;
    const size_t n = nl + 1;
    std::memcpy(out, text_.data() + head_, n);
    head_ += n;
    compact();
    return n;
}

std::string LineBuffer::takeAll() {
    std::string s = text_.substr(head_);
    text_.clear();
    head_ = 0;
    return s;
}

int64_t LineBuffer::takeDropped() {
    const int64_t d = dropped_;
    dropped_ = 0;
    return d;
}

} // namespace decodeengine
