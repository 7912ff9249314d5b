// ".plist" dictionaries: every value type, and malformed files refused with one clear log line.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "resources_test_util.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using engine::PlistDict;
using resources_test::LogRecorder;
using resources_test::plist;

// Feeds property list text to the engine's parser and checks the dictionary that comes back
// together with the lines it logs. The parser tests hand their text over from memory under a
// made-up file name, while the last test goes through a real file and the search paths. A good
// file gives typed values and no log line; a malformed one gives an empty dictionary and a single
// line that names the fault. A LogRecorder has to exist before the call whose lines it counts.
TEST(PlistDictionary, ReadsEveryValueTypeNested) {
  const std::string text = plist(R"(<dict>
      <key>title</key><string>Daily &amp; Bonus</string>
      <key>count</key><integer>-42</integer>
      <key>rate</key><real>2.5</real>
      <key>on</key><true/>
      <key>off</key><false/>
      <key>empty</key><string></string>
      <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3</real></dict></array>
      <key>inner</key><dict><key>deeper</key><dict><key>leaf</key><string>x</string></dict></dict>
    </dict>)");
  LogRecorder log;
  const PlistDict dict = engine::parsePlistDictionary(text, "good.plist");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(dict.size(), 8u);
  EXPECT_EQ(dict.at("title").asString(), "Daily & Bonus");
  // std::get by type throws when the variant holds another alternative, so these checks pin the
  // stored type as well as the value: the integer stays 64-bit and the real stays a double.
  EXPECT_EQ(std::get<std::int64_t>(dict.at("count").value), -42);
  EXPECT_DOUBLE_EQ(std::get<double>(dict.at("rate").value), 2.5);
  EXPECT_EQ(std::get<bool>(dict.at("on").value), true);
  EXPECT_EQ(std::get<bool>(dict.at("off").value), false);
  EXPECT_EQ(dict.at("empty").asString(), "");
  const auto* list = dict.at("list").asArray();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_DOUBLE_EQ((*list)[0].asDouble(), 1.0);
  EXPECT_EQ((*list)[1].asString(), "two");
  EXPECT_DOUBLE_EQ((*list)[2].asDict()->at("k").asDouble(), 3.0);
  EXPECT_EQ(dict.at("inner").asDict()->at("deeper").asDict()->at("leaf").asString(), "x");
}

TEST(PlistDictionary, ConvertsBetweenTextAndNumbers) {
  const PlistDict dict = engine::parsePlistDictionary(
      plist("<dict><key>n</key><string>12.5</string><key>t</key><string>abc</string><key>b</key><true/>"
            "<key>i</key><integer>7</integer></dict>"),
      "conv.plist");
  // Text that is not a number reads as 0 instead of failing, and true reads as 1. In the other
  // direction integer 7 becomes "7" and true becomes "true".
  EXPECT_DOUBLE_EQ(dict.at("n").asDouble(), 12.5);
  EXPECT_DOUBLE_EQ(dict.at("t").asDouble(), 0.0);
  EXPECT_DOUBLE_EQ(dict.at("b").asDouble(), 1.0);
  EXPECT_EQ(dict.at("i").asString(), "7");
  EXPECT_EQ(dict.at("b").asString(), "true");
}

TEST(PlistDictionary, ARepeatedKeyKeepsItsLastValueOfAnyType) {
  const PlistDict dict = engine::parsePlistDictionary(
      plist("<dict><key>a</key><string>first</string><key>b</key><true/>"
            "<key>a</key><array><integer>9</integer></array></dict>"),
      "twice.plist");
  // The text holds three pairs but two distinct keys: the second "a" replaces the string with an
  // array, so neither the old value nor its type survives.
  ASSERT_EQ(dict.size(), 2u);
  ASSERT_NE(dict.at("a").asArray(), nullptr);
  EXPECT_DOUBLE_EQ(dict.at("a").asArray()->at(0).asDouble(), 9.0);
}

