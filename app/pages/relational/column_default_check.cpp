#include "column_default_check.h"

#include <QComboBox>
#include <algorithm>

#include "combo_functions.h"
#include "nbx/database.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "prop_vis_generic.h"

namespace qm::pages::column_defaults {
namespace {

constexpr std::uint32_t kDefaultTemplateType = 73;
constexpr std::uint32_t kDefaultType = 206;
constexpr std::uint32_t kColumnCheckType = 47;
constexpr std::uint32_t kDefaultValue = 811;
constexpr std::uint32_t kDefaultExpression = 808;
constexpr std::uint32_t kColumnDefault = 814;
constexpr std::uint32_t kCondition = 196;
constexpr std::uint32_t kValidValueType = 38;
constexpr std::uint32_t kCheckKind = 567;
constexpr std::int32_t kValidValuesCheck = 3;
constexpr std::uint32_t kValidValuesOfCheck = 573;
constexpr std::uint32_t kListQuote = 572;
constexpr std::uint32_t kQuoteDefault = 813;

std::string defaultOf(const opf::object* column) { return opf::value_of<std::string>(*column, kDefaultValue); }

selection defaultObjectsOf(const selection& columns) {
    selection out;
    for (opf::object* column : columns)
        if (opf::object* d = column->child_at(kDefaultType, 0)) out.push_back(d);
    return out;
}

// The edit in one transaction named for it: committed only when the model
// took all of it, rolled back on every other path.
template <typename Edit>
bool inTransaction(const selection& columns, const char* name, Edit&& edit) {
    if (columns.empty() || columns.front()->model() == nullptr) return false;
    opf::transaction_object transaction(columns.front()->model(), name);
    if (!edit()) return false;
    return transaction.commit();
}

}  // namespace

void fillDefaultCombo(QComboBox& combo, const opf::object* first, std::uint32_t databaseType) {
    combo.clear();
    if (first == nullptr || first->model() == nullptr) return;
    fillObjectComboOfTypes(combo, first->model()->as_object(), {kDefaultTemplateType}, false, true, true);
    if (const opf::object* list = validValuesListOf(first)) {
        std::vector<opf::object*> values;
        const std::size_t count = list->num_children_of_type(kValidValueType);
        for (std::size_t i = 0; i < count; ++i) values.push_back(list->child_at(kValidValueType, static_cast<std::uint32_t>(i)));
        std::sort(values.begin(), values.end(), [](const opf::object* a, const opf::object* b) {
            return opf::value_of<std::string>(*a, 1) < opf::value_of<std::string>(*b, 1);
        });
        for (opf::object* value : values)
            combo.addItem(QString::fromStdString(opf::value_of<std::string>(*value, 1)),
                          QVariant::fromValue(static_cast<void*>(value)));
    }
    for (const std::string_view keyword : nbx::NBXDatabase::builtinDefaultValues(databaseType))
        combo.addItem(QString::fromUtf8(keyword.data(), static_cast<int>(keyword.size())));
}

QString commonDefault(const selection& columns) {
    if (columns.empty()) return {};
    const std::string first = defaultOf(columns.front());
    const bool differs =
        std::any_of(columns.begin() + 1, columns.end(), [&](const opf::object* c) { return defaultOf(c) != first; });
    return differs ? QString::fromLatin1(kMultipleText) : QString::fromStdString(first);
}

bool applyDefaultText(const selection& columns, const std::string& text) {
    if (columns.empty() || text == kMultipleText) return true;
    if (std::all_of(columns.begin(), columns.end(), [&](const opf::object* c) { return defaultOf(c) == text; }))
        return true;
    return inTransaction(columns, "Change Column Default", [&] {
        if (text.empty()) {
            const selection defaults = defaultObjectsOf(columns);
            if (!defaults.empty() && !nbx::NBXObjects::deleteObjs(defaults)) return false;
            selection recorded;
            for (opf::object* column : columns)
                if (column->has_local_property(kDefaultExpression)) recorded.push_back(column);
            return recorded.empty() || nbx::NBXObjects::deleteProp(recorded, kDefaultExpression);
        }
        if (!nbx::NBXObjects::changeProp(columns, kDefaultValue, opf::string_property(text))) return false;
        // The value goes to each column's Default object; the column also
        // keeps the default as its DDL writes it (quoted where the column's
        // type quotes it), the form the generators' templates look for.
        for (opf::object* column : columns) {
            const std::string expression = opf::value_of<std::string>(*column, kDefaultExpression);
            if (!nbx::NBXObjects::changeProp({column}, kDefaultExpression, opf::string_property(expression)))
                return false;
        }
        return true;
    });
}

bool useDefaultTemplate(const selection& columns, opf::object* defaultTemplate) {
    if (columns.empty()) return true;
    if (defaultTemplate == nullptr) return applyDefaultText(columns, "");
    const bool bound = std::all_of(columns.begin(), columns.end(), [&](const opf::object* c) {
        return opf::value_of<opf::object*>(*c, kColumnDefault, nullptr) == defaultTemplate;
    });
    if (bound) return true;
    return inTransaction(columns, "Use Default Template", [&] {
        return nbx::NBXObjects::changeProp(columns, kColumnDefault, opf::reference_property(defaultTemplate));
    });
}

opf::object* validValuesListOf(const opf::object* column) {
    if (column == nullptr) return nullptr;
    const std::size_t count = column->num_children_of_type(kColumnCheckType);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* check = column->child_at(kColumnCheckType, static_cast<std::uint32_t>(i));
        if (check->has_local_property(kCheckKind) && opf::value_of<std::int32_t>(*check, kCheckKind) == kValidValuesCheck)
            return opf::value_of<opf::object*>(*check, kValidValuesOfCheck, nullptr);
    }
    return nullptr;
}

