#pragma once
// The generation context of a run in the window: the generator's messages,
// warnings and errors go to the page's run log as they come, its progress to
// the log's bar, and after each the waiting messages are dispatched so that
// the window repaints and Cancel is seen; Cancel stops the generator at its
// next check.

#include <memory>
#include <string>

#include "dbf/sg_context_impl.h"

namespace qm::wizards {
class RunLog;
}

namespace qm::tools {

class WindowGenerationContext : public dbf::sg_context_impl {
public:
    WindowGenerationContext(opf::model* model, std::shared_ptr<opf::delta> summary, bool alter,
                            wizards::RunLog& log);

    bool is_cancelled() const override;
    void write_message(const std::string& text) override;
    void write_error(const std::string& text) override;
    void write_warning(const std::string& text) override;
    void set_new_progress_range(long total, long step) override;
    void advance_progress(long steps) override;

private:
    wizards::RunLog& log_;
    long total_ = 0;
    long done_ = 0;
};

}  // namespace qm::tools
