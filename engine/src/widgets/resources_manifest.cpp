// Parser of the asset manifest. Strict on purpose: a bad line stops the pack build with its number.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/asset_manifest.h"

namespace engine {
namespace {

// Turns the text of an asset manifest into lists of sheets, pictures, skeletons, particle effects
// and dictionary entries, or into one error message. ManifestParser goes line by line: a header
// sets the current section, and that section decides how the lines after it are read, so their
// order matters. Picture and skeleton name patterns are expanded into plain names, and file names
// are claimed in one set shared by the sections, which makes a duplicate an error. The first
// failure ends the parse, and no partial manifest is returned. The functions at the end query a
// finished manifest.
enum class Section { None, Sheet, Files, Skeletons, Particles, Dictionary };

// The result is a view into the caller's text, so it must not outlive that text. Dropping '\r'
// here is what lets files with CRLF line ends parse like the others.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits at blanks; a token in double quotes may hold blanks ("Santa Hint").
std::optional<std::vector<std::string>> tokenize(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      const auto close = line.find('"', i + 1);
      // A quote that never closes fails the whole line; the tokens read so far are thrown away.
      if (close == std::string_view::npos) return std::nullopt;
      tokens.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    // A quote counts only at the start of a token. For a field value with blanks the whole field
    // is quoted: "animations=Santa Hint,idle" is one token, while animations="Santa Hint" breaks
    // in two at the blank.
    const auto end = line.find_first_of(" \t", i);
    tokens.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    i = end == std::string_view::npos ? line.size() : end;
  }
  return tokens;
}

std::optional<float> parsePositive(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The end check refuses trailing text such as "12px". Writing !(value > 0) instead of value <= 0
  // also refuses NaN, and the upper bound refuses infinity.
  if (text.empty() || end != text.c_str() + text.size() || !(value > 0) || value > 100000) return std::nullopt;
  return value;
}

std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no leading blank or '+', and reports a number too large for int through ec,
  // so both give nullopt. "-3" is accepted; callers that need a positive number check that
  // themselves.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Empty items are dropped: "idle,,walk," gives idle and walk, and an empty text gives an empty
    // list.
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// Holds the state of one parse. The result is moved out at the end, so an object serves for one
// text only.
class ManifestParser {
 public:
  std::optional<AssetManifest> parse(std::string_view text, std::string* error) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      const auto newline = text.find('\n', start);
      const std::string_view raw = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
      start = newline == std::string_view::npos ? text.size() : newline + 1;
      // Blank lines and '#' lines are counted too, so the reported number matches what an editor
      // shows.
      ++lineNumber;
      const std::string_view line = trim(raw);
      if (line.empty() || line.front() == '#') continue;
      if (!parseLine(line)) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why_;
        return std::nullopt;
      }
    }
    return std::move(manifest_);
  }

 private:
  // Stores the reason and returns false, so a check can end with "return fail(...)"; parse() adds
  // the line number.
  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // Sheets, pictures, skeleton files, particle files and the dictionary file share this set. A
  // picture hero.png therefore clashes with a skeleton hero, which claims hero.png as its texture.
  bool claim(const std::string& name) {
    if (!names_.insert(name).second) return fail("\"" + name + "\" is listed twice");
    return true;
  }

  bool parseLine(std::string_view line) {
    // Headers are tested before the dictionary case, otherwise a [dictionary] section could never
    // end. The price is that a dictionary key cannot begin with '['.
    if (line.front() == '[') return parseHeader(line);
    // Dictionary lines skip tokenize(), so their values may hold blanks and single unpaired
    // quotes.
    if (section_ == Section::Dictionary) return parseDictionaryLine(line);
    const auto tokens = tokenize(line);
    if (!tokens || tokens->empty()) return fail("unbalanced quote");
    switch (section_) {
      case Section::None: return fail("entry before any [section]");
      case Section::Sheet:
      case Section::Files: return parsePicture(*tokens);
      case Section::Skeletons: return parseSkeleton(*tokens);
      case Section::Particles: return parseParticle(*tokens);
      case Section::Dictionary: break;
    }
    return fail("unreachable");
  }

  bool parseHeader(std::string_view line) {
    // This also catches a line that is just "[", so the size() - 2 below cannot wrap around.
    if (line.back() != ']') return fail("section header without ']'");
    const auto tokens = tokenize(line.substr(1, line.size() - 2));
    if (!tokens || tokens->empty()) return fail("empty section header");
    const std::string& kind = tokens->front();
    if (kind == "sheet" && tokens->size() == 2) {
      section_ = Section::Sheet;
      sheet_ = (*tokens)[1];
      if (!claim(sheet_)) return false;
      manifest_.sheets.push_back(sheet_);
      return true;
    }
    if (kind == "dictionary" && tokens->size() == 2) {
      // A non-empty dictionaryFile doubles as the mark that a dictionary section has been seen.
      if (!manifest_.dictionaryFile.empty()) return fail("a second [dictionary]");
      section_ = Section::Dictionary;
      manifest_.dictionaryFile = (*tokens)[1];
      return claim(manifest_.dictionaryFile);
    }
    if (tokens->size() != 1) return fail("unknown section [" + std::string(line) + "]");
    if (kind == "files") section_ = Section::Files;
    else if (kind == "skeletons") section_ = Section::Skeletons;
    else if (kind == "particles") section_ = Section::Particles;
    else return fail("unknown section [" + kind + "]");
    // An empty sheet_ marks the pictures that follow as loose files; without this they would be
    // credited to the sheet above.
    sheet_.clear();
    return true;
  }

  // Reads tokens 1 and 2 as width and height; token 0 is the name. Extra tokens are left for the
  // caller to accept or refuse.
  std::optional<Size> sizeOf(const std::vector<std::string>& tokens) {
    if (tokens.size() < 3) return std::nullopt;
    const auto width = parsePositive(tokens[1]);
    const auto height = parsePositive(tokens[2]);
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
  }

  // One line can list many pictures of equal size: coin{1..3}.png 32 32 adds coin1.png, coin2.png
  // and coin3.png, each 32 by 32 and tied to the current sheet.
  bool parsePicture(const std::vector<std::string>& tokens) {
    const auto size = sizeOf(tokens);
    if (!size || tokens.size() != 3) return fail("expected: NAME WIDTH HEIGHT");
    const auto names = expandNamePattern(tokens[0]);
    if (!names) return fail("bad range in \"" + tokens[0] + "\"");
    for (const std::string& name : *names) {
      if (!claim(name)) return false;
      manifest_.pictures.push_back(ManifestPicture{name, *size, sheet_});
    }
    return true;
  }

  // Example: hero{1..2} 100 200 animations=idle,walk{1..3} adds hero1 and hero2, both with the
  // animations idle, walk1, walk2 and walk3.
  bool parseSkeleton(const std::vector<std::string>& tokens) {
    const auto size = sizeOf(tokens);
    if (!size) return fail("expected: NAME WIDTH HEIGHT [animations=..] [skins=..] [slots=..]");
    ManifestSkeleton skeleton;
    skeleton.size = *size;
    for (std::size_t i = 3; i < tokens.size(); ++i) {
      const auto eq = tokens[i].find('=');
      // Without '=' the whole token is the key and the list stays empty, so a bare "skins" means
      // no skins. A field given twice keeps only the later list.
      const std::string key = tokens[i].substr(0, eq);
      const std::vector<std::string> values = eq == std::string::npos ? std::vector<std::string>{} : splitList(std::string_view(tokens[i]).substr(eq + 1));
      std::vector<std::string> expanded;
      for (const std::string& value : values) {
        const auto names = expandNamePattern(value);
        if (!names) return fail("bad range in \"" + value + "\"");
        expanded.insert(expanded.end(), names->begin(), names->end());
      }
      if (key == "animations") skeleton.animations = std::move(expanded);
      else if (key == "skins") skeleton.skins = std::move(expanded);
      else if (key == "slots") skeleton.slots = std::move(expanded);
      else return fail("unknown skeleton field \"" + key + "\"");
    }
    if (skeleton.animations.empty()) return fail("a skeleton needs animations=");
    const auto names = expandNamePattern(tokens[0]);
    if (!names) return fail("bad range in \"" + tokens[0] + "\"");
    for (const std::string& name : *names) {
      // A skeleton stands for three files on disk, and all three names must be free.
      if (!claim(name + ".json") || !claim(name + ".atlas") || !claim(name + ".png")) return false;
      skeleton.name = name;
      // The same object is copied in for each name; only its name differs between the copies.
      manifest_.skeletons.push_back(skeleton);
    }
    return true;
  }

  bool parseParticle(const std::vector<std::string>& tokens) {
    if (tokens.size() != 4) return fail("expected: NAME.plist TEXTURE DURATION COUNT");
    // The texture is stored but not claimed, so several effects may name the same one.
    ManifestParticle particle{tokens[0], tokens[1], -1, 0};
    // The -1 is matched as text. "-1.0" is not equal to it, goes to parsePositive() and is
    // refused.
    if (tokens[2] != "-1") {
      const auto duration = parsePositive(tokens[2]);
      if (!duration) return fail("duration must be -1 or positive");
      particle.durationSeconds = *duration;
    }
    const auto count = parseInt(tokens[3]);
    if (!count || *count <= 0) return fail("count must be a positive integer");
    particle.maxParticles = *count;
    if (!claim(particle.name)) return false;
    manifest_.particles.push_back(std::move(particle));
    return true;
  }

  bool parseDictionaryLine(std::string_view line) {
    // Only the first '=' splits, so "A = b = c" gives key "A" and value "b = c". An empty value is
    // allowed, an empty key is not.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected: KEY = VALUE");
    const std::string key(trim(line.substr(0, eq)));
    if (key.empty()) return fail("empty dictionary key");
    manifest_.dictionary.emplace_back(key, std::string(trim(line.substr(eq + 1))));
    return true;
  }

  AssetManifest manifest_;
  Section section_ = Section::None;
  // Sheet that new picture entries belong to; empty outside a [sheet] section's pictures.
  std::string sheet_;
  std::set<std::string> names_;
  std::string why_;
};

}  // namespace

