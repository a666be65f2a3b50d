#include "inference/infer_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <array>

#include "nbx/database.h"
#include "nbx/model.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

struct InferChoiceRow {
    const char* value;
    const char* text;
    int readDefault;
    bool keys;  // in the keys group, else in the relations group
};

constexpr auto kInferChoices = std::to_array<InferChoiceRow>({
    {"InferUniqueKeys", "Make Unique Indexes Unique Keys", 0, true},
    {"InferPrimaryKeys", "Make Smallest Unique Key the  Primary Key", 0, true},
    {"InferRelsFromIndexes", "From Indexes and Column Names", 0, false},
    {"InferRelsFromNames", "From Column Names and Datatypes", 0, false},
    {"InferRelAllowsNull", "&Infer Relation Allows Null FK Columns", 0, false},
    {"InferJoinIndexes", "Infer &Join Indexes", 1, false},
});

constexpr const char* kJoinIndexes = "InferJoinIndexes";

}  // namespace

bool InferOptionsDialog::asksJoinIndexes(const opf::model* model) {
    return model == nullptr || !nbx::NBXDatabase::autoCreatesFKIndexes(nbx::NBXModel::databaseType(model));
}

InferOptionsDialog::InferOptionsDialog(const opf::model* model, QWidget* parent)
    : InferOptionsDialog(asksJoinIndexes(model), parent) {}

InferOptionsDialog::InferOptionsDialog(bool askJoinIndexes, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Infer Keys/Relations");
    auto* keys = new QGroupBox("Keys", this);
    auto* relations = new QGroupBox("Relations", this);
    auto* keysLayout = new QVBoxLayout(keys);
    auto* relationsLayout = new QVBoxLayout(relations);
    SettingsStore& store = settings();
    for (const InferChoiceRow& row : kInferChoices) {
        auto* box = new QCheckBox(QString::fromUtf8(row.text), this);
        box->setObjectName(QString::fromUtf8(row.value));
        box->setChecked(store.readInt("Dialogs", row.value, row.readDefault) == 1);
        (row.keys ? keysLayout : relationsLayout)->addWidget(box);
        if (!askJoinIndexes && QString(row.value) == kJoinIndexes) {
            box->setVisible(false);
            box->setEnabled(false);
        }
        choices_.push_back({row.value, box});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &InferOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &InferOptionsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keys);
    layout->addWidget(relations);
    layout->addWidget(buttons);
}

QCheckBox* InferOptionsDialog::boxFor(const QString& value) const {
    for (const Choice& choice : choices_)
        if (value == choice.value) return choice.box;
    return nullptr;
}

void InferOptionsDialog::accept() {
    SettingsStore& store = settings();
    for (const Choice& choice : choices_) {
        if (!choice.box->isEnabled()) continue;  // the join-index box of a database that makes them itself
        store.writeInt("Dialogs", choice.value, choice.box->isChecked() ? 1 : 0);
    }
    QDialog::accept();
}

}  // namespace qm::shell
