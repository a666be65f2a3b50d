#include "database_read_host.h"

#include "database_compare_sheet.h"
#include "dbf/reverse_engineer.h"
#include "host/modal_runner.h"
#include "nbx/database_interfaces.h"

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

std::unique_ptr<dbf::reverse_engineer> loadReaderOf(std::uint32_t kind, dbf::database& connection) {
    dbf::reverse_engineer* reader = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, &connection, reader) || reader == nullptr) {
        shell::showMessage(QMessageBox::Warning, "Database Client Library not found!");
        return nullptr;
    }
    return std::unique_ptr<dbf::reverse_engineer>(reader);
}

}  // namespace qm::wizards
