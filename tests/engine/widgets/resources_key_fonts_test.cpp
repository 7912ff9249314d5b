// The texture-decryption key (kept, never logged) and the font map.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/resources.h"
#include "resources_test_util.h"
#include "support/temp_dir.h"

namespace {

using resources_test::LogRecorder;

// Checks two services of the resource module: a texture key stored in four parts whose value must
// stay out of the log, and the mapping from the game's font names to font files on disk. Both
// depend on state shared across tests, so the tests begin with resetResources. Where log output
// matters, a LogRecorder is created before the calls under test, and its lines are then searched
// for key text or counted.
class TextureKey : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetResources(); }
  void TearDown() override { engine::resetResources(); }
};

// Every way a part could show up in a line: decimal, hex either case, and the 128-bit key in one piece.
std::vector<std::string> spellings(const std::array<std::uint32_t, 4>& parts) {
  std::vector<std::string> out;
  std::string joinedLower, joinedUpper;
  for (const std::uint32_t part : parts) {
    // Room for eight hex digits and the terminator.
    char buffer[16];
    out.push_back(std::to_string(part));
    // Padding to eight digits keeps leading zeros, so 0x01234567 adds 01234567 to the joined text
    // and the four parts make exactly 32 digits.
    std::snprintf(buffer, sizeof buffer, "%08x", part);
    out.emplace_back(buffer);
    joinedLower += buffer;
    std::snprintf(buffer, sizeof buffer, "%08X", part);
    out.emplace_back(buffer);
    joinedUpper += buffer;
  }
  out.push_back(joinedLower);
  out.push_back(joinedUpper);
  return out;
}

TEST_F(TextureKey, IsRecordedInFourPartsAndNeverLogged) {
  // Four different values, so a part stored or read under the wrong index shows up.
  const std::array<std::uint32_t, 4> parts{0x9e3779b9u, 0x7f4a7c15u, 0xdeadbeefu, 0x01234567u};
  // Recording starts before the first part is set, so the search at the end covers ordinary use as
  // well as misuse.
  LogRecorder log;
  EXPECT_FALSE(engine::hasTextureDecryptionKey());
  for (int i = 0; i < 4; ++i) {
    engine::setTextureDecryptionKeyPart(i, parts[static_cast<std::size_t>(i)]);
    // True on the last pass alone: three parts still count as having no key.
    EXPECT_EQ(engine::hasTextureDecryptionKey(), i == 3) << "complete only with the fourth part";
  }
  // Misuse logs, but still without the value.
  engine::setTextureDecryptionKeyPart(4, parts[0]);
  engine::setTextureDecryptionKeyPart(-1, parts[1]);
  // The two out-of-range writes must leave all four stored parts as they were.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine::textureDecryptionKeyPart(i), parts[static_cast<std::size_t>(i)]);
  EXPECT_EQ(engine::textureDecryptionKeyPart(4), 0u);

  // One line for each bad write; the out-of-range read just before adds none with this text.
  EXPECT_EQ(log.countContaining("outside 0..3"), 2u);
  for (const std::string& line : log.lines()) {
    for (const std::string& secret : spellings(parts)) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "log line reveals the key: " << line;
    }
  }
}

TEST_F(TextureKey, TheFourArgumentFormAndClearing) {
  engine::setTextureDecryptionKey(1, 2, 3, 4);
  EXPECT_TRUE(engine::hasTextureDecryptionKey());
  // Parts are numbered from 0, so part 2 is the third argument.
  EXPECT_EQ(engine::textureDecryptionKeyPart(2), 3u);
  engine::clearTextureDecryptionKey();
  EXPECT_FALSE(engine::hasTextureDecryptionKey());
  // A cleared part reads as 0, just like an index out of range, so hasTextureDecryptionKey is the
  // way to tell whether a key is set.
  EXPECT_EQ(engine::textureDecryptionKeyPart(2), 0u);
}

