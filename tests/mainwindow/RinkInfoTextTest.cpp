/*
 * Builds a RinkInfo from each row and compares the whole text, so a stray separator fails just
 * like a missing word. Empty fields take their line break with them, and the blank line before the
 * phone number appears only when something stands above it.
 */
#include "mainwindow/RinkInfoText.h"

#include "sync/records/RinkInfo.h"

#include <gtest/gtest.h>

TEST(RinkInfoText, NameAddressAndPhoneEachOnlyWithTheirSeparators) {
    struct Case {
        std::string name, street, city, state, zip, phone, text;
    };
    const Case cases[] = {
        {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970", "555-0142",
         "Harborview Ice Arena\n45 Wharf Street\nPort Ellery, MA  01970\n\n555-0142"},
        {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970", "(978) 555-0142",
         "Harborview Ice Arena\n45 Wharf Street\nPort Ellery, MA  01970\n\n(978) 555-0142"},
        {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970", "",
         "Harborview Ice Arena\n45 Wharf Street\nPort Ellery, MA  01970"},
        {"Harborview Ice Arena", "", "Port Ellery", "MA", "01970", "",
         "Harborview Ice Arena\nPort Ellery, MA  01970"},
        {"", "45 Wharf Street", "Port Ellery", "MA", "01970", "", "45 Wharf Street\nPort Ellery, MA  01970"},
        {"Harborview Ice Arena", "", "", "", "", "555-0142", "Harborview Ice Arena\n\n555-0142"},
        {"", "", "", "", "", "555-0142", "555-0142"},
        {"", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        RinkInfoFields fields;
        fields.name = c.name;
        fields.street = c.street;
        fields.city = c.city;
        fields.state = c.state;
        fields.zip = c.zip;
        // The number passes through its packed form, so the expected text also shows that
        // parentheses and dashes come back. Calling value() requires packing to succeed, for the
        // empty string too.
        fields.phone = packPhoneNumber(c.phone).value();
        EXPECT_EQ(rinkInfoText(RinkInfo(1, fields)), c.text) << c.text;
    }
}
