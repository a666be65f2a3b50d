#include "database_read_host.h"

#include "database_compare_sheet.h"

namespace qm::wizards {
namespace {

class CompareSheetHost : public DatabaseReadHost {
public:
    explicit CompareSheetHost(DatabaseCompareSheet& sheet) : sheet_(sheet) {}
    opf::model* filterModel() const override { return sheet_.sourceModel(); }
    std::uint32_t databaseKind() const override { return sheet_.databaseKind(); }
    dbf::database* connection() const override { return sheet_.connection(); }
    dbf::reverse_engineer* reader() const override { return sheet_.reader(); }
    const DatabaseReadChoice& readChoice() const override { return sheet_.readChoice(); }
    void setReadChoice(DatabaseReadChoice choice) override { sheet_.setReadChoice(std::move(choice)); }
    bool skipsInstancePage() const override { return sheet_.skipsInstancePage(); }
    void setSkipInstancePage(bool skip) override { sheet_.setSkipInstancePage(skip); }
    bool movingBack() const override { return sheet_.movingBack(); }
    bool comparesRead() const override { return true; }

private:
    DatabaseCompareSheet& sheet_;
};

}  // namespace

std::unique_ptr<DatabaseReadHost> readHostOf(DatabaseCompareSheet& sheet) {
    return std::make_unique<CompareSheetHost>(sheet);
}

}  // namespace qm::wizards
