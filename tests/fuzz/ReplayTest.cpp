// Replays the inputs a fuzz target once failed on through that target's own
// entry point, with its checks: one test per input file, named after it.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> regressionInputs()
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(KNOBWORK_REGRESSION_DIR)) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, PassesTheTargetsChecks)
{
    std::ifstream in(std::string(KNOBWORK_REGRESSION_DIR) + "/" + GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed check or a fault aborts the process: the test fails with it.
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
}

std::string testName(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A target that has never failed has nothing to replay.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayTest);
INSTANTIATE_TEST_SUITE_P(Regressions, ReplayTest, testing::ValuesIn(regressionInputs()), testName);

} // namespace
