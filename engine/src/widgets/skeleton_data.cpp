// Skeleton files: parse once, validate every field, keep what the runtime needs.
#include "skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "skeleton_json.h"

namespace engine::detail {
namespace {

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

// A name from a plain string entry or from the "name" member of an object entry.
std::string entryName(const JsonValue& entry) {
  if (entry.type == JsonValue::Type::String) return entry.string;
  const JsonValue* name = entry.find("name");
  return name != nullptr && name->type == JsonValue::Type::String ? name->string : std::string();
}

const std::vector<JsonValue>* arrayMember(const JsonValue& root, std::string_view key) {
  const JsonValue* v = root.find(key);
  return v != nullptr && v->type == JsonValue::Type::Array ? &v->array : nullptr;
}

void readSlots(const JsonValue& root, SkeletonData& data) {
  const auto* slots = arrayMember(root, "slots");
  if (slots == nullptr) return;
  for (const JsonValue& entry : *slots) {
    SkeletonData::Slot slot;
    slot.name = entryName(entry);
    if (slot.name.empty()) continue;
    if (entry.type == JsonValue::Type::Object) {
      const double alpha = entry.numberOr("alpha", 1);
      slot.alpha = std::isfinite(alpha) ? static_cast<float>(std::clamp(alpha, 0.0, 1.0)) : 1.0f;
      const JsonValue* visible = entry.find("visible");
      slot.visible = visible == nullptr || visible->type != JsonValue::Type::Bool || visible->boolean;
    }
    data.slots.push_back(std::move(slot));
  }
}

// The latest "time" anywhere in a keyframed animation: its length when no duration is written.
double lastKeyTime(const JsonValue& value, int depth = 0) {
  double last = 0;
  if (depth > 32) return last;
  if (value.type == JsonValue::Type::Object) {
    for (const auto& [key, member] : value.object) {
      if (key == "time" && member.type == JsonValue::Type::Number) last = std::max(last, member.number);
      last = std::max(last, lastKeyTime(member, depth + 1));
    }
  } else if (value.type == JsonValue::Type::Array) {
    for (const JsonValue& member : value.array) last = std::max(last, lastKeyTime(member, depth + 1));
  }
  return last;
}

float animationLength(const JsonValue& animation) {
  if (animation.type != JsonValue::Type::Object) return 0;
  const JsonValue* duration = animation.find("duration");
  if (duration != nullptr && duration->type == JsonValue::Type::Number) return finiteNonNegative(duration->number);
  return finiteNonNegative(lastKeyTime(animation));
}

void readSkins(const JsonValue& root, SkeletonData& data) {
  const JsonValue* skins = root.find("skins");
  if (skins == nullptr) return;
  if (skins->type == JsonValue::Type::Array) {
    for (const JsonValue& entry : skins->array) {
      if (std::string name = entryName(entry); !name.empty()) data.skins.push_back(std::move(name));
    }
  } else if (skins->type == JsonValue::Type::Object) {
    for (const auto& [name, skin] : skins->object) data.skins.push_back(name);
  }
}

// An array of {"name", "duration"}, or an object of keyframed animations by name.
void readAnimations(const JsonValue& root, SkeletonData& data) {
  const JsonValue* animations = root.find("animations");
  if (animations == nullptr) return;
  if (animations->type == JsonValue::Type::Array) {
    for (const JsonValue& entry : animations->array) {
      if (std::string name = entryName(entry); !name.empty()) data.animations.push_back({std::move(name), animationLength(entry)});
    }
  } else if (animations->type == JsonValue::Type::Object) {
    for (const auto& [name, animation] : animations->object) {
      if (!name.empty()) data.animations.push_back({name, animationLength(animation)});
    }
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
  const std::optional<JsonValue> root = parseJson(*text, &error);
  if (!root || root->type != JsonValue::Type::Object) {
    logWarning("skeleton", "\"" + std::string(jsonFile) + "\" is not a skeleton file (" +
                               (root ? std::string("not an object") : error) + ")");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->jsonFile = std::string(jsonFile);
  if (const JsonValue* bounds = root->find("skeleton"); bounds != nullptr && bounds->type == JsonValue::Type::Object) {
    data->size = {finiteNonNegative(bounds->numberOr("width", 0)), finiteNonNegative(bounds->numberOr("height", 0))};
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
