#pragma once
// Which part of a model's change history a change script covers: "All
// Changes" (the whole history), "Last N Changes" (the N most recent
// undoable transactions; 0 takes them all) or "From Change" (a chosen
// transaction and every later one). The span is the summary the generator's
// alter pass reads, made by the same functions quillmarsh-ddl's --alter
// reaches, so that one history gives one script.

#include <QString>
#include <cstdint>
#include <memory>

namespace opf {
class delta;
class model;
}  // namespace opf

namespace qm::tools {

inline constexpr char kAllChanges[] = "All Changes";
inline constexpr char kLastNChanges[] = "Last N Changes";
inline constexpr char kFromChange[] = "From Change";

struct AlterScope {
    QString name = kAllChanges;
    int count = 1;                // of "Last N Changes"
    std::uint32_t fromChange = 0;  // the transaction of "From Change"; 0: none
    QString fromChangeName;        // and its name, as the user chose it
};

struct AlterSpan {
    enum Outcome {
        changes,      // `summary` holds the changes to script
        nothing,      // the span holds no change (an empty history, an unknown scope)
        // The transaction of "From Change" is no longer in the history. An
        // undone transaction's id goes to the next one made: an id that now
        // names another transaction is gone too.
        changeGone,
    };
    Outcome outcome = nothing;
    std::shared_ptr<opf::delta> summary;
};

AlterSpan alterScriptSpan(opf::model* model, const AlterScope& scope);

}  // namespace qm::tools
