/*
 * Runs one dialog without a screen. The constructor turns the template's controls into `Control`
 * entries holding text, check, enable, list and picture state. The `gui::Dialog` overrides let the
 * dialog procedure read and change that state, while the `user*` methods act as the user, apply
 * the key and focus rules and report through `send`, which logs each command and calls
 * `proc_.onCommand`. Focus is tracked by `focus_`, `notified_` and `focusMoves_`, and `ended_`
 * stops user actions, posts and timers once `end` runs. Commands from other threads wait in the
 * shared `Posted` queue until `deliverPosts` or `waitForPosts` hands them to the procedure on the
 * script's thread.
 */
#include "platform/headless/headless_dialog.h"

#include "base/codepage1252.h"
#include "base/list_order.h"
#include "platform/gui/accessible_names.h"
#include "platform/gui/resources.h"
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <stdexcept>

namespace vnk::headless {

namespace {

// Both push-button kinds count, so the Enter, default-button and key rules treat them alike.
bool isPushButton(const gui::ControlTemplate& c) {
    return c.kind == gui::ControlKind::PushButton || c.kind == gui::ControlKind::DefaultPushButton;
}

// Only ASCII 0-9 pass; an empty string passes too, because `all_of` over nothing is true.
bool isDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A multi-line box holds its line breaks as CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gets a CR put before it, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and an
        // existing CR LF is not doubled; a lone CR is left as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

// Codes outside the known set appear in the log as their decimal number, so 99 reads "99".
std::string notificationName(int notification) {
    switch (notification) {
    case gui::ButtonClicked: return "ButtonClicked";
    case gui::ListSelChange: return "ListSelChange";
    case gui::ListDoubleClick: return "ListDoubleClick";
    case gui::ListSetFocus: return "ListSetFocus";
    case gui::ListKillFocus: return "ListKillFocus";
    case gui::EditSetFocus: return "EditSetFocus";
    case gui::EditKillFocus: return "EditKillFocus";
    case gui::EditChange: return "EditChange";
    default: return std::to_string(notification);
    }
}

// The name falls back to the caption when the template has none. The minimum size converts dialog
// units with integer division, so a 200 x 100 template gives 300 x 162 (1300 / 8 truncated), and
// the dialog starts at that size.
HeadlessDialog::HeadlessDialog(const gui::DialogTemplate& dialogTemplate, gui::DialogProc& proc,
                               std::vector<RecordedDialog>& records, std::size_t index)
    : name_(dialogTemplate.name.empty() ? dialogTemplate.caption : dialogTemplate.name),
      hasSystemMenu_(dialogTemplate.systemMenu),
      resizable_(dialogTemplate.resizable),
      // No screen, so the classic font's base units, 6 x 13.
      minWidth_(dialogTemplate.width * 6 / 4),
      minHeight_(dialogTemplate.height * 13 / 8),
      width_(minWidth_),
      height_(minHeight_),
      keys_(dialogTemplate.keys),
      proc_(proc),
      records_(records),
      recordIndex_(index) {
    // `controls_` is not grown after this loop, so the addresses that `indexOf` subtracts stay
    // valid for the dialog's life.
    controls_.reserve(dialogTemplate.controls.size());
    // `names` runs parallel to the template's controls, so `names[i]` belongs to control i.
    const std::vector<gui::AccessibleName> names = gui::accessibleNames(dialogTemplate);
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const gui::ControlTemplate& desc = dialogTemplate.controls[i];
        Control c;
        c.desc = desc;
        // A list box does not keep the template text as its text; its entries start empty.
        c.text = desc.kind == gui::ControlKind::ListBox ? std::string() : desc.text;
        c.enabled = (desc.style & gui::Disabled) == 0;
        if (desc.kind == gui::ControlKind::Picture) {
            // When no image of that name is found, the picture stays empty.
            if (const raster::Surface* image = gui::findImage(desc.image)) c.picture = *image;
        }
        c.accessibleName = names[i].name;
        c.labelIndex = names[i].labelIndex;
        c.namedByText = names[i].ownText;
        // Only the first default push button in template order becomes the default; later ones
        // stay ordinary buttons for Enter.
        if (desc.kind == gui::ControlKind::DefaultPushButton && defaultButton_ == -1) defaultButton_ = desc.id;
        controls_.push_back(std::move(c));
    }
}

HeadlessDialog::~HeadlessDialog() {
    // The lambda behind `post_` holds its own copy of `posted_`, so the queue outlives this object
    // for as long as the post's callback lives.
    if (post_) post_->close();
}

// Look the record up anew on each use; a reference kept across a call into the procedure could
// dangle once nested dialogs append to `records_`.
RecordedDialog& HeadlessDialog::record() { return records_[recordIndex_]; }

void HeadlessDialog::init() {
    // Focus is placed only when `onInit` returns true and did not end the dialog.
    if (!proc_.onInit(*this) || ended_) return;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // The first enabled tab stop in template order gets the focus, and its focus notification
        // is sent.
        if (isTabStop(controls_[i]) && controls_[i].enabled) {
            moveFocus(static_cast<int>(i));
            return;
        }
    }
}

