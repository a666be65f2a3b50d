#pragma once
// The reverse-engineering context of quillmarsh-reverse: what the command
// line chose (the object types, the owners, a new model) and the reader's
// messages, warnings and errors, each a line on stderr as it comes.

#include <ostream>
#include <string>
#include <vector>

#include "dbf/owner_re_context.h"

namespace dbf::cli {

class reverse_context : public dbf::owner_re_context {
public:
    reverse_context(opf::model* model, opf::meta_types_filter::filter_item selection, std::vector<std::string> owners,
                    std::ostream& err);

    // A batch run is never cancelled from here: an interrupt ends the process.
    bool is_cancelled() const override { return false; }
    void write_message(const std::string& text) override;
    void write_error(const std::string& text) override;
    void write_warning(const std::string& text) override;
    void set_new_progress_range(long total, long step) override;
    void advance_progress(long steps) override;

    int errors() const { return errors_; }
    int warnings() const { return warnings_; }

private:
    std::ostream& err_;
    long total_ = 0;
    long done_ = 0;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace dbf::cli