struct FontCase {
  const char* gameName;
  const char* family;
  bool bold;
  // The mapped file itself: a fallback face would hide a font package that setup does not install.
  const char* file;
};

// The reset drops search paths left by other tests; a font file found on one of them would be
// returned in place of the mapped file.
class FontMap : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override { engine::resetResources(); }
};

TEST_P(FontMap, EveryGameFontMapsOntoAnInstalledDebianFont) {
  LogRecorder log;
  const engine::FontFace face = engine::resolveFont(GetParam().gameName);
  EXPECT_EQ(face.family, GetParam().family);
  EXPECT_EQ(face.bold, GetParam().bold);
  EXPECT_TRUE(std::filesystem::is_regular_file(face.file)) << face.file;
  // Compares the file name alone, so the folder the fonts are installed in may differ.
  EXPECT_EQ(std::filesystem::path(face.file).filename(), GetParam().file);
  EXPECT_EQ(engine::resolveFontFile(GetParam().gameName), face.file);
  EXPECT_TRUE(log.lines().empty()) << "known fonts log nothing";
}

INSTANTIATE_TEST_SUITE_P(GameFonts, FontMap,
                         ::testing::Values(
                             FontCase{"BD_Cartoon_Shout_0.ttf", "DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
                             FontCase{"OtherFontBold.ttf", "Liberation Sans", true, "LiberationSans-Bold.ttf"},
                             FontCase{"ARLRDBD.TTF", "Liberation Sans", true, "LiberationSans-Bold.ttf"},
                             FontCase{"arialbd_2.ttf", "Liberation Sans", true, "LiberationSans-Bold.ttf"},
                             FontCase{"OtherFont.ttf", "Liberation Sans", false, "LiberationSans-Regular.ttf"},
                             FontCase{"comicbd_0.ttf", "DejaVu Sans Condensed", true, "DejaVuSansCondensed-Bold.ttf"},
                             FontCase{"Arial Rounded MT Bold", "Liberation Sans", true, "LiberationSans-Bold.ttf"}),
                         [](const auto& row) {
                           std::string name;
                           // GoogleTest allows letters, digits and underscores in case names, so
                           // "ARLRDBD.TTF" becomes "ARLRDBD_TTF". The cast matters because isalnum
                           // is undefined for negative char values.
                           for (const char ch : std::string_view(row.param.gameName)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(FontFallback, AnUnknownFontGetsTheDefaultFaceAndOneLogLine) {
  engine::resetResources();
  LogRecorder log;
  const engine::FontFace face = engine::resolveFont("Papyrus.ttf");
  // Asking again for the same name is what shows that the notice comes once per name and not once
  // per lookup.
  engine::resolveFont("Papyrus.ttf");
  EXPECT_EQ(face.family, "DejaVu Sans");
  EXPECT_TRUE(std::filesystem::is_regular_file(face.file));
  EXPECT_EQ(log.countContaining("Papyrus.ttf"), 1u);
}

TEST(FontFallback, AFontFileOnTheSearchPathsIsUsedAsItIs) {
  engine::resetResources();
  testing_support::TempDir dir;
  // The content is not font data, so the lookup is seen to accept the file by its name and
  // presence.
  resources_test::writeFile(dir.file("OtherFontBold.ttf"), "stand-in");
  engine::setSearchPaths({dir.path().string()});
  const engine::FontFace face = engine::resolveFont("OtherFontBold.ttf");
  // Without this file the name maps to LiberationSans-Bold.ttf. A file on the search paths
  // replaces the path, while the family still comes from the map.
  EXPECT_EQ(face.file, dir.file("OtherFontBold.ttf"));
  EXPECT_EQ(face.family, "Liberation Sans") << "the family still matches for text drawing";
  // There is no fixture here to do it, so the search path into the temporary folder is dropped by
  // hand before the next test.
  engine::resetResources();
}

}  // namespace
