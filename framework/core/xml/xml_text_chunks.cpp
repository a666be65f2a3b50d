#include "xml/xml_text_chunks.h"

#include <cstring>
#include <new>
#include <ostream>

#include <sys/mman.h>

namespace opf {
namespace {

// Mapped from the system rather than taken from the heap, so that each piece
// goes back to the system when it is released (freed heap memory of this
// size may stay with the process).
constexpr std::size_t chunk_size = 1024 * 1024;

}  // namespace

xml_text_chunks::~xml_text_chunks() { release_all(); }

void xml_text_chunks::release_all() {
    for (const chunk& c : chunks_) munmap(c.start, chunk_size);
    chunks_.clear();
    size_ = 0;
    left_ = 0;
}

void xml_text_chunks::new_chunk() {
    if (drain_ != nullptr && !chunks_.empty()) {
        // The one piece is written out and filled again.
        flush();
        return;
    }
    // Room for the entry first, so that a failed allocation of the list
    // cannot lose a mapping.
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(2 * chunks_.size() + 8);
    void* start = mmap(nullptr, chunk_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    chunks_.push_back({static_cast<char*>(start), 0});
    left_ = chunk_size;
}

void xml_text_chunks::append_across_chunks(std::string_view text) {
    while (!text.empty()) {
        if (left_ == 0) new_chunk();
        chunk& last = chunks_.back();
        const std::size_t piece = text.size() < left_ ? text.size() : left_;
        std::memcpy(last.start + last.used, text.data(), piece);
        last.used += piece;
        left_ -= piece;
        size_ += piece;
        text.remove_prefix(piece);
    }
}

void xml_text_chunks::append_spaces(std::size_t count) {
    static constexpr std::string_view spaces = "                                                                ";
    while (count > 0) {
        const std::size_t piece = count < spaces.size() ? count : spaces.size();
        append(spaces.substr(0, piece));
        count -= piece;
    }
}

void xml_text_chunks::flush() {
    if (drain_ == nullptr || chunks_.empty()) return;
    chunk& piece = chunks_.back();
    drain_->write(piece.start, static_cast<std::streamsize>(piece.used));
    piece.used = 0;
    left_ = chunk_size;
}

void xml_text_chunks::take(std::string& out) {
    out.clear();
    out.reserve(size_);
    for (chunk& c : chunks_) {
        out.append(c.start, c.used);
        munmap(c.start, chunk_size);
        c.start = nullptr;
    }
    chunks_.clear();
    size_ = 0;
    left_ = 0;
}

}  // namespace opf
