#pragma once

#include <string>

#include <gtest/gtest.h>

namespace tarnwick::testing {

// Names each instance of a parameterised test after the "name" member of its case, so a
// failing row reads "Text/FindTest.GivesOneBasedPositionOrZero/EmptyPattern".
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& testInfo) const {
        return testInfo.param.name;
    }
};

} // namespace tarnwick::testing
