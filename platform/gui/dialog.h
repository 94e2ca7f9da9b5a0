#pragma once

#include "core/raster/picture.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/window.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::gui {

// Lets another thread reach a running dialog, as a posted message does: each
// send brings the procedure command(id, notification) on the dialog's own
// thread soon after, in the order sent. Once the dialog has ended, sends do
// nothing, so a worker may hold this as long as it likes.
class CommandPost {
public:
    using Deliver = std::function<void(int id, int notification)>;
    explicit CommandPost(Deliver deliver) : deliver_(std::move(deliver)) {}

    void send(int id, int notification);
    // The dialog's side, as it ends: later sends are dropped.
    void close();

private:
    std::mutex lock_;
    Deliver deliver_;  // hands the command to the dialog's thread; empty once closed
};

// A running dialog, worked on by control id.
class Dialog : public Window {
public:
    // Edit, static and button texts. A multi-line edit gives and takes line
    // breaks as carriage return + line feed. Setting an edit's text sends
    // EditChange to the procedure, as a change by the user would.
    virtual std::string text(int id) const = 0;
    virtual void setText(int id, std::string_view text) = 0;

    // The text's leading unsigned number (after blanks); none reads as 0,
    // a number past 32 bits reads as 0xFFFFFFFF.
    unsigned number(int id) const;
    void setNumber(int id, unsigned value);

    // Record text: the single-byte Windows-1252 text that theme records hold.
    // The controls show and take Unicode; these two convert at that edge.
    void setRecordText(int id, std::string_view bytes);
    // Nothing when the box holds a character the code page cannot hold;
    // `refusal` then gets the message that names it.
    std::optional<std::string> recordText(int id, std::string* refusal = nullptr) const;

    virtual void setFocus(int id) = 0;
    virtual int focusedId() const = 0;  // -1 when no control has it
    virtual void enable(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) const = 0;

    // The push button Enter presses when no push button has the focus, in
    // place of the template's default button.
    virtual void setDefaultButton(int id) = 0;

    // What a screen reader calls a control, in place of what its template
    // gives (accessibleNames): for a control whose meaning changes as the
    // dialog runs, such as a colour swatch.
    virtual void setAccessibleName(int id, std::string_view name) = 0;
    virtual std::string accessibleName(int id) const = 0;

    virtual bool isChecked(int id) const = 0;  // radio buttons and check boxes
    virtual void setChecked(int id, bool checked) = 0;

    // A static text filled with one colour (a swatch); nothing: not filled.
    virtual void setFillColor(int id, raster::Rgb32 color) = 0;
    virtual std::optional<raster::Rgb32> fillColor(int id) const = 0;

    // Picture controls: what the control shows (a copy is kept), and that
    // picture read back; nullptr when it shows none.
    virtual void setPicture(int id, const raster::Surface& picture) = 0;
    virtual const raster::Surface* picture(int id) const = 0;

    // List boxes. Add gives the new entry's position (its sorted place in a
    // sorted list). Selecting by program sends no notification; -1 clears.
    virtual int listAdd(int id, std::string_view text) = 0;
    // What that many listAdd calls in this order would do, in one pass; gives
    // each text's position once all are in.
    virtual std::vector<int> listAddMany(int id, std::span<const std::string> texts) = 0;
    // Takes one entry out (the selection, if it was that one, goes); -1 clears all.
    virtual void listDelete(int id, int position) = 0;
    virtual void listSelect(int id, int position) = 0;
    virtual int listSelection(int id) const = 0;  // -1: none
    virtual int listCount(int id) const = 0;
    virtual std::string listText(int id, int position) const = 0;

    // How many key presses and mouse presses the user has given the dialog:
    // notifications under one count come from one action.
    virtual unsigned userActions() const = 0;

    // The dialog's inside, in pixels. A resizable dialog takes any size from
    // its template's up (a smaller one is taken as the template's); each
    // change reaches DialogProc::onSize.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void resize(int width, int height) = 0;

    // How other threads reach the running dialog; see CommandPost.
    virtual std::shared_ptr<CommandPost> commandPost() = 0;

    virtual void end(int result) = 0;
    virtual void setVisible(bool visible) = 0;  // hide and show while it runs
    virtual bool isVisible() const = 0;
    virtual bool isMinimized() const = 0;

    // System-menu items, offered in the dialog's context menu; an empty text
    // is a separator. Their ids reach DialogProc::onSysCommand.
    virtual void appendSystemMenuItem(std::string_view text, int id) = 0;
    virtual void setIcon(std::string_view imageName) = 0;

    // Files dropped on the dialog from the desktop reach
    // DialogProc::onDropFiles once this is on (off at start).
    virtual void acceptDroppedFiles(bool accept) = 0;

    // Repeating timers by id, as a classic dialog's: DialogProc::onTimer
    // every `milliseconds` on the dialog's thread while the dialog runs, so
    // work done on another thread can be shown when it is ready. Setting an
    // id again restarts it.
    virtual void setTimer(int id, unsigned milliseconds) = 0;
    virtual void killTimer(int id) = 0;
};

class DialogProc {
public:
    virtual ~DialogProc() = default;
    // Gives true to let the dialog put the focus on its first tab-stop control.
    virtual bool onInit(Dialog&) { return true; }
    virtual void onCommand(Dialog&, int /*id*/, int /*notification*/) {}
    // Default: close sends command 2, others are ignored.
    virtual void onSysCommand(Dialog& dialog, int id);
    // Local files dropped on the dialog, by their paths, in the order given.
    virtual void onDropFiles(Dialog&, const std::vector<std::string>& /*paths*/) {}
    virtual void onTimer(Dialog&, int /*id*/) {}
    // The dialog's inside has this size now, in pixels.
    virtual void onSize(Dialog&, int /*width*/, int /*height*/) {}
    // The dialog has ended and is about to go; its controls can still be read.
    virtual void onDestroy(Dialog&) {}
};

// Modal: returns the value given to end().
int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc);

// Why a text cannot go into a theme record: the character, shown and by number.
std::string unholdableCharacterMessage(char32_t character);

}  // namespace vnk::gui
