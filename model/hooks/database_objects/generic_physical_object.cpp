#include "hooks/database_objects/generic_physical_object.h"

#include <algorithm>
#include <string>
#include <utility>

#include "hooks/database_objects/comment_text.h"
#include "hooks/database_objects/psql_sequence_domain.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {
namespace {

namespace gpo_prop {
constexpr std::uint32_t definition = 2;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t escaped_comment = 655;
constexpr std::uint32_t create_script = 242;
constexpr std::uint32_t drop_script = 299;
constexpr std::uint32_t convert_property = 295;
constexpr std::uint32_t search_condition = 574;
constexpr std::uint32_t condition = 196;
constexpr std::uint32_t evaluated_create_script = 427;
constexpr std::uint32_t evaluated_drop_script = 428;
constexpr std::uint32_t rtf_note = 651;
constexpr std::uint32_t rtf_definition = 652;
constexpr std::uint32_t rtf_display_text = 1109;
constexpr std::uint32_t evaluated_rtf_text = 1110;
constexpr std::uint32_t evaluated_rtf_note = 1111;
constexpr std::uint32_t evaluated_rtf_definition = 1112;
}  // namespace gpo_prop

// The property whose template an evaluated property shows; 0 for others.
std::uint32_t evaluationSource(std::uint32_t evaluated) {
    switch (evaluated) {
    case gpo_prop::evaluated_create_script: return gpo_prop::create_script;
    case gpo_prop::evaluated_drop_script: return gpo_prop::drop_script;
    case gpo_prop::condition: return gpo_prop::search_condition;
    case gpo_prop::evaluated_rtf_text: return gpo_prop::rtf_display_text;
    case gpo_prop::evaluated_rtf_note: return gpo_prop::rtf_note;
    case gpo_prop::evaluated_rtf_definition: return gpo_prop::rtf_definition;
    default: return 0;
    }
}

bool ownOrInheritedValue(const opf::object* o, std::uint32_t property_id) {
    return o->has_local_property(property_id) || o->has_inherited_property(property_id, true);
}

std::unique_ptr<opf::abstract_property> textValue(std::string text) {
    return std::make_unique<opf::string_property>(std::move(text));
}

// A script property without a text of its own shows the text of the model's
// database script that produces it.
void databaseScriptText(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) {
    if (ownOrInheritedValue(o, property_id) || o->model() == nullptr) return;
    switch (NBXModel::modelState(o->model())) {
    case NBXModel::DragDropOrPaste: return;
    case NBXModel::Merging:
        if (property_id != gpo_prop::search_condition && property_id != gpo_prop::convert_property &&
            !(property_id == gpo_prop::create_script && o->type() == meta_type::valid_values_list))
            return;
        break;
    default: break;
    }
    const opf::object* script = NBXScript::findDbScriptByProperty(o->model(), o->type(), property_id);
    if (script == nullptr) return;
    std::string text = NBXScript::text(script);
    if (!text.empty()) value = textValue(std::move(text));
}

// Runs the template of an evaluated property through the engine's bounded
// evaluator. False when the read must yield no value: the template reads
// what it produces, or evaluations nest too deep. Without an engine, or when
// the run fails or makes nothing, the read shows what it found.
bool evaluatedText(opf::object* o, std::uint32_t evaluated, std::unique_ptr<opf::abstract_property>& value) {
    const std::uint32_t source = evaluationSource(evaluated);
    if (!NBXObject::allowsPropToBeSet(o, evaluated) || !o->has_property(source)) return true;
    if (scriptEvaluator() == nullptr) return true;
    // The effective text: an object without a script of its own has the
    // model's database script evaluated.
    std::string script;
    if (!o->get_property_as_string(source, script)) return true;
    std::string result;
    std::string error;
    switch (evaluatePropertyTemplate(o, evaluated, script, result, error)) {
    case NBXEvaluation::evaluated:
        if (!result.empty()) value = textValue(std::move(result));
        return true;
    case NBXEvaluation::refused: return false;
    case NBXEvaluation::no_engine:
    case NBXEvaluation::failed: return true;
    }
    return true;
}

std::uint32_t commentLimit(const opf::object* o) {
    return NBXDatabase::maximumCommentLength(NBXObject::databaseType(o), o->type());
}

void commentText(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    const std::uint32_t limit = commentLimit(o);
    if (value != nullptr) {
        auto* text = dynamic_cast<opf::string_property*>(value.get());
        if (text != nullptr && limit != 0 && text->value().size() > limit)
            value = textValue(comment_text::cutToCharacters(text->value(), limit));
        return;
    }
    const opf::value_ref definition = o->read_property(gpo_prop::definition);
    const std::string* held = definition.as<std::string>();
    if (held == nullptr) return;
    std::string text = *held;
    opf::remove_trailing_whitespace(text);
    value = textValue(comment_text::cutToCharacters(text, limit));
}

void escapedCommentText(const opf::object* o, std::unique_ptr<opf::abstract_property>& value) {
    const opf::value_ref comment = o->read_property(gpo_prop::comment);
    const std::string* held = comment.as<std::string>();
    if (held == nullptr) return;
    value = textValue(comment_text::escapedForLiteral(*held, NBXObject::isMySQL(o)));
}

// --- readable size texts ---

enum class size_sentinels {
    none,
    unlimited_minus_one,
    null_minus_one,
    max_size,
    automatic,
    none_word,
    percent,
    sequence
};

struct size_text_rule {
    std::uint32_t property_id;
    size_sentinels sentinels;
    const char* modifiers;
};

constexpr size_text_rule size_text_rules[] = {
    {70, size_sentinels::none, "KMGT"},
    {119, size_sentinels::none, "KMGT"},
    {125, size_sentinels::none, "KMGT"},
    {155, size_sentinels::none, "KMGT"},
    {631, size_sentinels::none, "KMGT"},
    {633, size_sentinels::none, "KMGT"},
    {635, size_sentinels::none, "KMGT"},
    {123, size_sentinels::unlimited_minus_one, "KMGT"},
    {266, size_sentinels::null_minus_one, "KMGT"},
    {947, size_sentinels::none, "K"},
    {790, size_sentinels::max_size, "KMGT"},
    {791, size_sentinels::none, "KMGT"},
    {794, size_sentinels::none, "KMGT"},
    {792, size_sentinels::none, "KM"},
    {793, size_sentinels::none, "KM"},
    {949, size_sentinels::none, "KM"},
    {438, size_sentinels::none, "KMGT"},
    {957, size_sentinels::none, "KMGT"},
    {961, size_sentinels::none, "KMGT"},
    {950, size_sentinels::automatic, "KMGT"},
    {959, size_sentinels::none_word, "KMGT"},
    {958, size_sentinels::percent, "KMG"},
    {907, size_sentinels::sequence, ""},
    {908, size_sentinels::sequence, ""},
};

const size_text_rule* sizeTextRule(std::uint32_t property_id) {
    for (const size_text_rule& rule : size_text_rules) {
        if (rule.property_id == property_id) return &rule;
    }
    return nullptr;
}

bool sizeNumber(const opf::abstract_property* value, std::int64_t& out) {
    if (value == nullptr) return false;
    if (const auto* v = dynamic_cast<const opf::long_long_property*>(value))
        out = v->value();
    else if (const auto* l = dynamic_cast<const opf::long_property*>(value))
        out = l->value().v;
    else if (const auto* i = dynamic_cast<const opf::int_property*>(value))
        out = i->value();
    else if (const auto* s = dynamic_cast<const opf::short_property*>(value))
        out = s->value();
    else
        return false;
    return true;
}

constexpr std::int64_t oracle_unlimited_max_size = 34359721984;  // 0x7FFFFC000
constexpr std::int64_t no_max_value = 9223372036854775807;

// The sentinel's word, or empty when the value is an ordinary size.
std::string sentinelText(size_sentinels sentinels, std::int64_t n, const opf::object* o) {
    switch (sentinels) {
    case size_sentinels::unlimited_minus_one: return n == -1 ? "UNLIMITED" : "";
    case size_sentinels::null_minus_one: return n == -1 ? "NULL" : "";
    case size_sentinels::max_size: return n == -1 || n == oracle_unlimited_max_size ? "UNLIMITED" : "";
    case size_sentinels::automatic: return n == -1 ? "AUTOMATIC" : "";
    case size_sentinels::none_word: return n == -1 ? "NONE" : "";
    case size_sentinels::percent: return n < 0 ? std::to_string(-n) + " PERCENT" : "";
    case size_sentinels::sequence:
        if (n == no_max_value) return "NO MAXVALUE";
        // The lowest minimum the model's server takes means no minimum.
        if (n == -no_max_value || n == NBXPSQLSequenceDomain::descendingMinimum(NBXObject::databaseType(o)))
            return "NO MINVALUE";
        return "";
    case size_sentinels::none: return "";
    }
    return "";
}

}  // namespace

