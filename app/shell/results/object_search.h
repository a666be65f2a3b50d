#pragma once
// The object search behind the Find dialog and the quick-find box: the
// objects of a model of one type (or of every type a user searches for)
// whose name matches a text by equality, substring or a regular expression,
// with or without case. It knows no window: the dialog polls it to keep its
// Stop button live, and the benchmarks run it on large models.

#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace opf {
class model;
}

namespace qm::shell {

struct ObjectFindCriteria {
    QString findText;
    bool matchCase = false;
    // The whole name must equal the text (not a word inside it).
    bool wholeWord = false;
    bool regularExpression = false;
    // The meta type searched; 0 for "All Objects".
    std::uint32_t type = 0;
};

// The value test of one search, made once before its walk.
class ValueMatcher {
public:
    // Null when the criteria's regular expression does not compile; the
    // error then says where and why, as the user is shown it.
    static std::optional<ValueMatcher> make(const ObjectFindCriteria& criteria, QString& error);
    bool matches(const QString& value) const;

private:
    explicit ValueMatcher(const ObjectFindCriteria& criteria) : criteria_(criteria) {}
    ObjectFindCriteria criteria_;
    QRegularExpression pattern_;
};

struct ObjectSearchOutcome {
    // The ids of the objects found, in the model's order.
    std::vector<std::uint32_t> found;
    std::size_t searched = 0;
    bool cancelled = false;
};

// Asked before the first candidate and then every so many: false ends the
// search where it is. The search holds no object while it asks, so the
// question may run the event loop.
using KeepSearching = std::function<bool()>;

ObjectSearchOutcome searchObjects(opf::model* model, const ObjectFindCriteria& criteria, const ValueMatcher& matcher,
                                  const KeepSearching& keepSearching = {});

// The types of the objects in the model that a user searches for, in the
// order they first occur.
std::vector<std::uint32_t> searchedTypes(opf::model* model);

// The header line of a search's results: what was looked for, where and how.
QString searchHeader(const ObjectFindCriteria& criteria, const QString& typeText);
// The line after its hits.
QString searchTotals(const ObjectSearchOutcome& outcome);

}  // namespace qm::shell
