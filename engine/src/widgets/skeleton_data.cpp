// Skeleton files: parse once, validate every field, keep what the runtime needs.
#include "skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"

namespace engine::detail {
namespace {

// Objects keep their key order: animations are also found by index.
using Json = nlohmann::ordered_json;

// A skeleton nests a few levels; a deeper file is rejected as hostile before it is built in memory.
constexpr int kMaxDepth = 64;

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> byKey;
};

Cache& cache() {
  static Cache c;
  return c;
}

std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

float finiteNonNegative(double value) {
  return std::isfinite(value) && value > 0 ? static_cast<float>(value) : 0.0f;
}

// The member of an object by key, or null (also when value is no object).
const Json* member(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

// Number member, or fallback when absent or not a number.
double numberOr(const Json& value, std::string_view key, double fallback) {
  const Json* v = member(value, key);
  return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

// A name from a plain string entry or from the "name" member of an object entry.
std::string entryName(const Json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  const Json* name = member(entry, "name");
  return name != nullptr && name->is_string() ? name->get<std::string>() : std::string();
}

void readSlots(const Json& root, SkeletonData& data) {
  const Json* slots = member(root, "slots");
  if (slots == nullptr || !slots->is_array()) return;
  for (const Json& entry : *slots) {
    SkeletonData::Slot slot;
    slot.name = entryName(entry);
    if (slot.name.empty()) continue;
    if (entry.is_object()) {
      const double alpha = numberOr(entry, "alpha", 1);
      slot.alpha = std::isfinite(alpha) ? static_cast<float>(std::clamp(alpha, 0.0, 1.0)) : 1.0f;
      const Json* visible = member(entry, "visible");
      slot.visible = visible == nullptr || !visible->is_boolean() || visible->get<bool>();
    }
    data.slots.push_back(std::move(slot));
  }
}

// The latest "time" anywhere in a keyframed animation: its length when no duration is written.
double lastKeyTime(const Json& value, int depth = 0) {
  double last = 0;
  if (depth > 32) return last;
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (key == "time" && item.is_number()) last = std::max(last, item.get<double>());
      last = std::max(last, lastKeyTime(item, depth + 1));
    }
  } else if (value.is_array()) {
    for (const Json& item : value) last = std::max(last, lastKeyTime(item, depth + 1));
  }
  return last;
}

float animationLength(const Json& animation) {
  if (!animation.is_object()) return 0;
  const Json* duration = member(animation, "duration");
  if (duration != nullptr && duration->is_number()) return finiteNonNegative(duration->get<double>());
  return finiteNonNegative(lastKeyTime(animation));
}

void readSkins(const Json& root, SkeletonData& data) {
  const Json* skins = member(root, "skins");
  if (skins == nullptr) return;
  if (skins->is_array()) {
    for (const Json& entry : *skins) {
      if (std::string name = entryName(entry); !name.empty()) data.skins.push_back(std::move(name));
    }
  } else if (skins->is_object()) {
    for (const auto& [name, skin] : skins->items()) data.skins.push_back(name);
  }
}

// An array of {"name", "duration"}, or an object of keyframed animations by name.
void readAnimations(const Json& root, SkeletonData& data) {
  const Json* animations = member(root, "animations");
  if (animations == nullptr) return;
  if (animations->is_array()) {
    for (const Json& entry : *animations) {
      if (std::string name = entryName(entry); !name.empty()) data.animations.push_back({std::move(name), animationLength(entry)});
    }
  } else if (animations->is_object()) {
    for (const auto& [name, animation] : animations->items()) {
      if (!name.empty()) data.animations.push_back({name, animationLength(animation)});
    }
  }
}

// Parses one whole JSON text; on malformed, too deep or out-of-range input returns nullopt and a short
// description in error.
std::optional<Json> parseJson(std::string_view text, std::string& error) {
  bool tooDeep = false;
  // Depth 0 is the document itself; once too deep, nothing more is kept.
  const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    Json root = Json::parse(text, limitDepth);
    if (tooDeep) {
      error = "nesting deeper than " + std::to_string(kMaxDepth);
      return std::nullopt;
    }
    return root;
  } catch (const Json::exception& e) {
    // The library's text after its "[json.exception.NAME.ID] " tag.
    const std::string_view what = e.what();
    const std::size_t tagEnd = what.find("] ");
    error = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
    return std::nullopt;
  }
}

std::string atlasPage(std::string_view atlasFile) {
  const std::string path = fullPathForFilename(atlasFile);
  const std::optional<std::string> text = path.empty() ? std::nullopt : readText(path);
  if (!text) {
    logWarning("skeleton", "cannot read atlas \"" + std::string(atlasFile) + "\"; the skeleton draws without it");
    return {};
  }
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
  }
  return {};
}

std::shared_ptr<const SkeletonData> parseSkeleton(std::string_view jsonFile, std::string_view atlasFile,
                                                  const std::string& path) {
  const std::optional<std::string> text = readText(path);
  if (!text) {
    logWarning("skeleton", "cannot read \"" + std::string(jsonFile) + "\"");
    return nullptr;
  }
  std::string error;
  const std::optional<Json> root = parseJson(*text, error);
  if (!root || !root->is_object()) {
    logWarning("skeleton",
               concat({"\"", jsonFile, "\" is not a skeleton file (", root ? "not an object" : error, ")"}));
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->jsonFile = std::string(jsonFile);
  if (const Json* bounds = member(*root, "skeleton"); bounds != nullptr && bounds->is_object()) {
    data->size = {finiteNonNegative(numberOr(*bounds, "width", 0)), finiteNonNegative(numberOr(*bounds, "height", 0))};
  }
  readSlots(*root, *data);
  readSkins(*root, *data);
  readAnimations(*root, *data);
  data->atlasPage = atlasPage(atlasFile);
  return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view jsonFile, std::string_view atlasFile) {
  const std::string path = fullPathForFilename(jsonFile);
  const std::string key = (path.empty() ? std::string(jsonFile) : path) + "\n" + std::string(atlasFile);
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.byKey.find(key); it != c.byKey.end()) return it->second;
  }
  std::shared_ptr<const SkeletonData> data;
  if (path.empty()) {
    logWarning("skeleton", "cannot find \"" + std::string(jsonFile) + "\"");
  } else {
    data = parseSkeleton(jsonFile, atlasFile, path);
  }
  std::lock_guard lock(c.mutex);
  // Failures are remembered too, so a missing file is named once, not at every floor.
  c.byKey.emplace(key, data);
  return data;
}

void clearSkeletonDataCache() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.byKey.clear();
}

}  // namespace engine::detail