void HeadlessDialog::finish() {
    for (const Control& c : controls_) {
        // Controls without an id (-1) are left out of the record.
        if (c.desc.id != -1) record().texts.emplace(c.desc.id, c.text);
    }
}

// --- controls ---------------------------------------------------------------------

HeadlessDialog::Control* HeadlessDialog::findControl(int id) {
    // An id of -1 never matches, so unnamed controls cannot be addressed; when ids repeat, the
    // first control wins.
    if (id == -1) return nullptr;
    for (Control& c : controls_) {
        if (c.desc.id == id) return &c;
    }
    return nullptr;
}

HeadlessDialog::Control& HeadlessDialog::control(int id) {
    if (Control* c = findControl(id)) return *c;
    // An unknown id is a program or script error, so it throws rather than being refused like a
    // user action.
    throw std::logic_error("dialog \"" + name_ + "\" has no control " + std::to_string(id));
}

const HeadlessDialog::Control& HeadlessDialog::control(int id) const {
    // Reuses the non-const lookup; `control` changes nothing, so the cast only removes a duplicate
    // body.
    return const_cast<HeadlessDialog*>(this)->control(id);
}

HeadlessDialog::Control& HeadlessDialog::listControl(int id) {
    Control& c = control(id);
    if (c.desc.kind != gui::ControlKind::ListBox) {
        throw std::logic_error("control " + std::to_string(id) + " of dialog \"" + name_ + "\" is not a list box");
    }
    return c;
}

const HeadlessDialog::Control& HeadlessDialog::listControl(int id) const {
    return const_cast<HeadlessDialog*>(this)->listControl(id);
}

HeadlessDialog::Control& HeadlessDialog::pictureControl(int id) {
    Control& c = control(id);
    if (c.desc.kind != gui::ControlKind::Picture) {
        throw std::logic_error("control " + std::to_string(id) + " of dialog \"" + name_ + "\" is not a picture");
    }
    return c;
}

// `c` must be an element of `controls_`; the pointer difference is its index.
int HeadlessDialog::indexOf(const Control& c) const { return static_cast<int>(&c - controls_.data()); }

bool HeadlessDialog::isTabStop(const Control& c) const { return gui::isTabStop(c.desc); }

void HeadlessDialog::send(int id, int notification) {
    // The command is logged before the procedure runs, so commands the handler triggers appear
    // after the one that caused them.
    record().log.push_back("command " + std::to_string(id) + " " + notificationName(notification));
    proc_.onCommand(*this, id, notification);
}

// A refused action reaches the procedure not at all; it is only listed in the record.
void HeadlessDialog::refuse(std::string what) { record().refused.push_back(std::move(what)); }

