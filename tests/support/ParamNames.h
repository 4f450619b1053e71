#pragma once
// Names parameterised cases after their parameter's `name` field, with every character that a
// test name may not hold turned into '_'.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct NameField {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    }
};

}  // namespace testing_support