// Replaces each {first..last} by its numbers and returns every combination, the leftmost range
// varying slowest: a{1..2}_{0..1} gives a1_0, a1_1, a2_0, a2_1. A pattern without braces returns
// itself as the one name.
std::optional<std::vector<std::string>> expandNamePattern(std::string_view pattern) {
  const auto open = pattern.find('{');
  if (open == std::string_view::npos) {
    if (pattern.find('}') != std::string_view::npos) return std::nullopt;
    return std::vector<std::string>{std::string(pattern)};
  }
  const auto close = pattern.find('}', open);
  const auto dots = pattern.find("..", open);
  if (close == std::string_view::npos || dots == std::string_view::npos || dots > close) return std::nullopt;
  const auto first = parseInt(pattern.substr(open + 1, dots - open - 1));
  const auto last = parseInt(pattern.substr(dots + 2, close - dots - 2));
  // Both ends are included, so a range may give up to 10001 names. Leading zeros are lost on the
  // way through int: {01..03} gives 1, 2, 3.
  if (!first || !last || *first > *last || *last - *first > 10000) return std::nullopt;
  // The text after the brace is expanded by the same function, which handles further ranges; a
  // fault in the tail fails the whole pattern.
  const auto rest = expandNamePattern(pattern.substr(close + 1));
  if (!rest) return std::nullopt;
  std::vector<std::string> names;
  for (int i = *first; i <= *last; ++i) {
    for (const std::string& tail : *rest) {
      names.push_back(std::string(pattern.substr(0, open)) + std::to_string(i) + tail);
    }
  }
  return names;
}

