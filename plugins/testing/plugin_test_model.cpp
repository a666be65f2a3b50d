// The model the plug-ins' template tests build and evaluate.

#include "plugin_test_model.h"

#include <memory>

#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace plugin_test {
namespace {

// Records the script errors of the evaluations made while it is installed.
class recording_sink final : public tpx::ErrorOutput {
public:
    recording_sink() { tpx::TPXScriptEvaluator::SetErrorOutput(this); }
    ~recording_sink() override { tpx::TPXScriptEvaluator::SetErrorOutput(nullptr); }
    recording_sink(const recording_sink&) = delete;
    recording_sink& operator=(const recording_sink&) = delete;
    void Output(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

const opf::meta_property* property_named(const opf::object* o, const char* name) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    return meta != nullptr ? meta->property_by_name(name) : nullptr;
}

}  // namespace

plugin_model::plugin_folder_set::plugin_folder_set(const std::string& folder) {
    EXPECT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(folder));
}

plugin_model::plugin_model(std::uint32_t kind, const std::string& plugin_folder)
    : folder_(plugin_folder), kinds_(kind) {
    options_ = create(nbx::meta_type::schema_gen_option_set, nullptr, "Test Options");
    set_option_text("Delim", ";\\n");
    commit();
}

opf::object* plugin_model::create(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::object* o = kinds_.m.create(type, owner, name);
    EXPECT_NE(o, nullptr) << "cannot create " << name;
    return o;
}

bool plugin_model::set(opf::object* o, const char* property, const opf::abstract_property& value) {
    const opf::meta_property* meta = property_named(o, property);
    EXPECT_NE(meta, nullptr) << "no property " << property;
    if (meta == nullptr) return false;
    const bool done = kinds_.m.set(o, meta->id(), value);
    EXPECT_TRUE(done) << "cannot set " << property << " of " << opf::object_name(o);
    return done;
}

bool plugin_model::set_text(opf::object* o, const char* property, const std::string& text) {
    return set(o, property, opf::string_property(text));
}
bool plugin_model::set_from_text(opf::object* o, const char* property, const std::string& text) {
    const opf::meta_property* meta = property_named(o, property);
    EXPECT_NE(meta, nullptr) << "no property " << property;
    if (meta == nullptr) return false;
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(meta->datatype()));
    EXPECT_NE(value, nullptr) << property;
    if (value == nullptr) return false;
    value->from_string(text, model());
    return set(o, property, *value);
}

bool plugin_model::set_bool(opf::object* o, const char* property, bool value) {
    return set(o, property, opf::bool_property(value));
}
bool plugin_model::set_int(opf::object* o, const char* property, std::int64_t value) {
    const opf::meta_property* meta = property_named(o, property);
    EXPECT_NE(meta, nullptr) << "no property " << property;
    if (meta == nullptr) return false;
    switch (meta->datatype()) {
    case opf::datatype::short_int: return set(o, property, opf::short_property(static_cast<std::int16_t>(value)));
    case opf::datatype::integer: return set(o, property, opf::int_property(static_cast<std::int32_t>(value)));
    case opf::datatype::long_long: return set(o, property, opf::long_long_property(value));
    default: return set(o, property, opf::long_property(static_cast<opf::long_int>(value)));
    }
}
bool plugin_model::set_reference(opf::object* o, const char* property, opf::object* target) {
    return set(o, property, opf::reference_property(target));
}
namespace {

// The list the object holds under the property, with one more element.
opf::vector_property list_with(const opf::object* o, std::uint32_t property, opf::abstract_property* element) {
    opf::vector_property list;
    if (const auto held = o->get_property(property)) {
        if (const auto* vector = dynamic_cast<const opf::vector_property*>(held.get())) list = *vector;
    }
    list.push_back(element);
    return list;
}

}  // namespace

bool plugin_model::add_reference(opf::object* o, const char* property, opf::object* target) {
    const opf::meta_property* meta = property_named(o, property);
    EXPECT_NE(meta, nullptr) << "no property " << property;
    return meta != nullptr && set(o, property, list_with(o, meta->id(), new opf::reference_property(target)));
}

bool plugin_model::add_text(opf::object* o, const char* property, const std::string& text) {
    const opf::meta_property* meta = property_named(o, property);
    EXPECT_NE(meta, nullptr) << "no property " << property;
    return meta != nullptr && set(o, property, list_with(o, meta->id(), new opf::string_property(text)));
}