bool useValidValue(const selection& columns, const opf::object* value) {
    if (columns.empty() || value == nullptr) return true;
    const opf::object* list = value->owner();
    const std::string text = opf::value_of<std::string>(*value, 1);
    return inTransaction(columns, "Set Default to Valid Value", [&] {
        if (!nbx::NBXObjects::changeProp(columns, kDefaultValue, opf::string_property(text))) return false;
        const bool quote = list != nullptr && opf::value_of<bool>(*list, kListQuote);
        if (quote != opf::value_of<bool>(*columns.front(), kQuoteDefault) &&
            !nbx::NBXObjects::changeProp(columns, kQuoteDefault, opf::bool_property(quote)))
            return false;
        // As a typed default: the column keeps the form its DDL writes.
        for (opf::object* column : columns) {
            const std::string expression = opf::value_of<std::string>(*column, kDefaultExpression);
            if (!nbx::NBXObjects::changeProp({column}, kDefaultExpression, opf::string_property(expression)))
                return false;
        }
        return true;
    });
}

opf::object* firstCheck(const opf::object* column) {
    return column != nullptr ? column->child_at(kColumnCheckType, 0) : nullptr;
}

namespace {
std::string conditionOf(const opf::object* column) {
    const opf::object* check = firstCheck(column);
    return check != nullptr ? opf::value_of<std::string>(*check, kCondition) : std::string();
}
}  // namespace

QString commonCondition(const selection& columns) {
    if (columns.empty()) return {};
    const std::string first = conditionOf(columns.front());
    const bool differs = std::any_of(columns.begin() + 1, columns.end(),
                                     [&](const opf::object* c) { return conditionOf(c) != first; });
    return differs ? QString::fromLatin1(kMultipleText) : QString::fromStdString(first);
}

bool applyCondition(const selection& columns, const std::string& text) {
    if (columns.empty() || text == kMultipleText) return true;
    if (std::all_of(columns.begin(), columns.end(), [&](const opf::object* c) { return conditionOf(c) == text; }))
        return true;
    return inTransaction(columns, "Change Column Check Constraint", [&] {
        selection checks;
        if (text.empty()) {
            for (opf::object* column : columns)
                if (opf::object* check = firstCheck(column)) checks.push_back(check);
            return checks.empty() || nbx::NBXObjects::deleteObjs(checks);
        }
        for (opf::object* column : columns) {
            opf::object* check = firstCheck(column);
            // A column without a check constraint gets one where one may be
            // created under it; the model may still refuse it.
            if (check == nullptr) {
                if (!nbx::NBXObject::userCanCreateNewObj(column, kColumnCheckType)) continue;
                check = opf::framework::instance().create_object(kColumnCheckType, column);
                if (check == nullptr) return false;
            }
            checks.push_back(check);
        }
        return !checks.empty() && nbx::NBXObjects::changeProp(checks, kCondition, opf::string_property(text));
    });
}

}  // namespace qm::pages::column_defaults