void HeadlessDialog::moveFocus(int index) {
    if (index == focus_) return;
    // As on a real desktop the focus has already moved when the old control
    // reports losing it; the procedure may move it on from there.
    focus_ = index;
    // The counter tells whether a kill-focus handler moved the focus again while this call waited
    // on it.
    const unsigned move = ++focusMoves_;
    if (notified_ >= 0 && notified_ != index) {
        const Control& previous = controls_[notified_];
        // `notified_` is cleared before the kill notification, so a nested `moveFocus` does not
        // send the same kill twice. Example: focus moves from edit A to edit B, and A's
        // EditKillFocus handler calls setFocus(A); the nested call sends EditSetFocus to A,
        // `focusMoves_` no longer equals `move`, and B never hears EditSetFocus.
        notified_ = -1;
        if (previous.desc.kind == gui::ControlKind::Edit) send(previous.desc.id, gui::EditKillFocus);
        if (previous.desc.kind == gui::ControlKind::ListBox) send(previous.desc.id, gui::ListKillFocus);
        if (move != focusMoves_) return;
    }
    // Only edits and list boxes get focus notifications; other kinds just become `notified_`
    // silently.
    if (index >= 0 && notified_ != index) {
        notified_ = index;
        const Control& next = controls_[index];
        if (next.desc.kind == gui::ControlKind::Edit) send(next.desc.id, gui::EditSetFocus);
        if (next.desc.kind == gui::ControlKind::ListBox) send(next.desc.id, gui::ListSetFocus);
    }
}

// A group runs from a GroupStart control to the next one.
void HeadlessDialog::checkRadio(Control& radio) {
    // The range starts at the nearest GroupStart at or before the radio (or index 0) and ends
    // before the next GroupStart. With GroupStart on controls 2 and 5, a radio at 3 clears radios
    // 2 to 4. Non-radio controls in the range keep their state.
    int start = indexOf(radio);
    while (start > 0 && (controls_[start].desc.style & gui::GroupStart) == 0) --start;
    int end = indexOf(radio) + 1;
    while (end < static_cast<int>(controls_.size()) && (controls_[end].desc.style & gui::GroupStart) == 0) ++end;
    for (int i = start; i < end; ++i) {
        if (controls_[i].desc.kind == gui::ControlKind::RadioButton) controls_[i].checked = false;
    }
    radio.checked = true;
}

// --- Dialog -------------------------------------------------------------------------

std::string HeadlessDialog::text(int id) const { return control(id).text; }

void HeadlessDialog::setText(int id, std::string_view text) {
    Control& c = control(id);
    c.text = std::string(text);
    // A control called by its own text, or by this label, is called by the new text.
    const std::string spoken = gui::spokenText(c.desc, text);
    if (c.namedByText) c.accessibleName = spoken;
    for (Control& other : controls_) {
        // Every control labelled by this one takes the new spoken text as its name.
        if (other.labelIndex == indexOf(c)) other.accessibleName = spoken;
    }
    // A program-set text on an edit box still sends EditChange, so handlers also run for changes
    // the procedure makes itself.
    if (c.desc.kind == gui::ControlKind::Edit) send(id, gui::EditChange);
}

void HeadlessDialog::setDefaultButton(int id) {
    const Control& c = control(id);
    // Ids of other kinds are ignored, and the default stays as it was.
    if (isPushButton(c.desc)) defaultButton_ = id;
}

void HeadlessDialog::setAccessibleName(int id, std::string_view name) {
    Control& c = control(id);
    c.accessibleName = std::string(name);
    // An explicit name cuts the link to the label and to the control's own text, so a later
    // `setText` does not overwrite it.
    c.labelIndex = -1;
    c.namedByText = false;
}

std::string HeadlessDialog::accessibleName(int id) const { return control(id).accessibleName; }

void HeadlessDialog::setFocus(int id) {
    Control& c = control(id);
    // A disabled or unfocusable target is ignored silently, unlike `userFocus`, which refuses or
    // throws.
    if (gui::takesFocus(c.desc.kind) && c.enabled) moveFocus(indexOf(c));
}

int HeadlessDialog::focusedId() const { return focus_ < 0 ? -1 : controls_[focus_].desc.id; }