std::optional<AssetManifest> parseAssetManifest(std::string_view text, std::string* error) {
  return ManifestParser().parse(text, error);
}

std::optional<AssetManifest> loadAssetManifest(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The view points into the local stream. That is enough, because the parser copies what it keeps
  // into strings before this function returns.
  return parseAssetManifest(text.view(), error);
}

std::string sheetTextureName(std::string_view sheetFile) {
  const auto dot = sheetFile.rfind('.');
  // Without a dot rfind gives npos, substr keeps the whole name, and ".png" is simply appended.
  return std::string(sheetFile.substr(0, dot)) + ".png";
}

std::vector<std::string> AssetManifest::fileNames() const {
  std::vector<std::string> files;
  for (const std::string& sheet : sheets) {
    files.push_back(sheet);
    files.push_back(sheetTextureName(sheet));
  }
  for (const ManifestPicture& picture : pictures) {
    // Pictures on a sheet have no file of their own; the sheet's texture, added above, contains
    // them.
    if (picture.sheet.empty()) files.push_back(picture.name);
  }
  for (const ManifestSkeleton& skeleton : skeletons) {
    files.push_back(skeleton.name + ".json");
    files.push_back(skeleton.name + ".atlas");
    files.push_back(skeleton.name + ".png");
  }
  for (const ManifestParticle& particle : particles) files.push_back(particle.name);
  if (!dictionaryFile.empty()) files.push_back(dictionaryFile);
  return files;
}

// Compares whole names one by one. The pointer leads into the pictures vector, so changing that
// vector can invalidate it.
const ManifestPicture* AssetManifest::findPicture(std::string_view name) const {
  for (const ManifestPicture& picture : pictures) {
    if (picture.name == name) return &picture;
  }
  return nullptr;
}

}  // namespace engine
