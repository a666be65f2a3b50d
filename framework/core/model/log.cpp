#include "opf/log.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string_view>

#include "opf/notifier.h"

namespace opf {
namespace {

// The formatted messages are bounded like the fixed buffer they always had.
constexpr std::size_t max_formatted_length = 20000;

// Seconds since 1970 at which the process stamped its last line, shared by
// every logger. It starts at 0, so the first line counts from 1970.
std::atomic<std::int64_t> last_stamp_seconds{0};

// Shortens the text to at most `length` bytes without leaving half a UTF-8
// character at the end.
void cut_at_character_boundary(std::string& text, std::size_t length) {
    text.resize(length);
    std::size_t lead = length;  // position of the last character's first byte
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    --lead;
    const auto first = static_cast<unsigned char>(text[lead]);
    const std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length - lead < needed) text.resize(lead);
}

// Fills the "%s" conversions of a printf-style format in order with the
// arguments; "%%" gives "%". Any other conversion, and a "%s" beyond the last
// argument, is copied as it stands. The format never reaches the C library,
// so a stray "%n" or "%d" is harmless text.
std::string fill_format(const std::string& format, std::initializer_list<const std::string*> args) {
    std::string out;
    out.reserve(format.size());
    auto next_arg = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char conversion = format[i + 1];
            if (conversion == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (conversion == 's' && next_arg != args.end()) {
                out.append(**next_arg++);
                ++i;
                if (out.size() >= max_formatted_length) break;
                continue;
            }
        }
        out.push_back(c);
    }
    if (out.size() > max_formatted_length) cut_at_character_boundary(out, max_formatted_length);
    return out;
}

// "MM/DD/YY HH:MM:SS <seconds since the previous line>"
std::string make_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> date{};
    const std::size_t length = std::strftime(date.data(), date.size(), "%m/%d/%y %H:%M:%S", &local);
    const std::int64_t previous = last_stamp_seconds.exchange(static_cast<std::int64_t>(now));
    std::string stamp(date.data(), length);
    stamp += ' ';
    stamp += std::to_string(static_cast<std::int64_t>(now) - previous);
    return stamp;
}

}  // namespace

opf_logger_impl::opf_logger_impl(const std::string& file_name) : out_(file_name, std::ios::out | std::ios::trunc) {
    if (!out_) notify_user("unable to open log file " + file_name);
}

bool opf_logger_impl::write_line(const std::string& message) {
    if (!out_) return false;
    const std::string stamp = make_stamp();
    out_ << stamp << " :" << message << '\n';
    out_.flush();
    return static_cast<bool>(out_);
}

bool opf_logger_impl::log(const std::string& format, const std::string& a1, const std::string& a2,
                          const std::string& a3, const std::string& a4, const std::string& a5) {
    if (!out_) return false;
    return write_line(fill_format(format, {&a1, &a2, &a3, &a4, &a5}));
}

bool opf_logger_impl::log(const std::string& format, const std::string& a1, const std::string& a2,
                          const std::string& a3, const std::string& a4) {
    if (!out_) return false;
    return write_line(fill_format(format, {&a1, &a2, &a3, &a4}));
}

bool opf_logger_impl::log(const std::string& format, const std::string& a1, const std::string& a2,
                          const std::string& a3) {
    if (!out_) return false;
    return write_line(fill_format(format, {&a1, &a2, &a3}));
}

bool opf_logger_impl::log(const std::string& format, const std::string& a1, const std::string& a2) {
    if (!out_) return false;
    return write_line(fill_format(format, {&a1, &a2}));
}

bool opf_logger_impl::log(const std::string& format, const std::string& a1) {
    if (!out_) return false;
    return write_line(fill_format(format, {&a1}));
}

bool opf_logger_impl::log(const std::string& text) { return write_line(text); }

}  // namespace opf
