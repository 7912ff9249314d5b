// ".plist" property lists (the XML form): dictionaries of strings, numbers, bools, arrays and
// dictionaries. A file that breaks the structure is rejected whole rather than half-read.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Deep enough for any sheet or dictionary; a deeper file is treated as malformed instead of
// exhausting the stack.
constexpr int kMaxDepth = 64;

// Turns a pugixml element tree into nested PlistValues by recursion: readValue picks a reader by
// tag, and the dict and array readers call readValue again for their children. An empty optional
// at one level makes the levels above return empty too, so one bad element discards the whole
// tree. The reason stays in error_, which is not cleared between reads, so use a fresh reader for
// each document.
class PlistReader {
 public:
  std::optional<PlistValue> readValue(const pugi::xml_node& node, int depth) {
    // The top element is depth 0 and each dict or array adds one, so depth 64 is still read and
    // depth 65 fails.
    if (depth > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const std::string_view tag = node.name();
    if (tag == "dict") return readDict(node, depth);
    if (tag == "array") return readArray(node, depth);
    // Dates and data stay as the text in the file; nothing is parsed or decoded, and an element
    // without text gives an empty string.
    if (tag == "string" || tag == "date" || tag == "data") return PlistValue{std::string(node.child_value())};
    if (tag == "true") return PlistValue{true};
    if (tag == "false") return PlistValue{false};
    if (tag == "integer") return readInteger(node);
    if (tag == "real") return readReal(node);
    return fail("unexpected element <" + std::string(tag) + ">");
  }

  const std::string& error() const { return error_; }

 private:
  // Keys and values are siblings in the XML, so pendingKey carries a key over to the next element.
  // Two keys in a row, a value with no key before it, or a key left at the end each fail the read.
  std::optional<PlistValue> readDict(const pugi::xml_node& node, int depth) {
    PlistDict dict;
    std::optional<std::string> pendingKey;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) == "key") {
        if (pendingKey) return fail("key \"" + *pendingKey + "\" has no value");
        pendingKey = child.child_value();
        continue;
      }
      if (!pendingKey) return fail("value <" + std::string(child.name()) + "> without a key");
      std::optional<PlistValue> value = readValue(child, depth + 1);
      // The nested read has already recorded its error, so there is nothing to add here.
      if (!value) return std::nullopt;
      // A repeated key keeps its last value, as property-list readers commonly do.
      dict.erase(*pendingKey);
      dict.emplace(std::move(*pendingKey), std::move(*value));
      // Moving the string out leaves the optional engaged; without this reset the next key would
      // be reported as following a key with no value.
      pendingKey.reset();
    }
    if (pendingKey) return fail("key \"" + *pendingKey + "\" has no value");
    return PlistValue{std::move(dict)};
  }

  std::optional<PlistValue> readArray(const pugi::xml_node& node, int depth) {
    PlistArray array;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      std::optional<PlistValue> value = readValue(child, depth + 1);
      if (!value) return std::nullopt;
      array.push_back(std::move(*value));
    }
    return PlistValue{std::move(array)};
  }

  // The number must fill the whole trimmed text: "12.5" stops at the point and is rejected, as is
  // a value outside the 64-bit range.
  std::optional<PlistValue> readInteger(const pugi::xml_node& node) {
    const std::string text = trimmed(node.child_value());
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || ptr != end) return fail("bad integer \"" + text + "\"");
    return PlistValue{number};
  }

  std::optional<PlistValue> readReal(const pugi::xml_node& node) {
    const std::string text = trimmed(node.child_value());
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would otherwise reject a good number.
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan"; the isfinite test keeps them out of the dictionary.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(number)) {
      return fail("bad real \"" + text + "\"");
    }
    return PlistValue{number};
  }

  static std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // For " 42\n" first is 1 and last is 2, so the length is 2 - 1 + 1 = 2.
    return std::string(text.substr(first, last - first + 1));
  }

  // Returns nullopt so that a reader can record the reason and give up in one statement; the first
  // reason recorded is kept.
  std::nullopt_t fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return std::nullopt;
  }

  std::string error_;
};

void logRejected(std::string_view sourceName, std::string_view why) {
  logError("resources", "cannot read property list \"" + std::string(sourceName) + "\": " + std::string(why));
}

}  // namespace

// Reals are printed with the stream's default six significant digits, so 3.14159265 becomes
// "3.14159". Arrays and dictionaries give an empty string.
std::string PlistValue::asString() const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value)) {
    std::ostringstream out;
    out << *real;
    return out.str();
  }
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return {};
}

// Text counts by its leading number: "12px" gives 12, while "abc" and an overflowing "1e999" give
// 0. Arrays and dictionaries also give 0.
double PlistValue::asDouble() const {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1.0 : 0.0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    char* end = nullptr;
    const double number = std::strtod(text->c_str(), &end);
    return end == text->c_str() || !std::isfinite(number) ? 0.0 : number;
  }
  return 0.0;
}

// Returns an empty dictionary on failure, which a caller cannot tell from a valid empty <dict>;
// the difference shows only in the log.
PlistDict parsePlistDictionary(std::string_view xmlText, std::string_view sourceName) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) {
    logRejected(sourceName, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    return {};
  }
  pugi::xml_node top = document.document_element();
  // The <plist> wrapper is optional: a document whose root is already a <dict> is read as it is.
  if (std::string_view(top.name()) == "plist") top = top.find_child([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element;
  });
  if (!top || std::string_view(top.name()) != "dict") {
    logRejected(sourceName, "the top level is not a <dict>");
    return {};
  }
  PlistReader reader;
  std::optional<PlistValue> value = reader.readValue(top, 0);
  if (!value) {
    logRejected(sourceName, reader.error());
    return {};
  }
  // The tag was checked to be "dict" above, so a successful read holds a PlistDict and std::get
  // cannot throw.
  return std::move(std::get<PlistDict>(value->value));
}

PlistDict loadPlistDictionary(std::string_view fileName) {
  const std::string path = fullPathForFilename(fileName);
  if (path.empty()) {
    logRejected(fileName, "file not found on the search paths");
    return {};
  }
  // Binary mode hands the bytes over unchanged, so the byte offset in a parse error matches the
  // file.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    logRejected(fileName, "cannot open " + path);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The view points into the buffer of text, which lives until the parse has returned its own
  // dictionary.
  return parsePlistDictionary(text.view(), fileName);
}

}  // namespace engine