// Disabling a control does not move the focus away from it.
void HeadlessDialog::enable(int id, bool enabled) { control(id).enabled = enabled; }

bool HeadlessDialog::isEnabled(int id) const { return control(id).enabled; }

bool HeadlessDialog::isChecked(int id) const { return control(id).checked; }

void HeadlessDialog::setFillColor(int id, raster::Rgb32 color) { control(id).fill = color; }

std::optional<raster::Rgb32> HeadlessDialog::fillColor(int id) const { return control(id).fill; }

void HeadlessDialog::setPicture(int id, const raster::Surface& picture) {
    Control& c = pictureControl(id);
    // A picture is kept only when its size is positive and it has enough pixels; 4 x 3 needs at
    // least 12. Anything else clears the picture. The `size_t` cast keeps the product from
    // overflowing `int`.
    const bool whole = picture.width > 0 && picture.height > 0 &&
                       picture.pixels.size() >= static_cast<std::size_t>(picture.width) * picture.height;
    if (whole) {
        c.picture = picture;
    } else {
        c.picture.reset();
    }
}

const raster::Surface* HeadlessDialog::picture(int id) const {
    const Control& c = const_cast<HeadlessDialog*>(this)->pictureControl(id);
    // Returns null when the control shows no picture; the pointer stays valid until the picture is
    // changed.
    return c.picture ? &*c.picture : nullptr;
}

void HeadlessDialog::setChecked(int id, bool checked) {
    Control& c = control(id);
    // Checking a radio button unchecks the rest of its group, while unchecking clears only this
    // one. Other kinds are ignored, and no notification is sent.
    if (c.desc.kind == gui::ControlKind::RadioButton && checked) {
        checkRadio(c);
    } else if (c.desc.kind == gui::ControlKind::RadioButton || c.desc.kind == gui::ControlKind::CheckBox) {
        c.checked = checked;
    }
}

int HeadlessDialog::listAdd(int id, std::string_view text) {
    Control& c = listControl(id);
    int position = static_cast<int>(c.items.size());
    // Unsorted lists append at the end; sorted ones insert where `sortedInsertPosition` places the
    // text.
    if (c.desc.style & gui::Sorted) position = base::sortedInsertPosition(c.items, text);
    c.items.insert(c.items.begin() + position, std::string(text));
    // The selection follows its entry: with selection 2, an insert at 1 moves it to 3. A selection
    // of -1 never shifts, because position is never negative.
    if (c.selection >= position) ++c.selection;
    return position;
}

std::vector<int> HeadlessDialog::listAddMany(int id, std::span<const std::string> texts) {
    Control& c = listControl(id);
    const int count = static_cast<int>(c.items.size());
    std::vector<int> positions(texts.size());
    if (!(c.desc.style & gui::Sorted)) {
        // Appended entries take consecutive positions: with 3 entries and two new texts, the
        // result is {3, 4}. The selection is unaffected, since it lies before them.
        std::iota(positions.begin(), positions.end(), count);
        c.items.insert(c.items.end(), texts.begin(), texts.end());
        return positions;
    }
    // Relies on the positions being distinct and below the merged size; each one is that text's
    // final index.
    positions = base::sortedPositionsAfterAdding(c.items, texts);
    // The new entries take their places; the old ones fill the rest in their order.
    std::vector<std::string> merged(c.items.size() + texts.size());
    std::vector<bool> isNew(merged.size(), false);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        merged[positions[i]] = texts[i];
        isNew[positions[i]] = true;
    }
    int old = 0;
    int selection = -1;
    // Old entries fill the free slots in their old order, and the selection moves with its entry.
    // Example: {b, d} with d selected, adding {a, c} at {0, 2}, gives {a, b, c, d} with selection
    // 3.
    for (std::size_t at = 0; at < merged.size(); ++at) {
        if (isNew[at]) continue;
        if (old == c.selection) selection = static_cast<int>(at);
        merged[at] = std::move(c.items[old++]);
    }
    c.items = std::move(merged);
    c.selection = selection;
    return positions;
}

