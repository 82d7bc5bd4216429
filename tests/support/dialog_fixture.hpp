// A screen that holds only the dialog builder, over the long-lived holders, for the dialogs'
// tests: `helper` builds dialogs on the "Canvas".
#pragma once

#include "reading_fixture.hpp"
#include "ui/holders_layout.hpp"
#include "ui/modal_helper.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::test {

class DialogScreenTest : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        open("Dialogs", [this](engine::Scene& scene) {
            shell::addLongLivedHolders(scene);
            auto& canvas = scene.create("Canvas");
            canvas.rect().stretch();
            helper = &canvas.addComponent<reading::ModalHelper>();
            auto& templates = canvas.addChild("Templates");
            templates.setActive(false);
            helper->modalTemplate = &reading::addDialogTemplate(templates);
        });
        frames(1);
    }
    reading::ModalHelper* helper = nullptr;
};

}  // namespace gloam::test