bool plugin_model::set_option(const char* option, bool value) { return set_bool(options_, option, value); }
bool plugin_model::set_option_text(const char* option, const std::string& value) {
    return set_text(options_, option, value);
}

bool plugin_model::set_type(opf::object* column, const char* type_name) {
    const bool done = kinds_.setType(column, type_name);
    EXPECT_TRUE(done) << "no type " << type_name;
    return done;
}

opf::object* plugin_model::column(opf::object* table, const std::string& name, const char* type_name) {
    opf::object* c = create(nbx::meta_type::column, table, name);
    if (c != nullptr) {
        EXPECT_TRUE(kinds_.setType(c, type_name)) << "no type " << type_name;
    }
    return c;
}

opf::object* plugin_model::key(opf::object* table, const std::string& name, bool primary,
                               const std::vector<opf::object*>& columns) {
    opf::object* k = create(nbx::meta_type::key_constraint, table, name);
    if (k == nullptr) return nullptr;
    set_int(k, "Type", primary ? 1 : 0);
    for (opf::object* c : columns) add_reference(k, "Columns", c);
    return k;
}

opf::object* plugin_model::relation(opf::object* child, opf::object* parent, const std::string& name) {
    opf::object* r = create(nbx::meta_type::relation, child, name);
    if (r == nullptr) return nullptr;
    set_int(r, "Type", 1);  // non-identifying
    set_reference(r, "Parent Table", parent);
    const auto key = parent->get_property(314);  // Primary Key
    const auto* reference = dynamic_cast<const opf::reference_property*>(key.get());
    EXPECT_NE(reference, nullptr) << opf::object_name(parent) << " has no primary key";
    if (reference != nullptr) set_reference(r, "Parent Key", reference->value());
    return r;
}

std::string plugin_model::evaluate(opf::object* o, const char* script_property) {
    commit();
    EXPECT_NE(property_named(o, script_property), nullptr) << "no script " << script_property;
    tpx::TPXClientContext context(o, options_);
    return run_script_property(context, script_property);
}

std::string plugin_model::run_script_property(tpx::TPXClientContext& context, const char* script_property) {
    recording_sink sink;
    // The object's own script property, run nested in a run with the test's
    // option set, as a template asking for another object's statement does.
    std::string text = std::string(
                           "Sub Evaluate_OnLoad()\n"
                           "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
                           "    Context.ScriptDocument.Write Context.Object.Evaluate(\"") +
                       script_property + "\")\nEnd Sub\n";
    tpx::TPXScriptEvaluator evaluator;
    std::string output = evaluator.Evaluate(text, context, false, true);
    for (const std::string& error : sink.messages) ADD_FAILURE() << error;
    return output;
}

void plugin_model::begin_span() {
    commit();
    span_ = model().begin_transaction("Span");
}

void plugin_model::end_span() {
    model().end_transaction();
    summary_ = model().transaction_delta(span_);
    ASSERT_NE(summary_, nullptr);
}

namespace {

opf::delta_detail* change_in(const std::vector<opf::delta_detail*>& details, std::uint32_t id) {
    for (opf::delta_detail* detail : details) {
        if (detail->object_id() == id) return detail;
        if (const auto* created = dynamic_cast<const opf::detail_create*>(detail)) {
            if (opf::delta_detail* found = change_in(created->children(), id)) return found;
        }
        if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail)) {
            if (opf::delta_detail* found = change_in(deleted->children(), id)) return found;
        }
    }
    return nullptr;
}

}  // namespace

opf::delta_detail* plugin_model::change_of(std::uint32_t id) const {
    if (summary_ == nullptr) return nullptr;
    for (const auto& details : {summary_->modified(), summary_->created(), summary_->deleted()})
        if (opf::delta_detail* found = change_in(details, id)) return found;
    return nullptr;
}

std::string plugin_model::drop_of(opf::object* o) {
    const std::uint32_t id = o->id();
    EXPECT_TRUE(opf::framework::instance().delete_object(o));
    end_span();
    return evaluate_change(change_of(id), "Drop Script");
}

std::string plugin_model::evaluate_change(opf::delta_detail* change, const char* script_property) {
    EXPECT_NE(change, nullptr) << "no change to evaluate " << script_property << " of";
    if (change == nullptr) return {};
    tpx::TPXClientContext context(change, model().model_id(), options_);
    context.SetTransactionSummary(summary_);
    return run_script_property(context, script_property);
}

}  // namespace plugin_test