void HeadlessDialog::listDelete(int id, int position) {
    Control& c = listControl(id);
    // Any negative position empties the whole list.
    if (position < 0) {
        c.items.clear();
        c.selection = -1;
        return;
    }
    // An out-of-range position is ignored.
    if (position >= static_cast<int>(c.items.size())) return;
    c.items.erase(c.items.begin() + position);
    // Deleting the selected entry clears the selection; deleting one before it moves the selection
    // down by one.
    if (c.selection == position) c.selection = -1;
    else if (c.selection > position) --c.selection;
}

void HeadlessDialog::listSelect(int id, int position) {
    Control& c = listControl(id);
    // An out-of-range position leaves nothing selected rather than failing.
    c.selection = position >= 0 && position < static_cast<int>(c.items.size()) ? position : -1;
}

int HeadlessDialog::listSelection(int id) const { return listControl(id).selection; }

int HeadlessDialog::listCount(int id) const { return static_cast<int>(listControl(id).items.size()); }

std::string HeadlessDialog::listText(int id, int position) const {
    const Control& c = listControl(id);
    // An out-of-range position yields an empty string.
    if (position < 0 || position >= static_cast<int>(c.items.size())) return {};
    return c.items[position];
}

void HeadlessDialog::resize(int width, int height) {
    // A fixed-size dialog ignores resizes, and sizes below the minimum are raised to it. An
    // unchanged size neither logs nor calls `onSize`.
    if (!resizable_) return;
    width = std::max(width, minWidth_);
    height = std::max(height, minHeight_);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    record().log.push_back("size " + std::to_string(width) + " " + std::to_string(height));
    proc_.onSize(*this, width, height);
}

std::shared_ptr<gui::CommandPost> HeadlessDialog::commandPost() {
    if (!post_) {
        // The callback captures a copy of `posted_`, so another thread may post after this dialog
        // is gone. It wakes waiters only after releasing the lock.
        post_ = std::make_shared<gui::CommandPost>([posted = posted_](int id, int notification) {
            {
                const std::lock_guard<std::mutex> guard(posted->lock);
                posted->commands.emplace_back(id, notification);
            }
            posted->arrived.notify_all();
        });
    }
    return post_;
}

int HeadlessDialog::deliverPosts() {
    std::vector<std::pair<int, int>> commands;
    {
        const std::lock_guard<std::mutex> guard(posted_->lock);
        // Swapping under the lock lets the procedure run without holding the mutex; posts that
        // arrive meanwhile wait for the next call.
        commands.swap(posted_->commands);
    }
    int delivered = 0;
    for (const auto& [id, notification] : commands) {
        // Once the dialog ends, the remaining swapped-out commands are dropped, and the count
        // covers only those sent.
        if (ended_) break;
        send(id, notification);
        ++delivered;
    }
    return delivered;
}

int HeadlessDialog::waitForPosts(int seconds) {
    {
        std::unique_lock<std::mutex> guard(posted_->lock);
        // The predicate also catches posts made before the wait began and guards against spurious
        // wakeups; when the time runs out, the script is treated as wrong and this throws.
        if (!posted_->arrived.wait_for(guard, std::chrono::seconds(seconds),
                                       [this] { return !posted_->commands.empty(); })) {
            throw std::logic_error("dialog \"" + name_ + "\" was sent nothing from another thread in " +
                                   std::to_string(seconds) + " seconds");
        }
    }
    return deliverPosts();
}

void HeadlessDialog::end(int result) {
    // Closes the post first, then sets `ended_`, which makes later user actions throw and stops
    // the post and timer loops.
    if (post_) post_->close();
    ended_ = true;
    result_ = result;
    record().result = result;
}

void HeadlessDialog::setVisible(bool visible) { visible_ = visible; }

void HeadlessDialog::appendSystemMenuItem(std::string_view text, int id) {
    systemMenu_.push_back(SystemMenuItem{std::string(text), id});
}

void HeadlessDialog::setIcon(std::string_view imageName) { icon_ = std::string(imageName); }

// --- the user -------------------------------------------------------------------------

