/*
 * Checks the JSON text of a SaveData both ways: toSaveText must give exact text, and parseSaveText
 * must read it back and also take reordered members, integers for floats and repeated keys.
 * Entries live in four lists by kind, and each list has its own keys.
 */
#include "engine/store/SaveData.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(SaveData, EmptyStoreText) {
    EXPECT_EQ(toSaveText(SaveData{}), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST(SaveData, TextOfASmallStoreIsExact) {
    SaveData data;
    data.strings = {{"Language", "Русский"}, {"Say", "a \"b\"\n"}};
    data.ints = {{"Crystal", 120}, {"Gold", -3}, {"Max", 2147483647}};
    // 0.1f must print as 0.1, not with the digits it gains as a double (0.10000000149), and a
    // whole value keeps its ".0".
    data.floats = {{"Zoom", 1.5f}, {"Tenth", 0.1f}, {"Whole", 3.0f}};
    data.bools = {{"isFear", true}, {"SkillMage", false}};
    EXPECT_EQ(
        toSaveText(data),
        R"({"StringData":[{"Key":"Language","Value":"Русский"},{"Key":"Say","Value":"a \"b\"\n"}],)"
        R"("IntData":[{"Key":"Crystal","Value":120},{"Key":"Gold","Value":-3},{"Key":"Max","Value":2147483647}],)"
        R"("FloatData":[{"Key":"Zoom","Value":1.5},{"Key":"Tenth","Value":0.1},{"Key":"Whole","Value":3.0}],)"
        R"("BoolData":[{"Key":"isFear","Value":true},{"Key":"SkillMage","Value":false}]})");
}

TEST(SaveData, ParsesWhatItWrites) {
    SaveData data;
    data.strings = {{"地下", "😀 Жук"}};
    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int.
    data.ints = {{"a", -2147483647 - 1}, {"b", 7}};
    // 3.4028235e38f is the largest finite float, so any rounding up in the text would overflow on
    // the way back.
    data.floats = {{"f", -0.25f}, {"g", 3.4028235e38f}};
    data.bools = {{"isFear", true}};
    SaveData back;
    std::string error;
    ASSERT_TRUE(parseSaveText(toSaveText(data), back, error)) << error;
    // Comparing texts covers the keys, values and order of all four lists at once.
    EXPECT_EQ(toSaveText(back), toSaveText(data));
}

TEST(SaveData, AcceptsMembersInAnyOrderAndIntegersAsFloats) {
    SaveData back;
    std::string error;
    ASSERT_TRUE(parseSaveText(
        R"({"BoolData":[],"FloatData":[{"Key":"f","Value":2}],"IntData":[],"StringData":[]})", back, error))
        << error;
    ASSERT_EQ(back.floats.size(), 1u);
    EXPECT_EQ(back.floats[0].value, 2.0f);
}

TEST(SaveData, RepeatedKeyKeepsTheFirstEntry) {
    SaveData back;
    std::string error;
    ASSERT_TRUE(parseSaveText(R"({"StringData":[],"IntData":[{"Key":"a","Value":1},{"Key":"a","Value":2}],)"
                              R"("FloatData":[],"BoolData":[{"Key":"a","Value":true}]})",
                              back, error));
    ASSERT_EQ(back.ints.size(), 1u);
    EXPECT_EQ(back.ints[0].value, 1);
    EXPECT_EQ(back.bools.size(), 1u); // another kind, another key space
}

} // namespace
} // namespace mk