struct MalformedCase {
  const char* name;
  std::string text;
  const char* why;  // part of the log line
};

class MalformedPlist : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPlist, GivesAnEmptyDictionaryAndOneLineNamingTheFile) {
  LogRecorder log;
  const PlistDict dict = engine::parsePlistDictionary(GetParam().text, "broken.plist");
  // Nothing read before or after the fault is kept. In the TwoKeys row "b" does have a value, yet
  // the whole dictionary is dropped.
  EXPECT_TRUE(dict.empty());
  const auto lines = log.lines();
  // ASSERT ends the test on any other count, so lines[0] exists below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken.plist"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().why), std::string::npos) << lines[0];
}

// HugeInteger has twenty digits, above the 64-bit maximum of 9223372036854775807, and is refused
// rather than wrapped or clamped. InfiniteReal shows that a real must be finite. DeepInArray has
// its fault in a dictionary inside an array and still empties the whole result.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPlist,
    ::testing::Values(
        MalformedCase{"NotXml", "just text", "No document element"},
        MalformedCase{"Empty", "", "No document element"},
        MalformedCase{"Unclosed", plist("<dict><key>a</key><string>x</string>"), "at byte"},
        MalformedCase{"TopLevelArray", plist("<array><string>x</string></array>"), "not a <dict>"},
        MalformedCase{"KeyWithoutValue", plist("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        MalformedCase{"TwoKeys", plist("<dict><key>a</key><key>b</key><string>x</string></dict>"), "key \"a\" has no value"},
        MalformedCase{"ValueWithoutKey", plist("<dict><string>x</string></dict>"), "without a key"},
        MalformedCase{"BadInteger", plist("<dict><key>a</key><integer>12x</integer></dict>"), "bad integer"},
        MalformedCase{"HugeInteger", plist("<dict><key>a</key><integer>99999999999999999999</integer></dict>"), "bad integer"},
        MalformedCase{"BadReal", plist("<dict><key>a</key><real>fast</real></dict>"), "bad real"},
        MalformedCase{"InfiniteReal", plist("<dict><key>a</key><real>inf</real></dict>"), "bad real"},
        MalformedCase{"UnknownElement", plist("<dict><key>a</key><colour>red</colour></dict>"), "unexpected element"},
        MalformedCase{"DeepInArray", plist("<dict><key>a</key><array><dict><key>b</key></dict></array></dict>"), "key \"b\""}),
    testing_support::rowName);

TEST(PlistDictionary, NestingDeeperThanAnyRealFileIsRefusedWithoutCrashing) {
  std::string body;
  // The tags balance, so depth is the only thing wrong with this text.
  for (int i = 0; i < 5000; ++i) body += "<array>";
  for (int i = 0; i < 5000; ++i) body += "</array>";
  LogRecorder log;
  EXPECT_TRUE(engine::parsePlistDictionary(plist("<dict><key>a</key>" + body + "</dict>"), "deep.plist").empty());
  // One line for the file, not one for each level being unwound.
  EXPECT_EQ(log.countContaining("nested deeper"), 1u);
}

TEST(PlistDictionary, LoadsFromTheSearchPathsAndNamesAMissingFile) {
  testing_support::TempDir dir;
  // The search paths are set through free functions and so are not tied to this test; the resets
  // at both ends keep it apart from its neighbours.
  engine::resetResources();
  resources_test::writeFile(dir.file("MultiLanguage.plist"), plist("<dict><key>Play</key><string>Play</string></dict>"));
  engine::setSearchPaths({dir.path().string()});
  EXPECT_EQ(engine::loadPlistDictionary("MultiLanguage.plist").at("Play").asString(), "Play");

  // Created after the successful load, so it records the missing file's lookup alone.
  LogRecorder log;
  EXPECT_TRUE(engine::loadPlistDictionary("Absent.plist").empty());
  EXPECT_EQ(log.countContaining("Absent.plist"), 1u);
  engine::resetResources();
}

}  // namespace