// Every user action passes here first.
void HeadlessDialog::expectOpen(const char* action) {
    if (ended_) {
        throw std::logic_error(std::string("the script tries to ") + action + " in dialog \"" + name_ +
                               "\" after it has ended");
    }
    // Refused actions are counted as well, because the count rises before any check.
    ++userActions_;
}

void HeadlessDialog::userType(int id, std::string_view text) {
    expectOpen("type");
    Control& c = control(id);
    if (c.desc.kind != gui::ControlKind::Edit) {
        throw std::logic_error("control " + std::to_string(id) + " of dialog \"" + name_ + "\" is not a text box");
    }
    // Non-UTF-8 text is a script error and throws, not a refusal.
    if (!base::isUtf8(text)) {
        throw std::logic_error("the script types text into control " + std::to_string(id) + " of dialog \"" +
                               name_ + "\" that is not UTF-8: a desktop's boxes take Unicode");
    }
    const std::string quoted = "type " + std::to_string(id) + " \"" + std::string(text) + "\"";
    // A disabled box is refused before the focus moves; read-only and non-digit text are refused
    // after it has moved, as when clicking into the box. Accepted text replaces the whole
    // contents.
    if (!c.enabled) return refuse(quoted + " (disabled)");
    moveFocus(indexOf(c));
    if (c.desc.style & gui::ReadOnly) return refuse(quoted + " (read-only)");
    if ((c.desc.style & gui::DigitsOnly) && !isDigits(text)) return refuse(quoted);
    c.text = (c.desc.style & gui::MultiLine) ? withCrLf(text) : std::string(text);
    send(id, gui::EditChange);
}

// A disabled control is refused for every kind, static ones included.
void HeadlessDialog::userClick(int id) {
    expectOpen("click");
    Control& c = control(id);
    if (!c.enabled) return refuse("click " + std::to_string(id) + " (disabled)");
    switch (c.desc.kind) {
    case gui::ControlKind::PushButton:
    case gui::ControlKind::DefaultPushButton:
        moveFocus(indexOf(c));
        send(id, gui::ButtonClicked);
        break;
    case gui::ControlKind::CheckBox:
        moveFocus(indexOf(c));
        // The check box flips before ButtonClicked, so the handler sees its new state.
        c.checked = !c.checked;
        send(id, gui::ButtonClicked);
        break;
    case gui::ControlKind::RadioButton:
        moveFocus(indexOf(c));
        checkRadio(c);
        send(id, gui::ButtonClicked);
        break;
    case gui::ControlKind::Edit:
    // Edits and list boxes only take the focus; no click notification is sent.
    case gui::ControlKind::ListBox: moveFocus(indexOf(c)); break;
    case gui::ControlKind::Text:
    case gui::ControlKind::Icon:
    case gui::ControlKind::Picture:
        // Static controls report clicks only when asked to.
        if (c.desc.style & gui::NotifyParent) send(id, gui::ButtonClicked);
        break;
    case gui::ControlKind::GroupBox: break;
    }
}

void HeadlessDialog::pressButton(int id, const char* key) {
    // An id with no control is still sent, so Enter reaches `kIdOk` even without an OK button;
    // only a disabled button is refused.
    Control* c = findControl(id);
    if (c && !c->enabled) return refuse(std::string(key) + " (button " + std::to_string(id) + " disabled)");
    send(id, gui::ButtonClicked);
}

void HeadlessDialog::userPressEnter() {
    expectOpen("press Enter");
    // A focused push button wins first. A focused multi-line WantReturn edit gets CR LF appended,
    // and a read-only one swallows Enter without a refusal. Otherwise the default button is
    // pressed, and then OK.
    if (focus_ >= 0) {
        Control& f = controls_[focus_];
        if (isPushButton(f.desc)) return pressButton(f.desc.id, "enter");
        if (f.desc.kind == gui::ControlKind::Edit && (f.desc.style & gui::MultiLine) &&
            (f.desc.style & gui::WantReturn)) {
            if (f.desc.style & gui::ReadOnly) return;
            f.text += "\r\n";
            return send(f.desc.id, gui::EditChange);
        }
    }
    if (defaultButton_ != -1) return pressButton(defaultButton_, "enter");
    // Without a default button a dialog sends OK.
    pressButton(gui::kIdOk, "enter");
}