bool NBXGenericPhysicalObject::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return isTypeScriptProperty(property_id) || evaluationSource(property_id) != 0 ||
           property_id == gpo_prop::comment || property_id == gpo_prop::generate ||
           property_id == gpo_prop::escaped_comment;
}

// The comment is cut to the database's length or made from the definition,
// both read from the model; the scripts the hook reads ask a database
// plug-in. A mark of the comment (a foreign-key column is cut off from its
// parent column's) need not read the value before for its sake.
bool NBXGenericPhysicalObject::ns_post_prop_get::only_shapes(std::uint32_t property_id) const {
    return property_id == gpo_prop::comment && !isTypeScriptProperty(property_id) && evaluationSource(property_id) == 0;
}

bool NBXGenericPhysicalObject::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                       std::unique_ptr<opf::abstract_property>& value) {
    if (isTypeScriptProperty(property_id)) databaseScriptText(o, property_id, value);
    if (evaluationSource(property_id) != 0 && !evaluatedText(o, property_id, value)) return false;
    if (o->type() == opf::meta_type::model) return true;
    switch (property_id) {
    case gpo_prop::comment: commentText(o, value); break;
    case gpo_prop::generate:
        // The meta default counts as no value: an object nobody set shows whether it is displayed.
        if (!ownOrInheritedValue(o, property_id)) value = std::make_unique<opf::bool_property>(NBXObject::displayed(o));
        break;
    case gpo_prop::escaped_comment: escapedCommentText(o, value); break;
    default: break;
    }
    return true;
}

bool NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string::do_it(opf::object* o,
                                                                               std::uint32_t property_id,
                                                                               std::string& text,
                                                                               opf::shared_value& value) {
    const size_text_rule* rule = sizeTextRule(property_id);
    std::int64_t n = 0;
    if (rule == nullptr || !sizeNumber(value.get(), n)) return true;
    const std::string word = sentinelText(rule->sentinels, n, o);
    if (!word.empty()) {
        text = word;
    } else if (rule->sentinels != size_sentinels::sequence) {
        text = NBXUtil::modifiedNumberBestDisplayString(n, rule->modifiers);
    }
    return true;
}

}  // namespace nbx::database_objects
