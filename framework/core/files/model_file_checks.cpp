// The prolog of an XML model file, read before the parser sees the text:
// only the few ASCII characters of markup matter, in whichever of the
// encodings the files come in. And the one change of a model's header a
// failed save takes back.

#include "opf/model_files.h"

#include <cstddef>
#include <cstdint>

#include "model/model_impl.h"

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

}  // namespace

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

void restore_model_id(model& m, const guid& id) { static_cast<model_impl&>(m).set_model_id(id); }

}  // namespace opf