void HeadlessDialog::userPressTab() {
    expectOpen("press Tab");
    const int count = static_cast<int>(controls_.size());
    // The search starts after the focused control and wraps, so with 5 controls and focus on 3 it
    // tries 4, 0, 1, 2 and 3. With no focus it starts at 0, and with no controls the loop never
    // runs, so there is no modulo by zero.
    for (int step = 1; step <= count; ++step) {
        const int i = ((focus_ < 0 ? -1 : focus_) + step) % count;
        const Control& c = controls_[i];
        if (!isTabStop(c) || !c.enabled) continue;
        // Tab lands only on a radio group's entry button, never on its other buttons.
        if (c.desc.kind == gui::ControlKind::RadioButton && !isGroupEntry(i)) continue;
        moveFocus(i);
        return;
    }
}

// A radio group is entered at its checked button, or its first without one.
bool HeadlessDialog::isGroupEntry(int index) const {
    // Scans from the group's start to the next GroupStart. The checked radio is the entry; with
    // none checked, the first radio is. Non-radio controls inside the group are skipped.
    int start = index;
    while (start > 0 && (controls_[start].desc.style & gui::GroupStart) == 0) --start;
    int first = -1;
    for (int i = start; i < static_cast<int>(controls_.size()); ++i) {
        if (i > start && (controls_[i].desc.style & gui::GroupStart)) break;
        if (controls_[i].desc.kind != gui::ControlKind::RadioButton) continue;
        if (controls_[i].checked) return i == index;
        if (first < 0) first = i;
    }
    return first == index;
}

void HeadlessDialog::userPressEscape() {
    expectOpen("press Esc");
    if (focus_ >= 0) {
        Control& f = controls_[focus_];
        // Esc clears only a non-empty, enabled, writable edit that has EscapeClears; in every
        // other case it becomes Cancel.
        if (f.desc.kind == gui::ControlKind::Edit && (f.desc.style & gui::EscapeClears) && !f.text.empty() &&
            f.enabled && !(f.desc.style & gui::ReadOnly)) {
            f.text.clear();
            return send(f.desc.id, gui::EditChange);
        }
    }
    pressButton(gui::kIdCancel, "escape");
}

void HeadlessDialog::userResize(int width, int height) {
    expectOpen("resize");
    // A user resize of a fixed-size dialog is a script error, whereas `resize` called by the
    // procedure is silently ignored.
    if (!resizable_) {
        throw std::logic_error("dialog \"" + name_ + "\" is not resizable");
    }
    resize(width, height);
}

void HeadlessDialog::userPressKeys(std::string_view keys) {
    expectOpen("press keys");
    // The first entry whose keys match and whose `whileIn` is -1 or the focused id applies. A
    // push-button target is clicked without moving the focus, a focusable target gets the focus,
    // and any other target does nothing. Keys with no entry are refused.
    for (const gui::DialogKey& key : keys_) {
        if (key.keys != keys) continue;
        if (key.whileIn != -1 && focusedId() != key.whileIn) continue;
        Control& target = control(key.target);
        if (!target.enabled) return refuse("keys " + std::string(keys) + " (" + std::to_string(key.target) + " disabled)");
        if (isPushButton(target.desc)) return send(key.target, gui::ButtonClicked);
        if (gui::takesFocus(target.desc.kind)) moveFocus(indexOf(target));
        return;
    }
    refuse("keys " + std::string(keys));
}

void HeadlessDialog::userCloseBox() {
    expectOpen("click the close box");
    // The close box exists only with a system menu; it presses Cancel under the same disabled rule
    // as a button.
    if (!hasSystemMenu_) {
        throw std::logic_error("dialog \"" + name_ + "\" has no system menu, so no close box");
    }
    pressButton(gui::kIdCancel, "close box");
}

