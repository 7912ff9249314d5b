// The asset manifest format: name ranges, sections and the errors that stop a pack build.
#include <gtest/gtest.h>

#include "engine/asset_manifest.h"
#include "support/row_name.h"

namespace {

using engine::expandNamePattern;

// Checks the text format that lists the contents of an asset pack. expandNamePattern turns one
// pattern into a list of names, and parseAssetManifest reads the sections line by line, expanding
// the same ranges in picture names, skins and slots. Both give an empty result on failure, and the
// parser also fills the error string with the line number and the reason. From a parsed manifest,
// fileNames then works out which files the pack has to hold.
TEST(ManifestNames, RangesExpandLeftmostSlowest) {
  // A name without a range is a list of one and not an error.
  EXPECT_EQ(*expandNamePattern("Splash.png"), std::vector<std::string>{"Splash.png"});
  EXPECT_EQ(*expandNamePattern("F_{0..2}.png"), (std::vector<std::string>{"F_0.png", "F_1.png", "F_2.png"}));
  EXPECT_EQ(*expandNamePattern("S_{0..1}_{3..4}.png"),
            (std::vector<std::string>{"S_0_3.png", "S_0_4.png", "S_1_3.png", "S_1_4.png"}));
  EXPECT_EQ(*expandNamePattern("Skin{5..5}"), std::vector<std::string>{"Skin5"});
  // Both ends belong to the range: 27 - 0 + 1 = 28.
  EXPECT_EQ(expandNamePattern("PA_FireEffect_{0..27}.png")->size(), 28u);
  // Reversed bounds, a missing or non-numeric bound, a lone brace and a wrong separator all fail;
  // none of them passes through as literal text.
  for (const char* bad : {"A_{2..1}.png", "A_{0..}.png", "A_{x..3}.png", "A_{0..3.png", "A_0..3}.png", "A_{0-3}.png"}) {
    EXPECT_FALSE(expandNamePattern(bad)) << bad;
  }
}

TEST(ManifestParse, ReadsEverySection) {
  // The quotes keep the space inside the skeleton's name, since spaces otherwise separate the
  // fields of an entry.
  const std::string text = R"(# a comment
[sheet One.plist]
A_{0..1}.png 10 20
[sheet Two.plist]
B.png 5.5 6
[files]
Loose.png 7 8
[skeletons]
"Side Worker1" 100 200 animations=Idle,Walk skins=Skin{1..2} slots=GB{1..3}
[particles]
Dust.plist B.png -1 30
[dictionary Words.plist]
Language = English
Empty =
)";
  std::string error;
  const auto manifest = engine::parseAssetManifest(text, &error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->sheets, (std::vector<std::string>{"One.plist", "Two.plist"}));
  // The range A_{0..1} counts as two pictures, with B.png and Loose.png making four.
  ASSERT_EQ(manifest->pictures.size(), 4u);
  EXPECT_EQ(manifest->findPicture("A_1.png")->sheet, "One.plist");
  EXPECT_EQ(manifest->findPicture("B.png")->size, engine::Size(5.5f, 6));
  // An empty sheet name marks a picture that is a file of its own.
  EXPECT_EQ(manifest->findPicture("Loose.png")->sheet, "");
  ASSERT_EQ(manifest->skeletons.size(), 1u);
  EXPECT_EQ(manifest->skeletons[0].name, "Side Worker1");
  EXPECT_EQ(manifest->skeletons[0].skins, (std::vector<std::string>{"Skin1", "Skin2"}));
  EXPECT_EQ(manifest->skeletons[0].slots.size(), 3u);
  ASSERT_EQ(manifest->particles.size(), 1u);
  // The duration may be -1, while the count beside it must be positive.
  EXPECT_EQ(manifest->particles[0].durationSeconds, -1);
  EXPECT_EQ(manifest->particles[0].maxParticles, 30);
  EXPECT_EQ(manifest->dictionaryFile, "Words.plist");
  // Entries keep their order in the file, and a key with nothing after the equals sign gets an
  // empty value.
  EXPECT_EQ(manifest->dictionary, (std::vector<std::pair<std::string, std::string>>{{"Language", "English"}, {"Empty", ""}}));

  // A sheet stands for a .plist and a .png, a skeleton for three files. Pictures inside sheets,
  // such as A_0.png, are left out because the sheet's own picture carries them.
  const std::vector<std::string> expected{"One.plist", "One.png", "Two.plist", "Two.png", "Loose.png",
                                          "Side Worker1.json", "Side Worker1.atlas", "Side Worker1.png",
                                          "Dust.plist", "Words.plist"};
  EXPECT_EQ(manifest->fileNames(), expected);
}

struct BadManifest {
  const char* name;
  const char* text;
  // The whole message, compared exactly, so rewording an error in the parser means changing its
  // row here.
  const char* error;
};

class ManifestErrors : public ::testing::TestWithParam<BadManifest> {};

TEST_P(ManifestErrors, NameTheLineAndTheFault) {
  std::string error;
  EXPECT_FALSE(engine::parseAssetManifest(GetParam().text, &error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestErrors,
    ::testing::Values(
        BadManifest{"EntryBeforeSection", "A.png 1 1\n", "line 1: entry before any [section]"},
        BadManifest{"MissingSize", "[files]\nA.png 1\n", "line 2: expected: NAME WIDTH HEIGHT"},
        BadManifest{"ZeroSize", "[files]\nA.png 0 4\n", "line 2: expected: NAME WIDTH HEIGHT"},
        BadManifest{"NotANumber", "[files]\nA.png 4 tall\n", "line 2: expected: NAME WIDTH HEIGHT"},
        BadManifest{"Duplicate", "[files]\n# x\nA_{0..2}.png 1 1\n[sheet S.plist]\nA_1.png 2 2\n", "line 5: \"A_1.png\" is listed twice"},
        BadManifest{"BadRange", "[files]\nA_{3..1}.png 1 1\n", "line 2: bad range in \"A_{3..1}.png\""},
        BadManifest{"UnknownSection", "[sounds]\n", "line 1: unknown section [sounds]"},
        BadManifest{"UnclosedHeader", "[files\n", "line 1: section header without ']'"},
        BadManifest{"UnbalancedQuote", "[files]\n\"A B.png 1 1\n", "line 2: unbalanced quote"},
        BadManifest{"SkeletonWithoutAnimations", "[skeletons]\nS 1 1 skins=A\n", "line 2: a skeleton needs animations="},
        BadManifest{"ParticleCount", "[particles]\nP.plist T.png 1 0\n", "line 2: count must be a positive integer"},
        BadManifest{"SecondDictionary", "[dictionary A.plist]\n[dictionary B.plist]\n", "line 2: a second [dictionary]"}),
    testing_support::rowName);

}  // namespace
