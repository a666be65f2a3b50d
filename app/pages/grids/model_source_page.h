#pragma once
// The page of a Model Source, the link of a model to the model file it was
// derived from or is compared with: its name, the file (chosen with
// "Browse..."), whether smart compare information is stored and whether the
// model is refreshed from the file when it opens, and the buttons that
// refresh the model from the file, update the file from the model, compare
// the two and open the file. Every control is served by the binding engine;
// the refresh, update and compare dialogs are the program's, reached
// through the hooks it installs, so the page does not depend on them.

#include <cstdint>

#include "name_only_page.h"

namespace qm::pages::grids {

class CPPModelSource : public CPPNewStyle {
    Q_OBJECT
public:
    static constexpr int dialog = 1792;
    static constexpr std::uint32_t type = 320;
    explicit CPPModelSource(CnubixPropSheet* sheet);
    int helpContextId() const override { return 455; }
    // The tab shows the Model Source's own icon.
    void prepareTab() override { setTabImageOfFirstType(); }

protected:
    void bindControls() override;
};

// Registers the page with the sheet; the program calls it once before the
// window opens.
void registerModelSourcePage();

}  // namespace qm::pages::grids
