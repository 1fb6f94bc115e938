#pragma once
// Names for the rows of parameterised test tables.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace qf::test {

/// The row's `reason` as a test name: letters and digits kept, everything else '_'.
template <class Row>
std::string reasonName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.reason;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace qf::test
