#pragma once
// What the printout tests share: a text area that records what it is given, and a fixture
// that puts the program-wide plan-as-run layout back to its start.

#include "printout/DisplayDataLines.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvtest {

constexpr TColor Silver = rgbColor(192, 192, 192);
constexpr TColor Grey = rgbColor(128, 128, 128);
constexpr TColor DarkGrey = rgbColor(64, 64, 64);
constexpr TColor Blue = rgbColor(0, 0, 255);

class RecordingRichText : public IRichTextSink {
public:
    void appendText(const QString& text, TColor color) override { runs.emplace_back(text, color); }
    std::vector<std::pair<QString, TColor>> runs;
};

class PrintoutTest : public ::testing::Test {
protected:
    void SetUp() override { DisplayDataPhase::resetGroupCount(); }
    void TearDown() override { DisplayDataPhase::resetGroupCount(); }
};

// The types of the list's lines, in order.
inline std::vector<int> typesOf(const DisplayDataList& list)
{
    std::vector<int> types;
    for (const IDisplayData* item : list)
        types.push_back(item->getType());
    return types;
}

} // namespace kvtest
