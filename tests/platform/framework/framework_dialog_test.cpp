/*
 * Checks CDialog running a template modally, data exchange between members and controls, the
 * message map, CListBox and the application's main window, all on the headless backend. Each
 * fixture test builds a SampleDlg over the shared sample template and queues a script that the
 * backend runs while the dialog is open. It then calls DoModal and reads the members and the
 * backend's records. The backend is a fixture member, so it exists before DoModal runs. A script
 * queued inside a running script goes to the next dialog opened. WholeNumber checks the
 * whole-number parser on its own.
 */
#include "platform/framework/cdialog.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <functional>

namespace vnk::framework {
namespace {

using headless::DialogDriver;
using headless::HeadlessBackend;

// Control ids of the sample, as the lookups and checks use them; the radio groups come from
// template order and GroupStart, not from these numbers.
enum : int {
    kLow = 10,
    kMid = 11,
    kHigh = 12,
    kCount = 20,
    kName = 21,
    kLoud = 22,
    kList = 23,
    kFast = 30,
    kSlow = 31,
    kPing = 40
};

// Two radio groups with other controls between their buttons, the second
// ended by a static text that starts a group.
gui::DialogTemplate sampleTemplate(bool systemMenu = true) {
    gui::DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Sample";
    t.width = 200;
    t.height = 120;
    t.systemMenu = systemMenu;
    // Worked grouping: the first group runs from Low up to Fast, which starts the next one. Its
    // radio buttons count as Low 0, Mid 1 and High 2; the edit and the group box between them are
    // not counted. The second group holds Fast 0 and Slow 1 and ends at the static text.
    t.controls = {
        {gui::ControlKind::RadioButton, kLow, "Low", 5, 5, 40, 10, gui::GroupStart, ""},
        {gui::ControlKind::Edit, kCount, "", 50, 5, 40, 12, gui::DigitsOnly, ""},
        {gui::ControlKind::RadioButton, kMid, "Mid", 5, 20, 40, 10, gui::NoStyle, ""},
        {gui::ControlKind::GroupBox, -1, "Level", 0, 0, 100, 50, gui::NoStyle, ""},
        {gui::ControlKind::RadioButton, kHigh, "High", 5, 35, 40, 10, gui::NoStyle, ""},
        {gui::ControlKind::RadioButton, kFast, "Fast", 100, 5, 40, 10, gui::GroupStart, ""},
        {gui::ControlKind::Edit, kName, "", 100, 20, 60, 12, gui::NoStyle, ""},
        {gui::ControlKind::RadioButton, kSlow, "Slow", 100, 35, 40, 10, gui::NoStyle, ""},
        {gui::ControlKind::Text, -1, "-", 100, 50, 10, 8, gui::GroupStart, ""},
        {gui::ControlKind::CheckBox, kLoud, "Loud", 5, 60, 40, 10, gui::NoStyle, ""},
        {gui::ControlKind::ListBox, kList, "", 5, 75, 60, 30, gui::Sorted | gui::NotifyParent, ""},
        {gui::ControlKind::PushButton, kPing, "Ping", 100, 100, 40, 14, gui::NoStyle, ""},
        {gui::ControlKind::DefaultPushButton, gui::kIdOk, "OK", 100, 80, 40, 14, gui::NoStyle, ""},
        {gui::ControlKind::PushButton, gui::kIdCancel, "Cancel", 150, 80, 40, 14, gui::NoStyle, ""},
    };
    return t;
}

// The dialog keeps its template by reference: a temporary one is refused at compile time.
struct AnyDlg : CDialog {
    using CDialog::CDialog;
};
// A const lvalue template is accepted. The next two asserts check that no constructor takes a
// prvalue template, or an rvalue template together with an owner window.
static_assert(std::is_constructible_v<AnyDlg, const gui::DialogTemplate&>);
static_assert(!std::is_constructible_v<AnyDlg, gui::DialogTemplate>);
static_assert(!std::is_constructible_v<AnyDlg, gui::DialogTemplate&&, gui::Window*>);

// Exchanges six controls with its members and counts Ping clicks through its message map;
// onInitExtra lets a test act once the dialog is initialised.
class SampleDlg : public CDialog {
public:
    explicit SampleDlg(const gui::DialogTemplate& t) : CDialog(t) {}

