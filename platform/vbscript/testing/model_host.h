#pragma once
// A small object model scripted the way DDL templates script the real one:
//
//   Model      .Name, .Tables (collection), .Table(name)
//   Table      .Name, .Owner, .Columns (collection), .Properties (bag)
//   Column     .Name, .DataType, .Length, .Nullable, .Properties (bag)
//   Properties .Item(name) (default; get and let), .Exists(name), .Count
//   Document   .Write(text), .WriteLine([text]), .Text, .Clear
//
// Collections count from 1, have Count and a default Item, and enumerate
// their items in For Each. Objects count themselves so tests can check that
// scripts release everything.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qm/automation/dispatch_object.h"
#include "qm/vbscript/script_engine.h"

namespace qm::vbscript::testing {

// Objects of the model alive right now.
std::int64_t liveModelObjects() noexcept;

class Document final : public automation::DispatchObject {
public:
    Document();
    ~Document() override;
    static const automation::ClassDescription& description();

    const std::string& text() const noexcept { return text_; }
    void clear() noexcept { text_.clear(); }

private:
    std::string text_;
};

struct ColumnData {
    std::string name;
    std::string dataType;
    std::int32_t length = 0;
    bool nullable = true;
    std::map<std::string, std::string> properties;
};

struct TableData {
    std::string name;
    std::string owner;
    std::vector<ColumnData> columns;
    std::map<std::string, std::string> properties;
};

// A model of `tables` tables with `columns` columns each, of mixed types.
std::vector<TableData> sampleTables(int tables, int columns);

automation::DispatchPtr makeModel(std::string name, std::vector<TableData> tables);

// The table objects of a model, in order (each a Table dispatch object).
std::vector<automation::DispatchPtr> tablesOf(const automation::DispatchPtr& model);

// Runs templates the way the script engine library does: the global-namespace
// text is added once; each object's template is added to the same engine,
// then the named item "Evaluate" fires OnLoad, whose Evaluate_OnLoad writes
// through the global Document. Answers the text written for that object.
class TemplateHost {
public:
    explicit TemplateHost(std::string globalNamespace = {});

    ScriptEngine& engine() noexcept { return engine_; }
    // Makes `object` the global CurrentObject, adds the template and fires
    // OnLoad; the status of the first step that failed, else Success.
    ScriptStatus run(const automation::DispatchPtr& object, std::string_view templateText, std::string& output);

    const std::vector<ScriptErrorReport>& errors() const noexcept { return errors_; }

private:
    ScriptEngine engine_;
    automation::Ref<Document> document_;
    std::vector<ScriptErrorReport> errors_;
};

}  // namespace qm::vbscript::testing
