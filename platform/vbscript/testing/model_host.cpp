#include "model_host.h"

#include <memory>

#include "qm/automation/conversions.h"
#include "qm/automation/invoke.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant_array.h"

namespace qm::vbscript::testing {

using automation::Arguments;
using automation::Arity;
using automation::ClassBuilder;
using automation::ClassDescription;
using automation::DispatchObject;
using automation::DispatchPtr;
using automation::Variant;

namespace {

std::int64_t liveObjects = 0;

// Counts the objects of the model for the leak checks of the tests.
struct Counted {
    Counted() noexcept { ++liveObjects; }
    Counted(const Counted&) noexcept { ++liveObjects; }
    ~Counted() { --liveObjects; }
};

class Collection final : public DispatchObject, Counted {
public:
    explicit Collection(std::vector<DispatchPtr> items) : DispatchObject(description()), items_(std::move(items)) {}

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<Collection>("Collection")
                .method("Item", Arity(1),
                        [](Collection& self, Arguments a) {
                            const std::int32_t index = automation::toLong(a[0]);
                            if (index < 1 || static_cast<std::size_t>(index) > self.items_.size()) {
                                throw automation::ScriptError(automation::RuntimeError::SubscriptOutOfRange);
                            }
                            return Variant::ofObject(self.items_[static_cast<std::size_t>(index - 1)]);
                        })
                .property("Count",
                          [](Collection& self, Arguments) {
                              return Variant::ofLong(static_cast<std::int32_t>(self.items_.size()));
                          })
                .defaultMember("Item")
                .enumerable([](Collection& self) {
                    std::vector<Variant> values;
                    values.reserve(self.items_.size());
                    for (const DispatchPtr& item : self.items_) values.push_back(Variant::ofObject(item));
                    return automation::enumerateForEach(
                        Variant::ofArray(automation::VariantArray::fromElements(std::move(values))));
                })
                .build();
        return members;
    }

    const std::vector<DispatchPtr>& items() const noexcept { return items_; }

private:
    std::vector<DispatchPtr> items_;
};

class PropertyBag final : public DispatchObject, Counted {
public:
    explicit PropertyBag(std::shared_ptr<std::map<std::string, std::string>> values)
        : DispatchObject(description()), values_(std::move(values)) {}

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<PropertyBag>("Properties")
                .property(
                    "Item",
                    [](PropertyBag& self, Arguments a) {
                        const auto found = self.values_->find(automation::toString(a[0]));
                        return found == self.values_->end() ? Variant::ofString("") : Variant::ofString(found->second);
                    },
                    [](PropertyBag& self, Arguments indices, const Variant& value) {
                        (*self.values_)[automation::toString(indices[0])] = automation::toString(value);
                    },
                    {}, Arity(1))
                .method("Exists", Arity(1),
                        [](PropertyBag& self, Arguments a) {
                            return Variant::ofBoolean(self.values_->contains(automation::toString(a[0])));
                        })
                .property("Count",
                          [](PropertyBag& self, Arguments) {
                              return Variant::ofLong(static_cast<std::int32_t>(self.values_->size()));
                          })
                .defaultMember("Item")
                .build();
        return members;
    }

private:
    std::shared_ptr<std::map<std::string, std::string>> values_;
};

class Column final : public DispatchObject, Counted {
public:
    explicit Column(ColumnData data)
        : DispatchObject(description()),
          data_(std::move(data)),
          properties_(std::make_shared<std::map<std::string, std::string>>(data_.properties)) {}

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<Column>("Column")
                .property("Name", [](Column& self, Arguments) { return Variant::ofString(self.data_.name); })
                .property("DataType", [](Column& self, Arguments) { return Variant::ofString(self.data_.dataType); })
                .property("Length", [](Column& self, Arguments) { return Variant::ofLong(self.data_.length); })
                .property("Nullable", [](Column& self, Arguments) { return Variant::ofBoolean(self.data_.nullable); })
                .property("Properties",
                          [](Column& self, Arguments) {
                              return Variant::ofObject(automation::makeDispatch<PropertyBag>(self.properties_));
                          })
                .defaultMember("Name")
                .build();
        return members;
    }

private:
    ColumnData data_;
    std::shared_ptr<std::map<std::string, std::string>> properties_;
};

class Table final : public DispatchObject, Counted {
public:
    explicit Table(TableData data)
        : DispatchObject(description()),
          name_(data.name),
          owner_(data.owner),
          properties_(std::make_shared<std::map<std::string, std::string>>(data.properties)) {
        std::vector<DispatchPtr> columns;
        for (ColumnData& column : data.columns) columns.push_back(automation::makeDispatch<Column>(std::move(column)));
        columns_ = automation::makeDispatch<Collection>(std::move(columns));
    }

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<Table>("Table")
                .property("Name", [](Table& self, Arguments) { return Variant::ofString(self.name_); })
                .property("Owner", [](Table& self, Arguments) { return Variant::ofString(self.owner_); })
                .property("Columns", [](Table& self, Arguments) { return Variant::ofObject(self.columns_); })
                .property("Properties",
                          [](Table& self, Arguments) {
                              return Variant::ofObject(automation::makeDispatch<PropertyBag>(self.properties_));
                          })
                .defaultMember("Name")
                .build();
        return members;
    }