    // Radio index 2 in the first group, so High is checked when the dialog opens.
    int m_nLevel = 2;
    // Index 1 of the second group: Slow.
    int m_nSpeed = 1;
    int m_nCount = 7;
    std::string m_name = "Ann";
    // Non-zero checks Loud; unchecking the box and pressing OK stores 0.
    int m_bLoud = 1;
    CListBox m_list;
    int pings = 0;
    // Runs after CDialog::OnInitDialog; by then the tests rely on m_list being attached to the
    // list box.
    std::function<void()> onInitExtra;

protected:
    // The order counts. On OK, a value that cannot be taken stops the exchange there. Members
    // earlier in this list already hold the controls' values, while later ones keep their own, as
    // the bad-number test checks.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Radio(dx, kLow, m_nLevel);
        DDX_Radio(dx, kFast, m_nSpeed);
        DDX_Text(dx, kCount, m_nCount);
        DDX_Text(dx, kName, m_name);
        DDX_Check(dx, kLoud, m_bLoud);
        DDX_Control(dx, kList, m_list);
    }
    bool OnInitDialog() override {
        // The base runs first, so the controls are filled and m_list is attached before the hook
        // runs.
        CDialog::OnInitDialog();
        if (onInitExtra) onInitExtra();
        return true;
    }
    // The static table outlives every call, so the returned span stays valid. Only a ButtonClicked
    // from kPing is routed, and it goes to OnPing.
    std::span<const CommandEntry> messageMap() const override {
        static const CommandEntry map[] = {{kPing, gui::ButtonClicked, handler(&SampleDlg::OnPing)}};
        return map;
    }
    void OnPing() { ++pings; }
};

class FrameworkDialog : public ::testing::Test {
protected:
    FrameworkDialog() { app.m_pszAppName = "Sampler"; }
    HeadlessBackend backend;
    CWinApp app;
    gui::DialogTemplate sample = sampleTemplate();
};

TEST_F(FrameworkDialog, ExchangeFillsControlsAndTakesThemBack) {
    SampleDlg dlg(sample);
    backend.scriptDialog([&](DialogDriver& d) {
        gui::Dialog& c = d.dialog();
        // Members into controls: radio indexes count radio buttons only.
        EXPECT_TRUE(c.isChecked(kHigh));
        EXPECT_FALSE(c.isChecked(kLow) || c.isChecked(kMid));
        EXPECT_TRUE(c.isChecked(kSlow));
        EXPECT_EQ(c.text(kCount), "7");
        EXPECT_EQ(c.text(kName), "Ann");
        EXPECT_TRUE(c.isChecked(kLoud));
        // Mid is index 1 of its group and Fast is index 0 of its own, which the checks after
        // DoModal expect.
        d.click(kMid);
        d.click(kFast);
        d.type(kCount, "42");
        d.type(kName, "Bo b");
        d.click(kLoud);
        d.click(gui::kIdOk);
    });
    EXPECT_EQ(dlg.DoModal(), gui::kIdOk);
    EXPECT_EQ(dlg.m_nLevel, 1);
    EXPECT_EQ(dlg.m_nSpeed, 0);
    // On OK the exchange ran back into the members: "42" was parsed into the int, and the
    // unchecked box gave 0.
    EXPECT_EQ(dlg.m_nCount, 42);
    EXPECT_EQ(dlg.m_name, "Bo b");
    EXPECT_EQ(dlg.m_bLoud, 0);
}

TEST(WholeNumber, AcceptsOnlyAWholeNumberThatFits) {
    // Surrounding whitespace, tab and newline included, is allowed, and one sign may lead. Empty
    // text, hex, inner spaces or letters, and values one past either end of int give nullopt. The
    // lowest value is written -2147483647 - 1 because 2147483648 does not fit an int, so
    // -2147483648 as a literal would negate a wider type.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x10", std::nullopt},
        {"+-3", std::nullopt},
        {"-2147483649", std::nullopt},
        {"\t12\n", 12},
    };
    // The streamed text names the failing case.
    for (const auto& c : cases) EXPECT_EQ(base::parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(FrameworkDialog, OkWithABadNumberPromptsKeepsTheDialogAndTheMembers) {
    SampleDlg dlg(sample);
    backend.scriptDialog([&](DialogDriver& d) {
        d.click(kLow);
        d.type(kName, "changed");
        // Set straight on the control. kCount is DigitsOnly, so typing "seven" would be refused
        // before the exchange could see it.
        d.dialog().setText(kCount, "seven");
        // Enter presses OK. The exchange fails at kCount, shows a warning box, puts the focus on
        // that control and leaves the dialog open.
        d.pressEnter();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.dialog().focusedId(), kCount);
        d.click(gui::kIdCancel);
    });
    EXPECT_EQ(dlg.DoModal(), gui::kIdCancel);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text, "Please enter an integer.");
    // The caption is the application name the fixture sets.
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Sampler");
    EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::Warning);
    EXPECT_EQ(dlg.m_nCount, 7);
    EXPECT_EQ(dlg.m_nLevel, 0) << "controls before the bad one were taken over";
    EXPECT_EQ(dlg.m_name, "Ann") << "the exchange stops at the bad one";
}

// Text members hold the single-byte code page; the box holds Unicode.
TEST_F(FrameworkDialog, TextMembersAreWindows1252AndRefuseWhatItCannotHold) {
    SampleDlg dlg(sample);
    // The member holds one byte for ë, which the box shows as Unicode once the exchange fills it.
    dlg.m_name = "Zo\xEB";
    backend.scriptDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(kName), "Zoë");
        // The snowman has no single-byte form, so Enter is refused with one message box and the
        // focus goes back to kName.
        d.type(kName, "Zoë ☃");
        d.pressEnter();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.dialog().focusedId(), kName);
        // The right quote does have a single-byte form, and it is stored as the byte the last
        // check expects.
        d.type(kName, "Zoë’s");
        d.pressEnter();
    });
    EXPECT_EQ(dlg.DoModal(), gui::kIdOk);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text, gui::unholdableCharacterMessage(U'☃'));
    EXPECT_EQ(dlg.m_name, "Zo\xEB\x92s");
}

