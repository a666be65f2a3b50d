// The prolog of an XML model file, read before the parser sees the text:
// only the few ASCII characters of markup matter, in whichever of the
// encodings the files come in. And the one change of a model's header a
// failed save takes back.

#include "opf/model_files.h"

#include <cstddef>
#include <cstdint>

#include "model/model_impl.h"
#include "opf/number_text.h"
#include "xml/xml_faults.h"

namespace opf {
namespace {

// The text as a sequence of code units of one or two bytes.
class code_units {
public:
    explicit code_units(std::string_view text) : text_(text) {
        const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x100; };
        if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
            start_ = 3;
        } else if ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0x00 && byte(1) == '<')) {
            width_ = 2;
            big_endian_ = true;
            start_ = byte(0) == 0xFE ? 2 : 0;
        } else if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == '<' && byte(1) == 0x00)) {
            width_ = 2;
            start_ = byte(0) == 0xFF ? 2 : 0;
        }
    }
    std::size_t size() const { return (text_.size() - start_) / width_; }
    std::size_t width() const { return width_; }
    // The units themselves, when they are bytes.
    std::string_view bytes() const { return text_.substr(start_); }
    std::uint32_t operator[](std::size_t i) const {
        const std::size_t at = start_ + i * width_;
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text_[at + k]); };
        if (width_ == 1) return byte(0);
        return big_endian_ ? (std::uint32_t{byte(0)} << 8) | byte(1) : (std::uint32_t{byte(1)} << 8) | byte(0);
    }
    // True when the ASCII text stands at unit i.
    bool at(std::size_t i, std::string_view ascii) const {
        if (i + ascii.size() > size()) return false;
        for (std::size_t k = 0; k < ascii.size(); ++k)
            if ((*this)[i + k] != static_cast<unsigned char>(ascii[k])) return false;
        return true;
    }
    // The unit just after the next `end` from i; size() when there is none.
    std::size_t after(std::size_t i, std::string_view end) const {
        for (; i < size(); ++i)
            if (at(i, end)) return i + end.size();
        return size();
    }

private:
    std::string_view text_;
    std::size_t start_ = 0;
    std::size_t width_ = 1;
    bool big_endian_ = false;
};

