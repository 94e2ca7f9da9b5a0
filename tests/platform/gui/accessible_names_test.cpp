/*
 * Checks the accessible name given to each control of a template. A name the template gives wins.
 * Otherwise a control uses its own text, with mnemonic ampersands removed, doubled ones made
 * single and line breaks turned to spaces, unless NoPrefix keeps the text as written. An edit box
 * without a name of its own takes the non-empty static text directly before it. Each expected
 * value holds the name, the index of the labelling control or -1, and whether the name came from
 * the control's own text.
 */
#include "platform/gui/accessible_names.h"

#include <gtest/gtest.h>

namespace vnk::gui {
namespace {

TEST(AccessibleNames, FollowTheClassicRuleUnlessTheTemplateNamesTheControl) {
    using K = ControlKind;
    struct Row {
        ControlTemplate control;
        AccessibleName expected;
    };
    // The rows make one template in this order, so each row's outcome depends on the control
    // before it; labelIndex 0 points at the first row's static text.
    const std::vector<Row> rows = {
        {{K::Text, -1, "&Music (0 - 64):", 0, 0, 0, 0}, {"Music (0 - 64):", -1, true}},
        {{K::Edit, 1, "", 0, 0, 0, 0}, {"Music (0 - 64):", 0, false}},  // the label just before it
        {{K::Edit, 2, "", 0, 0, 0, 0}, {"", -1, false}},                // an edit box before it: none
        {{K::PushButton, 3, "&Apply", 0, 0, 0, 0}, {"Apply", -1, true}},
        {{K::PushButton, 4, "Apply", 0, 0, 0, 0, NoStyle, {}, "Apply shadow colour"}, {"Apply shadow colour", -1, false}},
        {{K::ListBox, 5, "", 0, 0, 0, 0}, {"", -1, false}},  // a button before it
        {{K::CheckBox, 6, "Play Music && Sound Effects", 0, 0, 0, 0}, {"Play Music & Sound Effects", -1, true}},
        {{K::Text, -1, "Pick one\nfrom the list", 0, 0, 0, 0}, {"Pick one from the list", -1, true}},
        {{K::ListBox, 7, "", 0, 0, 0, 0, NoStyle, {}, "Colours"}, {"Colours", -1, false}},  // named, not labelled
        {{K::RadioButton, 8, "www.a&b.example", 0, 0, 0, 0, NoPrefix}, {"www.a&b.example", -1, true}},
        {{K::GroupBox, -1, "Screen Mode", 0, 0, 0, 0}, {"Screen Mode", -1, true}},
        {{K::Edit, 9, "", 0, 0, 0, 0}, {"", -1, false}},  // a group box is no label
        {{K::Text, -1, "", 0, 0, 0, 0}, {"", -1, true}},
        {{K::Edit, 10, "", 0, 0, 0, 0}, {"", -1, false}},  // nor is an empty static
        {{K::Picture, -1, "", 0, 0, 0, 0, NoStyle, "banner", "Quorvel"}, {"Quorvel", -1, false}},
        {{K::Picture, 11, "Preview of the picture", 0, 0, 0, 0}, {"Preview of the picture", -1, true}},
    };
    DialogTemplate t;
    for (const Row& row : rows) t.controls.push_back(row.control);
    const std::vector<AccessibleName> names = accessibleNames(t);
    // One name per control, in template order.
    ASSERT_EQ(names.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(names[i].name, rows[i].expected.name) << i;
        EXPECT_EQ(names[i].labelIndex, rows[i].expected.labelIndex) << i;
        EXPECT_EQ(names[i].ownText, rows[i].expected.ownText) << i;
    }
}

}  // namespace
}  // namespace vnk::gui
