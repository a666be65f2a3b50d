#pragma once
// "Connect to Database": the login the script editor's execution asks for
// when the script is first run, for the model's own database kind. OK
// connects with the values shown and stays open, saying why, when the
// connection fails; the connection made is the caller's.

#include <QDialog>
#include <memory>

namespace dbf {
class database;
}
namespace opf {
class model;
}

namespace qm::wizards {
class DatabaseLoginForm;
}

namespace qm::tools {

class ScriptConnectionDialog : public QDialog {
    Q_OBJECT
public:
    ScriptConnectionDialog(const opf::model* model, QWidget* parent);
    ~ScriptConnectionDialog() override;

    wizards::DatabaseLoginForm* login() const { return login_; }
    // The connection OK made; null before.
    std::unique_ptr<dbf::database> takeConnection();

    void accept() override;

private:
    wizards::DatabaseLoginForm* login_ = nullptr;
    std::unique_ptr<dbf::database> connection_;
};

}  // namespace qm::tools