bool is_space(std::uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The most attributes an element of a model file carries: a Model value
// written on its "v" element (its "p" and "t", then the model's "model_id",
// "last_id", "last_udp_id", "id", "not_inh_set", "inherits", "observers"),
// nine. The bound leaves room for forms to come; the parser's own check for
// attributes given twice costs the square of their number, so that an
// element of a few hundred thousand held the reader for minutes.
constexpr std::size_t most_attributes = 32;

// Where the unit stands: its line and column, each from 1, as the parser
// counts them (a line ends with a line feed, a carriage return, or both; a
// character of several UTF-8 bytes is one column).
std::string place_of(const code_units& units, std::size_t unit) {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    for (std::size_t i = 0; i < unit && i < units.size(); ++i) {
        const std::uint32_t c = units[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < unit && units[i + 1] == '\n') ++i;
            ++line;
            column = 1;
        } else if (units.width() == 2 ? (c < 0xDC00 || c > 0xDFFF) : (c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + format_uint(line) + ", column " + format_uint(column);
}

// The markup that may hold '<' or quotes other than in tags: comments,
// CDATA sections, processing instructions, declarations. At unit i (a
// '<'): the unit after it, or i when a tag begins there.
std::size_t past_other_markup(const code_units& units, std::size_t i) {
    if (units.at(i, "<!--")) return units.after(i + 4, "-->");
    if (units.at(i, "<![CDATA[")) return units.after(i + 9, "]]>");
    if (units.at(i, "<?")) return units.after(i + 2, "?>");
    if (units.at(i, "<!")) return units.after(i + 2, ">");
    return i;
}

// The next unit `wanted` from i (size() when none); bytes are searched at
// once.
std::size_t next_of(const code_units& units, std::size_t i, std::uint32_t wanted) {
    if (units.width() == 1) {
        const std::size_t at = units.bytes().find(static_cast<char>(wanted), i);
        return at == std::string_view::npos ? units.size() : at;
    }
    while (i < units.size() && units[i] != wanted) ++i;
    return i;
}

// The next quote or '>' from i (size() when none).
std::size_t next_quote_or_end(const code_units& units, std::size_t i) {
    if (units.width() == 1) {
        const std::string_view bytes = units.bytes();
        while (i < bytes.size() && bytes[i] != '"' && bytes[i] != '\'' && bytes[i] != '>') ++i;
        return i;
    }
    while (i < units.size() && units[i] != '"' && units[i] != '\'' && units[i] != '>') ++i;
    return i;
}

// The unit of the start tag with the number (from 1, in document order);
// size() when there are fewer.
std::size_t start_tag_at(const code_units& units, std::size_t number) {
    std::size_t seen = 0;
    for (std::size_t i = next_of(units, 0, '<'); i < units.size(); i = next_of(units, i, '<')) {
        const std::size_t past = past_other_markup(units, i);
        if (past != i) {
            i = past;
            continue;
        }
        if (!units.at(i, "</") && ++seen == number) return i;
        ++i;
    }
    return units.size();
}

}  // namespace

bool check_xml_model_attributes(std::string_view text, std::string& reason) {
    const code_units units(text);
    for (std::size_t i = next_of(units, 0, '<'); i < units.size(); i = next_of(units, i, '<')) {
        const std::size_t past = past_other_markup(units, i);
        if (past != i) {
            i = past;
            continue;
        }
        // Each attribute's value is quoted; the tag ends at the first '>'
        // outside the quotes.
        std::size_t count = 0;
        std::size_t at = next_quote_or_end(units, i + 1);
        while (at < units.size() && units[at] != '>') {
            if (++count > most_attributes) {
                reason = place_of(units, i) + ": an element has more than " + format_uint(most_attributes) +
                         " attributes, more than any element of a model file has";
                return false;
            }
            at = next_of(units, at + 1, units[at]);
            if (at < units.size()) at = next_quote_or_end(units, at + 1);
        }
        i = at;
    }
    return true;
}

std::string describe_xml_fault(const xml_fault_scope& faults, std::string_view text) {
    const std::size_t number = faults.element_number() != 0
                                   ? faults.element_number()
                                   : (faults.element() != nullptr ? xml_element_number(*faults.element()) : 0);
    return number != 0 ? xml_place_of_element(text, number) + ": " + faults.reason() : faults.reason();
}

std::string with_context(std::string fault, std::string_view context) {
    if (context.empty() || context == fault) return fault;
    return fault + " (" + std::string(context) + ")";
}

std::string xml_place_of_element(std::string_view text, std::size_t number) {
    const code_units units(text);
    return place_of(units, start_tag_at(units, number));
}

bool check_xml_model_prolog(std::string_view text, std::string& reason) {
    const code_units units(text);
    std::size_t i = 0;
    while (i < units.size()) {
        if (is_space(units[i])) {
            ++i;
        } else if (units.at(i, "<?")) {
            i = units.after(i + 2, "?>");
        } else if (units.at(i, "<!--")) {
            i = units.after(i + 4, "-->");
        } else {
            if (units.at(i, "<!DOCTYPE")) {
                reason = "the file holds a document type declaration, which a model file never has";
                return false;
            }
            return true;  // the document element, or what the parser refuses
        }
    }
    return true;
}

namespace {
thread_local model_read_progress* current_read_progress = nullptr;
}  // namespace

model_read_progress::model_read_progress(callback advanced)
    : outer_(current_read_progress), advanced_(std::move(advanced)) {
    current_read_progress = this;
}

model_read_progress::~model_read_progress() { current_read_progress = outer_; }

void model_read_progress::tell(std::uint64_t made, std::uint64_t promised) {
    if (current_read_progress != nullptr && current_read_progress->advanced_)
        current_read_progress->advanced_(made, promised);
}

void restore_model_id(model& m, const guid& id) { static_cast<model_impl&>(m).set_model_id(id); }

}  // namespace opf
