#include "reverse_context.h"

namespace dbf::cli {
namespace {

// A text on one line: the reader's texts may end with or hold line ends.
std::string one_line(const std::string& text) {
    std::string line;
    for (const char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

reverse_context::reverse_context(opf::model* model, opf::meta_types_filter::filter_item selection,
                                 std::vector<std::string> owners, std::ostream& err)
    : owner_re_context(model, std::move(selection), std::move(owners)), err_(err) {}

void reverse_context::write_message(const std::string& text) {
    const std::string line = one_line(text);
    if (line.empty()) return;
    err_ << "quillmarsh-reverse: ";
    if (total_ > 0) err_ << "[" << done_ << "/" << total_ << "] ";
    err_ << line << '\n';
}

void reverse_context::write_error(const std::string& text) {
    ++errors_;
    err_ << "quillmarsh-reverse: error: " << one_line(text) << '\n';
}

void reverse_context::write_warning(const std::string& text) {
    ++warnings_;
    err_ << "quillmarsh-reverse: warning: " << one_line(text) << '\n';
}

void reverse_context::set_new_progress_range(long total, long) {
    total_ = total > 0 ? total : 0;
    done_ = 0;
}

void reverse_context::advance_progress(long steps) {
    done_ += steps;
    if (total_ > 0 && done_ > total_) done_ = total_;
}

}  // namespace dbf::cli