private:
    std::string name_;
    std::string owner_;
    DispatchPtr columns_;
    std::shared_ptr<std::map<std::string, std::string>> properties_;
};

class Model final : public DispatchObject, Counted {
public:
    Model(std::string name, std::vector<TableData> tables) : DispatchObject(description()), name_(std::move(name)) {
        std::vector<DispatchPtr> items;
        for (TableData& table : tables) items.push_back(automation::makeDispatch<Table>(std::move(table)));
        tables_ = automation::makeDispatch<Collection>(std::move(items));
    }

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<Model>("Model")
                .property("Name", [](Model& self, Arguments) { return Variant::ofString(self.name_); })
                .property("Tables", [](Model& self, Arguments) { return Variant::ofObject(self.tables_); })
                .method("Table", Arity(1),
                        [](Model& self, Arguments a) {
                            const std::string wanted = automation::toString(a[0]);
                            for (const DispatchPtr& table : self.collection().items()) {
                                if (automation::toString(automation::getProperty(*table, "Name")) == wanted) {
                                    return Variant::ofObject(table);
                                }
                            }
                            return Variant::nothing();
                        })
                .build();
        return members;
    }

    const Collection& collection() const { return static_cast<const Collection&>(*tables_); }

private:
    std::string name_;
    DispatchPtr tables_;
};

}  // namespace

std::int64_t liveModelObjects() noexcept { return liveObjects; }

Document::Document() : DispatchObject(description()) {}
Document::~Document() = default;

const ClassDescription& Document::description() {
    static const ClassDescription members =
        ClassBuilder<Document>("Document")
            .method("Write", Arity(1),
                    [](Document& self, Arguments a) {
                        self.text_ += automation::toString(a[0]);
                        return Variant();
                    })
            .method("WriteLine", Arity(0, 1),
                    [](Document& self, Arguments a) {
                        if (!a.empty()) self.text_ += automation::toString(a[0]);
                        self.text_ += "\r\n";
                        return Variant();
                    })
            .property("Text", [](Document& self, Arguments) { return Variant::ofString(self.text_); })
            .method("Clear", Arity(0),
                    [](Document& self, Arguments) {
                        self.text_.clear();
                        return Variant();
                    })
            .build();
    return members;
}

std::vector<TableData> sampleTables(int tables, int columns) {
    static const char* const kTypes[] = {"INTEGER", "VARCHAR", "DECIMAL", "DATE", "CHAR"};
    std::vector<TableData> result;
    for (int t = 0; t < tables; ++t) {
        TableData table;
        table.name = "Table" + std::to_string(t + 1);
        table.owner = "dbo";
        table.properties["Comment"] = "Table number " + std::to_string(t + 1);
        for (int c = 0; c < columns; ++c) {
            ColumnData column;
            column.name = "Column" + std::to_string(c + 1);
            column.dataType = kTypes[c % 5];
            column.length = column.dataType == "VARCHAR" || column.dataType == "CHAR" ? 10 * (c + 1) : 0;
            column.nullable = c % 3 != 0;
            if (c == 0) column.properties["Primary Key"] = "1";
            table.columns.push_back(std::move(column));
        }
        result.push_back(std::move(table));
    }
    return result;
}

DispatchPtr makeModel(std::string name, std::vector<TableData> tables) {
    return automation::makeDispatch<Model>(std::move(name), std::move(tables));
}

std::vector<DispatchPtr> tablesOf(const DispatchPtr& model) {
    return static_cast<const Model&>(*model).collection().items();
}

namespace {

// The object whose events start a template: OnLoad and OnUnload.
class EvaluateForm final : public DispatchObject {
public:
    EvaluateForm() : DispatchObject(description()) {}
    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<EvaluateForm>("Evaluate")
                .property("Name", [](EvaluateForm&, Arguments) { return Variant::ofString("Evaluate"); })
                .build();
        return members;
    }
};

}  // namespace

TemplateHost::TemplateHost(std::string globalNamespace) : document_(automation::makeDispatch<Document>()) {
    engine_.setErrorHandler([this](const ScriptErrorReport& error) { errors_.push_back(error); });
    engine_.addNamedItem("Evaluate", automation::makeDispatch<EvaluateForm>(), kNamedItemVisible | kNamedItemIsSource);
    engine_.addNamedItem("Document", document_, kNamedItemVisible);
    if (!globalNamespace.empty()) engine_.addText(globalNamespace, "GlobalNamespace");
}

ScriptStatus TemplateHost::run(const DispatchPtr& object, std::string_view templateText, std::string& output) {
    document_->clear();
    engine_.addNamedItem("CurrentObject", object, kNamedItemVisible);
    ScriptStatus status = engine_.addText(templateText, "template");
    if (status == ScriptStatus::Success) status = engine_.fireEvent("Evaluate", "OnLoad");
    if (status == ScriptStatus::Success) status = engine_.fireEvent("Evaluate", "OnUnload");
    output = document_->text();
    return status;
}

}  // namespace qm::vbscript::testing
