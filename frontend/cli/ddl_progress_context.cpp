#include "ddl_progress_context.h"

#include <algorithm>
#include <utility>

namespace dbf::cli {
namespace {

// The generator's texts end in line feeds (and a date from ctime carries one
// inside): one line, without the breaks at either end.
std::string ddlOneLine(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

ddl_progress_context::ddl_progress_context(opf::model* model, std::shared_ptr<opf::delta> summary, bool alter,
                                           std::ostream& err, clock now, std::chrono::milliseconds quiet,
                                           std::chrono::milliseconds interval)
    : sg_context_impl(model, std::move(summary), alter),
      err_(err),
      now_(std::move(now)),
      started_(now_()),
      nextShown_(started_ + quiet),
      interval_(interval) {}

void ddl_progress_context::write_message(const std::string& text) {
    step_ = ddlOneLine(text);
    showProgressWhenDue();
}

void ddl_progress_context::write_error(const std::string& text) {
    ++errors_;
    err_ << "quillmarsh-ddl: error: " << ddlOneLine(text) << '\n' << std::flush;
}

void ddl_progress_context::write_warning(const std::string& text) {
    err_ << "quillmarsh-ddl: warning: " << ddlOneLine(text) << '\n' << std::flush;
}

void ddl_progress_context::set_new_progress_range(long total, long) {
    total_ = std::max(total, 0L);
    done_ = 0;
}

void ddl_progress_context::advance_progress(long steps) {
    done_ += steps;
    showProgressWhenDue();
}

void ddl_progress_context::showProgressWhenDue() {
    const auto now = now_();
    if (now < nextShown_) return;
    nextShown_ = now + interval_;
    err_ << "quillmarsh-ddl:";
    if (!step_.empty()) err_ << ' ' << step_;
    if (total_ > 0) err_ << ' ' << std::min(done_, total_) * 100 / total_ << '%';
    err_ << '\n' << std::flush;
}

}  // namespace dbf::cli
