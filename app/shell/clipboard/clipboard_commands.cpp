#include "clipboard/clipboard_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "application/nubix_singleton.h"
#include "clipboard/clipboard_block.h"
#include "clipboard/clipboard_paste.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

// What the clipboard offers, read once per change of the clipboard: when
// another program owns it every read is a round trip to that program, and
// the enabling rule of Paste asks on every update pass.
struct ClipboardSnapshot {
    bool fresh = false;
    bool offersObjects = false;
    QByteArray block;
};

ClipboardSnapshot& clipboardSnapshot() {
    static ClipboardSnapshot snapshot;
    static const bool watching = [] {
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [] { snapshot.fresh = false; });
        return true;
    }();
    (void)watching;
    if (!snapshot.fresh) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        snapshot.offersObjects = data != nullptr && data->hasFormat(clipboardFormatName());
        snapshot.block = snapshot.offersObjects ? data->data(clipboardFormatName()) : QByteArray();
        snapshot.fresh = true;
    }
    return snapshot;
}

// The block on the clipboard, empty when it holds none.
QByteArray clipboardBlock() { return clipboardSnapshot().block; }

bool clipboardOffersObjects() { return clipboardSnapshot().offersObjects; }

// The paste target: the one selected object when the objects may go there,
// else the model's root when they may go there, else null.
opf::object* pasteTargetFor(const ClipboardDropRules& rules, const std::vector<opf::object*>& selection,
                            opf::model* model) {
    if (selection.size() == 1 && rules.canDropOn(selection.front())) return selection.front();
    opf::object* root = model->as_object();
    return rules.canDropOn(root) ? root : nullptr;
}

}  // namespace

bool copyObjectsToClipboard(const std::vector<opf::object*>& objects) {
    if (objects.empty()) return false;
    const QByteArray block = CopyObjectsToClipboardMemory(objects, {}, objects.front()->model());
    if (block.isEmpty()) return false;
    auto* data = new QMimeData;
    data->setData(clipboardFormatName(), block);
    QApplication::clipboard()->setMimeData(data);
    return true;
}

bool canPaste(const std::vector<opf::object*>& selection) {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr || !clipboardOffersObjects()) return false;
    ClipboardDropRules* rules = GetClipboardDropRules(clipboardBlock(), model);
    if (rules == nullptr) return false;
    if (!rules->readable()) return true;
    return pasteTargetFor(*rules, selection, model) != nullptr;
}

bool pasteFromClipboard(const std::vector<opf::object*>& selection) {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) return false;
    if (!clipboardOffersObjects()) {
        showMessage(QMessageBox::Information, "The clipboard holds no model objects to paste.");
        return false;
    }
    const QByteArray block = clipboardBlock();
    ClipboardDropRules* rules = GetClipboardDropRules(block, model);
    if (rules == nullptr || !rules->readable()) {
        showMessage(QMessageBox::Warning, "The model objects on the clipboard cannot be read (" +
                                              (rules != nullptr ? rules->problem() : QString("no data")) +
                                              "). Nothing was pasted.");
        return false;
    }
    opf::object* target = pasteTargetFor(*rules, selection, model);
    if (target == nullptr) {
        showMessage(QMessageBox::Information, "The objects on the clipboard cannot be pasted here.");
        return false;
    }
    const ClipboardDropRules::Outcome outcome = rules->paste(target);
    if (!outcome.pasted) {
        showMessage(QMessageBox::Warning, "Unable to paste the objects: " + outcome.problem + ".");
        return false;
    }
    if (!outcome.problem.isEmpty())
        showMessage(QMessageBox::Information, "The objects were pasted, but " + outcome.problem + ".");
    return true;
}

void installClipboardCommands(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    commands.setHandler(command::editCopy, [f] { copyObjectsToClipboard(f->observedSelection()); });
    commands.setHandler(command::editPaste, [f] { pasteFromClipboard(f->observedSelection()); });
    commands.setEnabledRule(command::editCopy, [f] { return !f->observedSelection().empty(); });
    commands.setEnabledRule(command::editPaste, [f] { return canPaste(f->observedSelection()); });
    clipboardSnapshot();  // watches the clipboard before the update pass below follows it
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &commands, &CommandRegistry::updateStates);
    // Rules read for a model that closes would outlive it.
    QObject::connect(&nubixSingleton::instance(), &nubixSingleton::currentModelChanged, &commands,
                     [] { GetClipboardDropRules({}, nullptr); });
}

}  // namespace qm::shell
