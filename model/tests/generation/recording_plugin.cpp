// A test front-end plug-in whose generator records what it was handed: its
// "script" is one text per line of the record, so a caller's joined output
// shows the context's model subset, option set and objects (or, for an alter
// context, the summary's changes) in a fixed order. The tests read it back.
//
//   kind <database kind>
//   subset <name>              (empty without one)
//   option set <name>
//   object <meta type> <full path>    one per selected object, by path
//   alter <created|deleted|modified> <meta type> <name>    one per change, sorted
//
// Its progress and messages go through the context: one message when it
// starts, a range of one step per record line, a step after each. It stops
// (false, the lines so far kept) when the context is cancelled, and fails
// (false, an error written) when a selected object or a change is named
// "FAIL_GENERATION". Built with QM_DDL_TEST_NULL_FACTORY, the factory answers
// null for every kind.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/context.h"
#include "dbf/schema_generation.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "opf/delta.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "recording_context.h"

namespace {

const char* recordedChangeKind(int kind) {
    switch (kind) {
    case opf::detail_kind::created: return "created";
    case opf::detail_kind::deleted: return "deleted";
    default: return "modified";
    }
}

class recording_generation : public dbf::schema_generation {
public:
    explicit recording_generation(std::int32_t kind) : kind_(kind) {}

    void set_context(dbf::context* context) override { context_ = dynamic_cast<dbf::sg_context*>(context); }
    dbf::context* create_context(opf::model* m, bool alter) override {
        owned_ = std::make_unique<nbx_test::recording_context>(m, alter);
        return owned_.get();
    }
    void reset() override { scripts_.clear(); }
    const std::vector<std::string>& generated_scripts() const override { return scripts_; }
    unsigned database_type() const override { return static_cast<unsigned>(kind_); }

    bool do_schema_generation() override {
        reset();
        if (context_ == nullptr || context_->model() == nullptr) return false;
        std::vector<std::string> lines{"kind " + std::to_string(kind_) + "\n",
                                       "subset " + opf::object_name(context_->model_subset()) + "\n",
                                       "option set " + opf::object_name(context_->option_set()) + "\n"};
        bool fail = false;
        std::vector<std::string> records =
            context_->is_alter_script_context() ? changeLines(fail) : objectLines(context_->objects(), fail);
        std::sort(records.begin(), records.end());
        lines.insert(lines.end(), records.begin(), records.end());

        context_->write_message("Recording " + std::to_string(lines.size()) + " lines\n");
        context_->set_new_progress_range(static_cast<long>(lines.size()), 1);
        for (std::string& line : lines) {
            if (context_->is_cancelled()) return false;
            scripts_.push_back(std::move(line));
            context_->advance_progress(1);
        }
        if (fail) context_->write_error("told to fail by an object named FAIL_GENERATION");
        return !fail;
    }

private:
    static std::vector<std::string> objectLines(const std::set<const opf::object*>& objects, bool& fail) {
        std::vector<std::string> lines;
        for (const opf::object* o : objects) {
            if (opf::object_name(o) == "FAIL_GENERATION") fail = true;
            lines.push_back("object " + std::to_string(o->type()) + " " + opf::object_full_path_name(o) + "\n");
        }
        return lines;
    }

    std::vector<std::string> changeLines(bool& fail) const {
        std::vector<std::string> lines;
        const std::shared_ptr<opf::delta> summary = context_->transaction_summary();
        if (!summary) return lines;
        for (const auto& details : {summary->created(), summary->deleted(), summary->modified()}) {
            for (const opf::delta_detail* d : details) {
                if (d->object_name() == "FAIL_GENERATION") fail = true;
                lines.push_back(std::string("alter ") + recordedChangeKind(d->kind()) + " " +
                                std::to_string(d->object_type()) + " " + d->object_name() + "\n");
            }
        }
        return lines;
    }

    std::int32_t kind_;
    dbf::sg_context* context_ = nullptr;
    std::unique_ptr<nbx_test::recording_context> owned_;
    std::vector<std::string> scripts_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) nbx::sg_database_instance_fn sg_database_instance;

#ifdef QM_DDL_TEST_NULL_FACTORY
dbf::schema_generation* sg_database_instance(std::int32_t) { return nullptr; }
#else
dbf::schema_generation* sg_database_instance(std::int32_t kind) {
    return nbx::NBXDatabasePSQL::isPSQLDatabase(static_cast<std::uint32_t>(kind)) ? new recording_generation(kind)
                                                                                  : nullptr;
}
#endif
