#pragma once
// Readable names for the cases of a parameterised test, so that a failing case names itself: in the
// test's name (".../Banghair_7001_colour_3") and in listings, where gtest prints the parameter
// ("GetParam() = Banghair 7001 colour 3") through the case's own PrintTo.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// gtest allows only letters, digits and '_' in a case's name.
inline std::string CaseName(std::string_view text) {
    std::string n(text);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n.empty() ? "_" : n;
}

// The name generator for a table whose cases print what they are (PrintTo): that text, as a name.
struct PrintedName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return CaseName(testing::PrintToString(info.param));
    }
};

}  // namespace testing_support
