#pragma once
// Pasting a clipboard block into a model: the copy path of the drop rules.
// The block is read once by a copier of the target model; the rules then
// answer whether the objects may be pasted on a target and paste copies of
// them there, in one undoable transaction, converted to the target's
// database when they came from another one.
//
// Not here: the specific drops of the explorer trees and the diagram
// (reordering siblings, adding tables to a subset, columns from templates,
// index and key members, schema and tablespace assignment, moves).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "clipboard/clipboard_block.h"

namespace opf {
class copier;
class model;
class object;
}  // namespace opf

namespace qm::shell {

class ClipboardDropRules {
public:
    ClipboardDropRules(const QByteArray& block, opf::model* model);
    ~ClipboardDropRules();
    ClipboardDropRules(const ClipboardDropRules&) = delete;
    ClipboardDropRules& operator=(const ClipboardDropRules&) = delete;

    // Whether the block was read; else why not.
    bool readable() const { return read_ == ClipboardRead::Read; }
    QString problem() const;
    opf::model* model() const { return model_; }

    // Whether copies of the objects may be pasted on the target (an object
    // of the model, or its root): its type may own every copied root.
    bool canDropOn(const opf::object* target) const;

    struct Outcome {
        bool pasted = false;
        std::vector<opf::object*> created;
        QString problem;  // why the paste failed, or what it left out
    };
    // Pastes copies on the target (null: the model's root), the model's root
    // offered as owner first.
    Outcome paste(opf::object* target);

private:
    QByteArray block_;
    opf::model* model_;
    std::shared_ptr<opf::copier> copier_;  // has read the block: answers the drop tests
    ClipboardRead read_;
    QString reason_;
};

// The rules of the block for the model, made once and kept while the same
// block and model are asked for; an empty block (or a null model) frees them.
ClipboardDropRules* GetClipboardDropRules(const QByteArray& block, opf::model* model);
// Whether rules are kept now (a drag or a paste test made them).
bool clipboardDropRulesCached();

}  // namespace qm::shell
