#pragma once

#include "apps/mendrit/document/editor_objects.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/main_window.h"

namespace vnk::mendrit {

// A modal dialog of the editor's: works on the editor's objects, and by
// default Ok keeps the entries when accept() agrees while Cancel (Esc, the
// close box) leaves without them. Dialogs with more buttons override
// onCommand.
class EditorDialogProc : public gui::DialogProc {
public:
    explicit EditorDialogProc(EditorObjects& objects) : objects_(objects) {}

    void onCommand(gui::Dialog& dialog, int id, int notification) override;

protected:
    // Takes the entries; false keeps the dialog open.
    virtual bool accept(gui::Dialog&) { return true; }

    EditorObjects& objects_;
};

// Runs `Proc` modally over the main window and gives the dialog's result.
template <class Proc>
int runEditorDialog(const gui::DialogTemplate& dialogTemplate, EditorObjects& objects) {
    Proc proc(objects);
    return gui::runDialog(dialogTemplate, objects.window, proc);
}

}  // namespace vnk::mendrit
