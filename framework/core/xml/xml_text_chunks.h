#pragma once
// Private to the library: text written in pieces of a megabyte taken
// straight from the system, then moved into one string. A file of hundreds
// of megabytes written into a growing string would be copied at every
// doubling and held up to twice; here each piece is given back as soon as it
// is copied, so the text is held about once. Given a stream to drain into,
// each full piece goes to the stream instead and is used again, so that no
// more than a piece of the text is ever held.

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace opf {

class xml_text_chunks {
public:
    xml_text_chunks() = default;
    // The text goes to `drain` a piece at a time; `flush` writes the rest.
    explicit xml_text_chunks(std::ostream& drain) : drain_(&drain) {}
    xml_text_chunks(const xml_text_chunks&) = delete;
    xml_text_chunks& operator=(const xml_text_chunks&) = delete;
    ~xml_text_chunks();

    // Most pieces are a few characters: they are copied here, and only a
    // piece that needs a new chunk goes the long way.
    void append(std::string_view text) {
        if (text.size() <= left_ && !text.empty()) {
            chunk& last = chunks_.back();
            std::memcpy(last.start + last.used, text.data(), text.size());
            last.used += text.size();
            left_ -= text.size();
            size_ += text.size();
            return;
        }
        append_across_chunks(text);
    }
    void append(char c) { append(std::string_view(&c, 1)); }
    void append_spaces(std::size_t count);

    // Moves the text into `out`, replacing what it held; the chunks are empty
    // afterwards. Only without a stream to drain into.
    void take(std::string& out);
    // Writes what the stream has not been given yet.
    void flush();

private:
    struct chunk {
        char* start;
        std::size_t used;
    };
    void new_chunk();
    void append_across_chunks(std::string_view text);
    void release_all();

    std::ostream* drain_ = nullptr;
    std::vector<chunk> chunks_;
    std::size_t size_ = 0;
    std::size_t left_ = 0;
};

}  // namespace opf