TEST_F(FrameworkDialog, MessageMapRoutesAndCloseCancels) {
    SampleDlg dlg(sample);
    backend.scriptDialog([&](DialogDriver& d) {
        d.click(kPing);
        d.click(kPing);
        // The template has a system menu, but the dialog appends nothing to it, so no items are
        // listed.
        EXPECT_EQ(d.systemMenu(), std::vector<std::string>{});
        // Close from the system menu ends the dialog with Cancel.
        d.sysCommand(gui::kSysCommandClose);
    });
    EXPECT_EQ(dlg.DoModal(), gui::kIdCancel);
    EXPECT_EQ(dlg.pings, 2);
}

TEST_F(FrameworkDialog, ListBoxTakesManyStringsInOnePass) {
    SampleDlg dlg(sample);
    std::vector<int> positions;
    dlg.onInitExtra = [&] {
        dlg.m_list.AddString("m");
        // "m" goes in alone, then three more in one call. Each returned position is where that
        // string stands once all are in.
        positions = dlg.m_list.AddStrings(std::vector<std::string>{"z", "A", "n"});
    };
    backend.scriptDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.listItems(kList), (std::vector<std::string>{"A", "m", "n", "z"}));
        d.click(gui::kIdOk);
    });
    dlg.DoModal();
    // In the final A, m, n, z order: z is 3, A is 0 and n is 2.
    EXPECT_EQ(positions, (std::vector<int>{3, 0, 2}));
    // One -1 for the one string given.
    EXPECT_EQ(dlg.m_list.AddStrings(std::vector<std::string>{"late"}), std::vector<int>{-1})
        << "the list of a dialog that ended takes nothing";
}

TEST_F(FrameworkDialog, HideShowSystemMenuAndOwnership) {
    SampleDlg mainDlg(sample);
    gui::DialogTemplate plain = sampleTemplate(false);
    SampleDlg inner(plain);
    // As the main window, this dialog becomes the owner of dialogs run without one; the owner
    // check at the end relies on this.
    app.m_pMainWnd = &mainDlg;
    mainDlg.onInitExtra = [&] {
        // A failed ASSERT returns from this lambda only, not from the test.
        ASSERT_NE(mainDlg.GetSystemMenu(), nullptr);
        mainDlg.GetSystemMenu()->AppendSeparator();
        mainDlg.GetSystemMenu()->AppendItem("&Extra", 0x20);
        // The list is sorted without regard to case: b goes in at 0, then A goes in before it at
        // 0, so index 1 is b.
        EXPECT_EQ(mainDlg.m_list.AddString("b"), 0);
        EXPECT_EQ(mainDlg.m_list.AddString("A"), 0);
        mainDlg.m_list.SetCurSel(1);
    };
    // The plain template turns the system menu off, so there is none to get.
    inner.onInitExtra = [&] { EXPECT_EQ(inner.GetSystemMenu(), nullptr); };
    gui::Window* mainShown = nullptr;
    backend.scriptDialog([&](DialogDriver& d) {
        mainShown = &d.dialog();
        // Only appended items are listed; the separator shows as an empty string.
        EXPECT_EQ(d.systemMenu(), (std::vector<std::string>{"", "&Extra"}));
        EXPECT_EQ(mainDlg.m_list.GetCurSel(), 1);
        EXPECT_EQ(mainDlg.m_list.GetText(1), "b");
        mainDlg.ShowWindow(SW_HIDE);
        EXPECT_FALSE(d.dialog().isVisible());
        EXPECT_FALSE(mainDlg.IsWindowVisible());
        // Queued while the outer script runs, so the inner dialog opened next takes it, and Esc
        // cancels that dialog.
        backend.scriptDialog([](DialogDriver& i) { i.pressEscape(); });
        inner.DoModal();
        mainDlg.ShowWindow(SW_SHOW);
        EXPECT_TRUE(d.dialog().isVisible());
        d.click(gui::kIdOk);
    });
    mainDlg.DoModal();
    // The main dialog is recorded first and the inner one second.
    ASSERT_EQ(backend.dialogs().size(), 2u);
    ASSERT_NE(mainShown, nullptr);
    EXPECT_EQ(backend.dialogs()[1].owner, mainShown) << "an ownerless dialog belongs to the main dialog";
    // running() goes back to null once the dialog has ended.
    EXPECT_EQ(mainDlg.running(), nullptr);
    EXPECT_EQ(mainDlg.m_list.GetCount(), 0) << "a list of a dialog that ended reads as empty";
}

}  // namespace
}  // namespace vnk::framework
