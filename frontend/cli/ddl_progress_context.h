#pragma once
// The generation context of the batch command line: the generator's errors
// and warnings go to stderr at once; its progress goes there only in a long
// run, at most one line a second, naming the step the generator last
// announced and how far the run is.

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "dbf/sg_context_impl.h"

namespace dbf::cli {

class ddl_progress_context : public dbf::sg_context_impl {
public:
    using clock = std::function<std::chrono::steady_clock::time_point()>;

    // `now` tells the time (the steady clock unless a test gives its own);
    // nothing is shown before `quiet` has passed since construction, and then
    // not more often than every `interval`.
    ddl_progress_context(opf::model* model, std::shared_ptr<opf::delta> summary, bool alter, std::ostream& err,
                         clock now = &std::chrono::steady_clock::now,
                         std::chrono::milliseconds quiet = std::chrono::seconds(1),
                         std::chrono::milliseconds interval = std::chrono::seconds(1));

    void write_message(const std::string& text) override;
    void write_error(const std::string& text) override;
    void write_warning(const std::string& text) override;
    void set_new_progress_range(long total, long step) override;
    void advance_progress(long steps) override;

    // The errors the run reported.
    int errors() const { return errors_; }

private:
    void showProgressWhenDue();

    std::ostream& err_;
    clock now_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point nextShown_;
    std::chrono::milliseconds interval_;
    std::string step_;  // the generator's last message, on one line
    long total_ = 0;
    long done_ = 0;
    int errors_ = 0;
};

}  // namespace dbf::cli
