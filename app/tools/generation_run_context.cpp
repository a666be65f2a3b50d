#include "generation_run_context.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <utility>

#include "run_context.h"

namespace qm::tools {
namespace {

QString lineOf(const std::string& text) {
    QString line = QString::fromStdString(text);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

}  // namespace

WindowGenerationContext::WindowGenerationContext(opf::model* model, std::shared_ptr<opf::delta> summary,
                                                 bool alter, wizards::RunLog& log)
    : dbf::sg_context_impl(model, std::move(summary), alter), log_(log) {}

bool WindowGenerationContext::is_cancelled() const {
    wizards::pumpMessages();
    return log_.cancelRequested();
}

void WindowGenerationContext::write_message(const std::string& text) {
    log_.log(lineOf(text));
}

void WindowGenerationContext::write_error(const std::string& text) {
    log_.error(lineOf(text));
}

void WindowGenerationContext::write_warning(const std::string& text) {
    log_.warning(lineOf(text));
}

void WindowGenerationContext::set_new_progress_range(long total, long /*step*/) {
    total_ = std::max(0L, total);
    done_ = 0;
    log_.progress(0, static_cast<int>(std::min<long>(total_, INT_MAX)));
}

void WindowGenerationContext::advance_progress(long steps) {
    done_ = std::min(total_, done_ + std::max(0L, steps));
    log_.progress(static_cast<int>(std::min<long>(done_, INT_MAX)),
                  static_cast<int>(std::min<long>(total_, INT_MAX)));
}

}  // namespace qm::tools
