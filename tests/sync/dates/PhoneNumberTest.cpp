/*
 * Checks that phone number text is packed into one 64-bit value and formatted back. Packing strips
 * the accepted punctuation and a leading 1, so differently written numbers give the same value.
 * Formatting splits seven or ten digits into groups and writes other counts as plain digits.
 */
#include "sync/dates/PhoneNumber.h"

#include <gtest/gtest.h>

namespace {
// The top four bits hold the digit count and each lower four bits one digit, with the last digit
// lowest: 0xA means ten digits, here 2125551234.
constexpr PackedPhoneNumber tenDigits = 0xA000002125551234;
constexpr PackedPhoneNumber sevenDigits = 0x7000000005551234;
} // namespace

TEST(PhoneNumber, PacksDigitsWithTheirCount) {
    EXPECT_EQ(packPhoneNumber("(212) 555-1234"), tenDigits);
    EXPECT_EQ(packPhoneNumber("1-212-555-1234"), tenDigits);
    EXPECT_EQ(packPhoneNumber("2125551234"), tenDigits);
    EXPECT_EQ(packPhoneNumber("555-1234"), sevenDigits);
    EXPECT_EQ(packPhoneNumber(""), PackedPhoneNumber(0));
}

TEST(PhoneNumber, RejectsOtherCharactersAndCounts) {
    for (const char* text : {"212.555.1234", "212555123", "2-212-555-1234", "+1 212 555 1234", "   ",
                             "555-12345", "12345678901234567890", "555-1234 x2"})
        EXPECT_FALSE(packPhoneNumber(text)) << text;
}

TEST(PhoneNumber, FormatsSevenAndTenDigits) {
    EXPECT_EQ(formatPhoneNumber(tenDigits), "(212) 555-1234");
    EXPECT_EQ(formatPhoneNumber(sevenDigits), "555-1234");
    EXPECT_EQ(formatPhoneNumber(0), "");
    EXPECT_EQ(formatPhoneNumber(*packPhoneNumber("1 (800) 000-0009")), "(800) 000-0009");
}

TEST(PhoneNumber, OtherCountsFormatAsPlainDigitsAndADigitAboveNineAsNothing) {
    // A count of zero gives no text even when digits are present, and a value A to F inside the
    // counted digits empties the whole result.
    const struct {
        PackedPhoneNumber packed;
        const char* text;
    } cases[] = {
        {0x5000000000012345, "12345"}, {0xB000021255512345, "21255512345"},
        {0x1000000000000007, "7"},     {0xF123456789012345, "123456789012345"},
        {0x700000000555123A, ""},      {0xA00000F125551234, ""},
        {0x500000000001234C, ""},      {0xFFFFFFFFFFFFFFFF, ""},
        {0x0000000005551234, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPhoneNumber(c.packed), c.text) << std::hex << c.packed;
}