void HeadlessDialog::userFocus(int id) {
    expectOpen("move the focus");
    Control& c = control(id);
    // Focusing a control that takes no focus throws; a disabled one is only refused.
    if (!gui::takesFocus(c.desc.kind)) {
        throw std::logic_error("control " + std::to_string(id) + " of dialog \"" + name_ + "\" takes no focus");
    }
    if (!c.enabled) return refuse("focus " + std::to_string(id) + " (disabled)");
    moveFocus(indexOf(c));
}

void HeadlessDialog::userSelect(int id, int position) {
    expectOpen("select a list entry");
    Control& c = listControl(id);
    // A bad entry index throws even when the list is disabled.
    if (position < 0 || position >= static_cast<int>(c.items.size())) {
        throw std::logic_error("list " + std::to_string(id) + " of dialog \"" + name_ + "\" has no entry " +
                               std::to_string(position) + " (it holds " + std::to_string(c.items.size()) + ")");
    }
    if (!c.enabled) return refuse("select " + std::to_string(id) + " " + std::to_string(position) + " (disabled)");
    moveFocus(indexOf(c));
    c.selection = position;
    send(id, gui::ListSelChange);
}

void HeadlessDialog::userDoubleClick(int id, int position) {
    userSelect(id, position);
    // ListDoubleClick follows only if the ListSelChange handler neither ended the dialog nor
    // disabled the list.
    if (!ended_ && listControl(id).enabled) send(id, gui::ListDoubleClick);
}

void HeadlessDialog::userSysCommand(int id) {
    expectOpen("pick a system-menu item");
    // Masking clears the low four bits, so any id that differs from `kSysCommandClose` only in
    // those bits counts as close. Appended items are offered only with non-empty text.
    const bool offered = (id & 0xFFF0) == gui::kSysCommandClose ||
                         std::any_of(systemMenu_.begin(), systemMenu_.end(),
                                     [id](const SystemMenuItem& item) { return !item.text.empty() && item.id == id; });
    if (!hasSystemMenu_ || !offered) {
        throw std::logic_error("dialog \"" + name_ + "\" offers no system-menu item " + std::to_string(id));
    }
    record().log.push_back("syscommand " + std::to_string(id));
    proc_.onSysCommand(*this, id);
}

void HeadlessDialog::userDropFiles(const std::vector<std::string>& paths) {
    expectOpen("drop files");
    std::string names;
    for (const std::string& path : paths) names += " " + path;
    // A dialog that takes no drops shows the desktop's "no" sign: nothing happens.
    if (!acceptsDrops_) return refuse("drop" + names + " (not accepted)");
    ++userActions_;
    record().log.push_back("drop" + names);
    proc_.onDropFiles(*this, paths);
}

std::vector<std::string> HeadlessDialog::listItems(int id) const { return listControl(id).items; }

std::vector<std::string> HeadlessDialog::systemMenu() const {
    std::vector<std::string> texts;
    // Items with empty text are listed too.
    for (const SystemMenuItem& item : systemMenu_) texts.push_back(item.text);
    return texts;
}

// Setting an existing id replaces its interval; the interval is stored but plays no part in
// `fireTimers`.
void HeadlessDialog::setTimer(int id, unsigned milliseconds) { timers_[id] = milliseconds; }

void HeadlessDialog::killTimer(int id) { timers_.erase(id); }

bool HeadlessDialog::fireTimers() {
    if (timers_.empty()) return false;
    std::vector<int> ids;
    // Snapshotting the ids lets handlers set or kill timers: a timer set during this round waits
    // for the next one, and a timer killed earlier in the round is skipped.
    for (const auto& [id, milliseconds] : timers_) ids.push_back(id);
    for (const int id : ids) {
        if (ended_) break;
        // One an earlier one killed does not fire.
        if (timers_.count(id)) proc_.onTimer(*this, id);
    }
    // Returns true whenever any timer was set, even if ending the dialog stopped some from firing.
    return true;
}

}  // namespace vnk::headless
